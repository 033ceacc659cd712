// Tests of the Windows-1252 to UTF-8 conversion and back.
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace text::cp1252 {
namespace {

std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    const std::string bytes = allBytes();
    const std::string utf8 = toUtf8(bytes);
    EXPECT_EQ(fromUtf8(utf8), bytes);
    EXPECT_EQ(fromUtf8Lossy(utf8), bytes);

    // Each byte alone gives a distinct, well-formed character.
    std::set<std::string> seen;
    for (char b : bytes) {
        std::string one = toUtf8(std::string(1, b));
        EXPECT_TRUE(seen.insert(one).second) << "byte " << (static_cast<int>(b) & 0xFF);
        EXPECT_EQ(fromUtf8(one), std::string(1, b));
    }
}

TEST(Cp1252, CharactersOfTheCodePage) {
    struct Case {
        char byte;
        std::string utf8;
    };
    const Case cases[] = {
        {'A', "A"},
        {'\0', std::string(1, '\0')},
        {'\x7F', "\x7F"},
        {'\xF1', "ñ"},
        {'\xD1', "Ñ"},
        {'\xE1', "á"},
        {'\xBA', "º"},
        {'\xB7', "·"},
        {'\xFF', "ÿ"},
        {'\xA0', "\xC2\xA0"},  // no-break space
        {'\x80', "€"},
        {'\x99', "™"},
        {'\x85', "…"},
        {'\x96', "–"},
        {'\x9F', "Ÿ"},
        {'\x8A', "Š"},
        // The undefined bytes are C1 controls of the same number.
        {'\x81', "\xC2\x81"},
        {'\x8D', "\xC2\x8D"},
        {'\x8F', "\xC2\x8F"},
        {'\x90', "\xC2\x90"},
        {'\x9D', "\xC2\x9D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte) & 0xFF);
        EXPECT_EQ(toUtf8(std::string(1, c.byte)), c.utf8);
        EXPECT_EQ(fromUtf8(c.utf8), std::string(1, c.byte));
    }
}

TEST(Cp1252, WholeTexts) {
    EXPECT_EQ(toUtf8("Espa\xF1"
                     "a"),
              "España");
    EXPECT_EQ(toUtf8("A\xF1o 2026 \xB7 14.150 \x80 \xBA"), "Año 2026 · 14.150 € º");
    EXPECT_EQ(fromUtf8("CORU\xC3\x91"
                       "A"),
              "CORU\xD1"
              "A");
    EXPECT_EQ(toUtf8(""), "");
    EXPECT_EQ(fromUtf8(""), "");
    EXPECT_EQ(fromUtf8Lossy(""), "");
}

TEST(Cp1252, RefusesCharactersWithoutAByteAndMalformedText) {
    struct Case {
        std::string utf8;
        std::string lossy;
    };
    const Case cases[] = {
        // Well-formed, but not in the code page: one '?' per character.
        {"aЖb", "a?b"},
        {"Ā", "?"},  // U+0100, just above Latin-1
        {"中", "?"},
        {"😀x", "?x"},
        {"\xC2\x80", "?"},  // U+0080 is not a byte of the code page (0x80 is the euro)
        // Malformed: one '?' per bad sequence.
        {"\xC3", "?"},  // truncated
        {"\xE2\x82"
         "A",
         "?A"},                        // truncated euro sign, then a letter
        {"\x80", "?"},                 // stray continuation byte
        {"\xC0\xAF", "??"},            // overlong '/'
        {"\xE0\x80\xAF", "???"},       // overlong '/'
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF", "?"},
        {"ok\xC3(", "ok?("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lossy);
        EXPECT_EQ(fromUtf8(c.utf8), std::nullopt);
        EXPECT_EQ(fromUtf8Lossy(c.utf8), c.lossy);
    }
}

}  // namespace
}  // namespace text::cp1252
