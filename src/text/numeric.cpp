// Numeric value of a text, rounding half to even, zero-padded digits.
#include "text/numeric.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal magnitude of a number text whose value is out of the double range: positive for an
// overflow, zero or negative for an underflow. Only its sign matters.
long long decimalMagnitude(std::string_view number) {
    std::size_t i = 0;
    if (i < number.size() && number[i] == '-') ++i;
    long long magnitude = 0;
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; !significant && i < number.size() && isDigit(number[i]); ++i) {
            if (number[i] != '0')
                significant = true;
            else
                --magnitude;
        }
        while (i < number.size() && isDigit(number[i])) ++i;
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        for (; i < number.size() && isDigit(number[i]); ++i) {
            // Saturate: an exponent this large decides the sign on its own.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent;
}

}  // namespace

double numericValue(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    std::size_t start = i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    if (i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < value.size() && (value[j] == '+' || value[j] == '-')) ++j;
        std::size_t expStart = j;
        while (j < value.size() && isDigit(value[j])) ++j;
        if (j > expStart) i = j;
    }
    std::string_view number = value.substr(start, i - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        bool negative = number.front() == '-';
        if (decimalMagnitude(number) <= 0) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return ec == std::errc{} ? result : 0.0;
}

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact in a double; every double below it (and from -2^63 up) converts exactly.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    double rounded = std::nearbyint(value);  // default rounding mode: half to even
    if (rounded >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::int64_t wholeValue(std::string_view value) {
    return roundHalfEven(numericValue(value));
}

std::string zeroPadded(std::int64_t value, int digits) {
    if (digits <= 0) return {};
    if (value < 0) value = 0;
    // From 19 digits on every int64 fits, so only the lower bound clamps.
    if (digits <= 18) {
        std::int64_t limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        if (value > limit - 1) value = limit - 1;
    }
    std::string out = std::to_string(value);
    return std::string(static_cast<std::size_t>(digits) - out.size(), '0') + out;
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace text
