// Tests of the numeric value of a text, rounding half to even and zero-padded digits.
#include "text/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace text {
namespace {

// A text that overflows clamps to the largest finite double rather than giving infinity.
constexpr double kMax = std::numeric_limits<double>::max();
// roundHalfEven clamps to these bounds when a value falls outside the int64 range.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// numericValue reads a leading decimal number after spaces, with an optional sign, fraction and
// exponent, and ignores what follows. A text with no number gives 0.
TEST(NumericValue, ReadsTheNumberAtTheStart) {
    struct Case {
        std::string text;
        double expected;
    };
    // An 'e' counts only when digits follow it, so "1e-" gives 1. Tabs, hexadecimal and "inf" are
    // not read. Underflow gives 0 even with a large mantissa, as in 1000000e-400.
    const Case cases[] = {
        {"  12.5abc", 12.5},
        {"abc", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {"-3", -3.0},
        {" +4", 4.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"1e+2x", 100.0},
        {"1e", 1.0},  // exponent without digits is not part of the number
        {"1e-", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1 2", 1.0},  // no blanks inside a number
        {"1.5.5", 1.5},
        {"12,5", 12.0},  // the decimal point is always '.'
        {"-", 0.0},
        {"+-1", 0.0},
        {".", 0.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"\t5", 0.0},  // only blanks are skipped
        {"00014150000", 14150000.0},
        {"1e999", kMax},
        {"-1e999", -kMax},
        {"1e-999", 0.0},
        {"0.000001e-400", 0.0},
        {"1000000e-400", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(numericValue(c.text), c.expected);
    }
}

// An underflowing negative gives -0.0, which compares equal to 0.0, so only signbit tells it
// apart.
TEST(NumericValue, UnderflowKeepsTheSign) {
    EXPECT_TRUE(std::signbit(numericValue("-1e-999")));
    EXPECT_EQ(numericValue("-1e-999"), 0.0);
}

// 0.49999999999999994 is the largest double below 0.5. Adding 0.5 and flooring would give 1, so
// this case needs 0. NaN gives 0, values past the int64 range clamp, and -2^63 is itself
// representable.
TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {0.49999999999999994, 0},
        {7.0, 7},
        {std::nan(""), 0},
        {1e300, kInt64Max},
        {-1e300, kInt64Min},
        {9223372036854775808.0, kInt64Max},            // 2^63, one past the largest int64
        {-9223372036854775808.0, kInt64Min},           // -2^63 itself fits
        {9223372036854774784.0, 9223372036854774784},  // largest double below 2^63 is exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

// wholeValue reads the text as numericValue does, then rounds half to even: " 2.5" gives 2,
// "3.5kHz" gives 4.
TEST(WholeValue, RoundsTheNumericValueOfATextHalfToEven) {
    EXPECT_EQ(wholeValue(" 2.5"), 2);
    EXPECT_EQ(wholeValue("3.5kHz"), 4);
    EXPECT_EQ(wholeValue("-7.6 dB"), -8);
    EXPECT_EQ(wholeValue("abc"), 0);
}

// The value is clamped to 0 .. 10^digits - 1 before padding, so 1000 with 3 digits becomes 999. At
// 19 digits the int64 maximum is below that bound and is written whole. Zero digits give an empty
// text.
TEST(ZeroPadded, WritesExactlyTheDigitsAskedFor) {
    struct Case {
        std::int64_t value;
        int digits;
        std::string expected;
    };
    const Case cases[] = {
        {50, 3, "050"},
        {255, 3, "255"},
        {0, 1, "0"},
        {7, 2, "07"},
        {14150000, 11, "00014150000"},
        {-7, 3, "000"},  // negatives clamp to 0
        {kInt64Min, 2, "00"},
        {1000, 3, "999"},  // too large clamps to all nines
        {10, 1, "9"},
        {123, 0, ""},
        {999999999999999999, 18, "999999999999999999"},
        {kInt64Max, 18, "999999999999999999"},
        {kInt64Max, 19, "9223372036854775807"},
        {7, 20, "00000000000000000007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.digits));
        EXPECT_EQ(zeroPadded(c.value, c.digits), c.expected);
    }
}

}  // namespace
}  // namespace text
