// Tests of fixed-width fields: cut and pad, trimming, sentinel keys.
#include "text/fixed_field.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(FixedWidth, CutsOrPadsToTheWidth) {
    struct Case {
        std::string value;
        std::size_t width;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 5, "abc  "},
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"", 2, "  "},
        {"abc", 0, ""},
        {"Espa\xF1"
         "a",
         4, "Espa"},  // single-byte text is cut by bytes
        {"\xF1", 3, "\xF1  "},
        {"  x", 4, "  x "},  // leading blanks are part of the value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + " / " + std::to_string(c.width));
        EXPECT_EQ(fixedWidth(c.value, c.width), c.expected);
    }
}

TEST(Trim, RemovesBlanksOnlyWhereAsked) {
    struct Case {
        std::string value;
        std::string right;
        std::string both;
    };
    const Case cases[] = {
        {"ab  ", "ab", "ab"},
        {"  ab  ", "  ab", "ab"},
        {" a b ", " a b", "a b"},
        {"ab", "ab", "ab"},
        {"    ", "", ""},
        {"", "", ""},
        {"\tab\t", "\tab\t", "\tab\t"},  // only blanks count, not tabs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.value + "]");
        EXPECT_EQ(trimRight(c.value), c.right);
        EXPECT_EQ(trim(c.value), c.both);
    }
}

TEST(Sentinels, HaveTheWidthAndSortAroundEveryStoredKey) {
    EXPECT_EQ(lowSentinel(3), std::string(3, '\x02'));
    EXPECT_EQ(highSentinel(4), std::string(4, '\xFE'));
    EXPECT_EQ(lowSentinel(0), "");
    EXPECT_EQ(highSentinel(255).size(), 255u);

    // Keys compare by plain byte codes, so letters with accents (bytes above 0x7F) must still
    // sort below the high sentinel and blanks above the low one.
    const std::string keys[] = {fixedWidth("", 6), fixedWidth("EA4ABC", 6),
                                "\xD1\xD1\xD1\xD1\xD1\xD1", "\xFD\xFD\xFD\xFD\xFD\xFD"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_LT(lowSentinel(6), key);
        EXPECT_GT(highSentinel(6), key);
    }
}

}  // namespace
}  // namespace text
