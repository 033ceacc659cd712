// Numeric value of a text, rounding half to even, zero-padded digits.
#include "text/numeric.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace text {

double numericValue(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    std::size_t start = i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i, ++digits;
    if (i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < value.size() && (value[j] == '+' || value[j] == '-')) ++j;
        std::size_t expStart = j;
        while (j < value.size() && value[j] >= '0' && value[j] <= '9') ++j;
        if (j > expStart) i = j;
    }
    std::string_view number = value.substr(start, i - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (ec == std::errc::result_out_of_range) {
        return number.front() == '-' ? -std::numeric_limits<double>::max()
                                     : std::numeric_limits<double>::max();
    }
    (void)ptr;
    return ec == std::errc{} ? result : 0.0;
}

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMax = 9.2e18;
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(value));  // default rounding: half to even
}

std::int64_t wholeValue(std::string_view value) { return roundHalfEven(numericValue(value)); }

std::string zeroPadded(std::int64_t value, int digits) {
    std::int64_t limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    if (value < 0) value = 0;
    if (value > limit - 1) value = limit - 1;
    std::string out = std::to_string(value + limit);
    return out.substr(1);
}

}  // namespace text
