// The key building of the memory file: bank numbers and codes, frequency fields, bank and memory
// keys and the stored mode names.
#include "memory/memory_keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

// bankNumber reads the leading number of the text, skipping a leading blank and dropping any
// fraction, so "7abc" and "7.9" both give 7. Text with no number gives bank 0. A value below 0 or
// above 999 gives none, which is why "1e9" and "-0.5" are refused while "abc" is not.
TEST(MemoryKeysTest, BankNumberOfTheBoxText) {
    struct Case {
        const char* typed;
        std::optional<int> bank;
    } cases[] = {
        {"7", 7},
        {"007", 7},
        {" 42", 42},
        {"999", 999},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"7abc", 7},
        {"7.9", 7},
        {"1000", std::nullopt},
        {"-1", std::nullopt},
        {"-0.5", std::nullopt},
        {"5000", std::nullopt},
        {"1e9", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(memory::bankNumber(c.typed), c.bank) << c.typed;
    // The double overload also refuses values that are no number at all.
    EXPECT_EQ(memory::bankNumber(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(memory::bankNumber(std::numeric_limits<double>::infinity()), std::nullopt);
}

// Codes are zero-padded to three digits, the width every key starts with.
TEST(MemoryKeysTest, BankCodesAreThreeDigits) {
    EXPECT_EQ(memory::bankCode(0), "000");
    EXPECT_EQ(memory::bankCode(7), "007");
    EXPECT_EQ(memory::bankCode(42), "042");
    EXPECT_EQ(memory::bankCode(999), "999");
}

// The field is kHz times 1000 cut to whole hertz: 14123.4567 kHz drops its 0.7 Hz, yet 2.01 kHz
// must still give 2010. At 10000000 kHz the hertz need eleven digits, so the field is refused.
TEST(MemoryKeysTest, FrequencyFieldIsTenDigitsOfWholeHertz) {
    struct Case {
        double kHz;
        std::optional<std::string> field;
    } cases[] = {
        {14200.0, "0014200000"},
        {29600.0, "0029600000"},
        {7050.123, "0007050123"},
        {2.01, "0000002010"},        // 2009.999... Hz in binary
        {14123.4567, "0014123456"},  // rounded down, as "FA" sends it
        {0.0, "0000000000"},
        {9999999.999, "9999999999"},
        {10000000.0, std::nullopt},
        {-0.001, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(memory::frequencyField(c.kHz), c.field) << c.kHz;
    // frequencyKHz reverses the field: 0029600000 Hz is 29600.0 kHz.
    EXPECT_DOUBLE_EQ(memory::frequencyKHz("0029600000"), 29600.0);
    EXPECT_DOUBLE_EQ(memory::frequencyKHz("0007050123"), 7050.123);
}

// Keys are 18 characters: three of bank, five of mode padded with blanks, and ten of frequency. A
// bank key fills the last fifteen with zeros, and a short frequency gets trailing blanks.
TEST(MemoryKeysTest, BankAndMemoryKeys) {
    EXPECT_EQ(memory::bankKey("001"), "001000000000000000");
    EXPECT_EQ(memory::bankKey(memory::bankCode(5)), "005000000000000000");
    EXPECT_EQ(memory::memoryKey("005", "FM", "0029600000"), "005FM   0029600000");
    EXPECT_EQ(memory::memoryKey("005", "FSK-R", "0000007040"), "005FSK-R0000007040");
    EXPECT_EQ(memory::memoryKey("005", "USB  ", "12"), "005USB  12        ");
    EXPECT_EQ(memory::bankKey("005").size(), 18u);
}

// modeNumber ignores trailing blanks but matches case, so "FM" gives 4 and "fm   " gives 0.
TEST(MemoryKeysTest, StoredModeNamesAndTheirNumbers) {
    struct Case {
        int mode;
        const char* stored;
    } cases[] = {{1, "LSB  "}, {2, "USB  "}, {3, "CW   "}, {4, "FM   "}, {5, "AM   "},
                 {6, "FSK  "}, {7, "CS-R "}, {8, "     "}, {9, "FSK-R"}, {0, "     "}};
    for (const Case& c : cases) {
        EXPECT_EQ(memory::storedModeName(c.mode), c.stored) << c.mode;
        // Mode 8 and no mode have no button: five blanks select nothing.
        const int back = (c.mode == 8 || c.mode == 0) ? 0 : c.mode;
        EXPECT_EQ(memory::modeNumber(c.stored), back) << c.mode;
    }
    EXPECT_EQ(memory::modeNumber("FM"), 4);
    EXPECT_EQ(memory::modeNumber(""), 0);
    EXPECT_EQ(memory::modeNumber("00000"), 0);
    EXPECT_EQ(memory::modeNumber("fm   "), 0);
}

}  // namespace
