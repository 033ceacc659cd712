// Tests of digit patterns with the operator's separators, plain decimal texts and typed numbers.
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace text {
namespace {

// Separators are given grouping mark first, decimal mark second, as the expected texts show:
// kPoint writes 14,150.000 and kComma writes 14.150,000.
const Separators kPoint{",", "."};
const Separators kComma{".", ","};
const Separators kNoBreak{"\xC2\xA0", ","};  // U+00A0 as grouping, two bytes of UTF-8
// An empty grouping mark writes numbers with no group mark at all, and when parsing it leaves no
// character that counts as one.
const Separators kNoGrouping{"", "."};

// A '#' is an optional digit and a '0' a required one. A comma in the pattern turns grouping on,
// and the output uses the given separators, not the pattern's own characters.
TEST(FormatNumber, FollowsThePattern) {
    struct Case {
        double value;
        std::string pattern;
        Separators separators;
        std::string expected;
    };
    // Zero under "##,###" has no required digit, so the result is empty. "000" pads 5 to 005. 1e20
    // is written out in full, never in exponent form.
    const Case cases[] = {
        {14150, "##,##0.000", kPoint, "14,150.000"},
        {3600.5, "##,##0.000", kPoint, "3,600.500"},
        {14150, "##,##0.000", kComma, "14.150,000"},
        {14150.5, "##,##0.000", kComma, "14.150,500"},
        {0, "##,##0.000", kPoint, "0.000"},
        {123456.789, "###,##0.000", kPoint, "123,456.789"},
        {28000, "###,##0.000", kComma, "28.000,000"},
        {0, "##,###", kPoint, ""},
        {1234567, "##,###", kPoint, "1,234,567"},
        {999, "##,###", kPoint, "999"},
        {1000, "##,###", kPoint, "1,000"},
        {12, "##0", kPoint, "12"},
        {0, "##0", kPoint, "0"},
        {1234, "##0", kPoint, "1234"},  // no comma in the pattern: no grouping
        {500, "##,##0", kPoint, "500"},
        {6000, "#,##0", kComma, "6.000"},
        {-999, "#,##0", kPoint, "-999"},
        {-1200, "#,##0", kPoint, "-1,200"},
        {1234567, "###,###,##0", kPoint, "1,234,567"},
        {5, "000", kPoint, "005"},
        {1e20, "#,##0", kPoint, "100,000,000,000,000,000,000"},
        {1234567.25, "##,##0.000", kNoBreak,
         "1\xC2\xA0"
         "234\xC2\xA0"
         "567,250"},
        {1234567, "##,##0", kNoGrouping, "1234567"},
    };
    for (const Case& c : cases) {
        // Every case shares one EXPECT, so the trace names the value and pattern of the case that
        // failed.
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(formatNumber(c.value, c.pattern, c.separators), c.expected);
    }
}

// Rounding works on the shortest decimal text that reads back to the double, not on its exact
// binary value, and a half goes away from zero.
TEST(FormatNumber, RoundsHalvesAwayFromZeroOnTheShortestDecimal) {
    struct Case {
        double value;
        std::string pattern;
        std::string expected;
    };
    // For 2.675 under "0.00" the double is just below 2.675, but its shortest text is "2.675". Its
    // third decimal, 5, rounds up to 2.68, where exact binary rounding would give 2.67.
    // 14150.0004999 keeps those digits, so its fourth decimal, 0, rounds down.
    const Case cases[] = {
        {0.5, "##0", "1"},
        {1.5, "##0", "2"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {-0.5, "##0", "-1"},
        {2.4999, "##0", "2"},
        {0.4, "##,###", ""},  // rounds to 0: empty with no required digit
        {0.5, "##,###", "1"},
        {-0.4, "##,###", ""},
        {-0.0004, "##0.000", "0.000"},  // no sign on a value that rounds to zero
        {-0.0005, "##0.000", "-0.001"},
        {0.0005, "##,##0.000", "0.001"},
        {-1234.5678, "##,##0.000", "-1,234.568"},
        {2.675, "0.00", "2.68"},  // held as 2.67499999..., read as the 2.675 it was typed as
        {1.005, "0.00", "1.01"},
        {999.5, "#,##0", "1,000"},  // the carry opens a new group
        {9999.9996, "###,##0.000", "10,000.000"},
        {99999.9995, "##,##0.000", "100,000.000"},
        {14150.0004999, "##,##0.000", "14,150.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(formatNumber(c.value, c.pattern, kPoint), c.expected);
    }
}

// A '#' after the decimal mark is dropped when its digit is zero. With no fraction digit left, the
// mark goes too, as with "0.##" for 1.999, which rounds to 2.
TEST(FormatNumber, OptionalFractionDigitsDropTrailingZeros) {
    struct Case {
        double value;
        std::string pattern;
        std::string expected;
    };
    // Under "#.##", 0.5 becomes ".5", because no required integer digit forces a zero before the
    // mark.
    const Case cases[] = {
        {1.5, "0.#", "1.5"}, {1, "0.#", "1"},     {1.25, "0.0#", "1.25"}, {1.2, "0.0#", "1.2"},
        {1, "0.0#", "1.0"},  {0.5, "#.##", ".5"}, {1.999, "0.##", "2"},   {3.14159, "0.", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(formatNumber(c.value, c.pattern, kPoint), c.expected);
    }
}

// NaN and both infinities give an empty text instead of digits.
TEST(FormatNumber, NonFiniteValuesAreEmpty) {
    EXPECT_EQ(formatNumber(std::nan(""), "##0", kPoint), "");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "##0", kPoint), "");
    EXPECT_EQ(formatNumber(-std::numeric_limits<double>::infinity(), "##0", kPoint), "");
}

// formatPlain writes the shortest decimal text with no grouping and no exponent, changing only the
// decimal mark. A negative zero comes out as "0".
TEST(FormatPlain, WritesTheShortestDecimalWithTheDecimalSeparator) {
    EXPECT_EQ(formatPlain(14150.5, kComma), "14150,5");
    EXPECT_EQ(formatPlain(14150.5, kPoint), "14150.5");
    EXPECT_EQ(formatPlain(3600.0, kComma), "3600");
    EXPECT_EQ(formatPlain(-2.5, kComma), "-2,5");
    EXPECT_EQ(formatPlain(0.1, kPoint), "0.1");
    EXPECT_EQ(formatPlain(-0.0, kPoint), "0");
    EXPECT_EQ(formatPlain(1e20, kPoint), "100000000000000000000");  // never in exponent form
    EXPECT_EQ(formatPlain(1e-5, kPoint), "0.00001");
    EXPECT_EQ(formatPlain(1234567.0, kNoBreak), "1234567");  // no grouping
}

// A float argument is written from the float's own shortest text. The double made from that float
// is written from the double's shortest text, which here is its exact value.
TEST(FormatPlain, FloatsAreWrittenAsTheFloat) {
    // 7000.1f is 7000.10009765625 as a double; the shortest float text is what was stored.
    EXPECT_EQ(formatPlain(7000.1f, kComma), "7000,1");
    EXPECT_EQ(formatPlain(0.1f, kPoint), "0.1");
    EXPECT_EQ(formatPlain(static_cast<double>(7000.1f), kPoint), "7000.10009765625");
}

// A group mark counts only after a first group of one to three digits and before groups of exactly
// three, and only ahead of the decimal mark. Blanks are trimmed at the ends only, and neither an
// exponent nor a second sign is read.
TEST(ParseNumber, ReadsTypedNumbers) {
    struct Case {
        std::string text;
        Separators separators;
        std::optional<double> expected;
    };
    // Under kComma, "14.1505" is refused because its last group has four digits, so a point typed
    // as a decimal mark is not taken as grouping.
    const Case cases[] = {
        {"14150.5", kPoint, 14150.5},
        {"14,150.5", kPoint, 14150.5},
        {"14.150,5", kComma, 14150.5},
        {"14150,5", kComma, 14150.5},
        {" 1,234,567 ", kPoint, 1234567.0},
        {"-3.5", kPoint, -3.5},
        {"+4", kPoint, 4.0},
        {".5", kPoint, 0.5},
        {"5.", kPoint, 5.0},
        {"007", kPoint, 7.0},
        {"1\xC2\xA0"
         "234,5",
         kNoBreak, 1234.5},
        {"1,5", Separators{",", ","}, 1.5},  // equal separators: the decimal one wins
        {"14.1505", kComma, std::nullopt},   // not read as 141505
        {"1,23", kPoint, std::nullopt},
        {"1,2345", kPoint, std::nullopt},
        {"1234,567", kPoint, std::nullopt},
        {",123", kPoint, std::nullopt},
        {"1,234,56.7", kPoint, std::nullopt},
        {"1,234.567,8", kPoint, std::nullopt},
        {"1,234,", kPoint, std::nullopt},
        {"1.2.3", kPoint, std::nullopt},
        {"1 234", kPoint, std::nullopt},
        {"1e3", kPoint, std::nullopt},
        {"12abc", kPoint, std::nullopt},
        {"abc", kPoint, std::nullopt},
        {"", kPoint, std::nullopt},
        {"   ", kPoint, std::nullopt},
        {"-", kPoint, std::nullopt},
        {".", kPoint, std::nullopt},
        {"--1", kPoint, std::nullopt},
        {"1,234", kNoGrouping, std::nullopt},
    };
    for (const Case& c : cases) {
        // The brackets show leading and trailing blanks in the trace.
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(parseNumber(c.text, c.separators), c.expected);
    }
}

// Every separator set must read back what formatNumber writes, including one with a two-byte
// grouping mark and one with none.
TEST(ParseNumber, ReadsBackWhatFormatNumberWrites) {
    const double values[] = {14150.5, 3600, 0.125, 1234567.891, -28999.999, 0};
    const Separators separators[] = {kPoint, kComma, kNoBreak, kNoGrouping};
    for (const Separators& s : separators) {
        for (double value : values) {
            std::string shown = formatNumber(value, "###,##0.000", s);
            SCOPED_TRACE(shown);
            std::optional<double> read = parseNumber(shown, s);
            ASSERT_TRUE(read.has_value());
            // The pattern keeps three decimals, so the expected value is rounded to thousandths,
            // e.g. 0.125 stays 0.125. EXPECT_DOUBLE_EQ allows the few units in the last place that
            // dividing by 1000 may leave.
            EXPECT_DOUBLE_EQ(*read, std::round(value * 1000) / 1000);
        }
    }
}

}  // namespace
}  // namespace text
