// Number patterns with the operator's separators, plain decimal texts, typed numbers.
#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "text/fixed_field.h"

namespace text {

namespace {

// Room for the longest fixed-notation shortest text of a double (about 330 characters).
constexpr std::size_t kBufferSize = 400;

// requiredInteger counts the '0' before the '.', requiredFraction counts the '0' after it, and
// fraction counts every '0' and '#' after it; grouped is set by a ',' before it.
struct PatternShape {
    int requiredInteger = 0;
    bool grouped = false;
    int requiredFraction = 0;
    int fraction = 0;
};

// "##,##0.000" gives requiredInteger 1, grouped, requiredFraction 3 and fraction 3; a second '.'
// leaves the scan in the fraction.
PatternShape shapeOf(std::string_view pattern) {
    PatternShape shape;
    bool inFraction = false;
    for (char c : pattern) {
        if (c == '.') {
            inFraction = true;
        } else if (c == '0') {
            if (inFraction) {
                ++shape.requiredFraction;
                ++shape.fraction;
            } else {
                ++shape.requiredInteger;
            }
        } else if (c == '#') {
            if (inFraction) ++shape.fraction;
        } else if (c == ',' && !inFraction) {
            shape.grouped = true;
        }
    }
    return shape;
}

// Adds one unit in the last place of a digit string; true when the carry runs off the front.
bool incrementDigits(std::string& digits) {
    // Works from the last digit: "199" becomes "200" and returns false, "99" becomes "00" and
    // returns true.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

std::string grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    // The first group takes the remainder: "14150" has 5 digits, so "14" and then ",150"; six
    // digits start with a full group of three.
    std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out.append(digits, i, 3);
    }
    return out;
}

template <typename Number>
std::string plainText(Number value, const Separators& separators) {
    // to_chars would write "-0" for negative zero.
    if (value == 0) return "0";  // also for -0
    char buffer[kBufferSize];
    // Fixed format with no precision gives the shortest text that reads back as the value; a
    // failure gives "".
    auto [end, ec] = std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::fixed);
    if (ec != std::errc{}) return {};
    std::string out;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.') {
            out += separators.decimal;
        } else {
            out += *p;
        }
    }
    return out;
}

bool startsWith(std::string_view text, std::size_t at, const std::string& part) {
    return !part.empty() && text.substr(at, part.size()) == part;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern, const Separators& separators) {
    if (!std::isfinite(value)) return {};
    PatternShape shape = shapeOf(pattern);

    char buffer[kBufferSize];
    // The magnitude is formatted and the sign added at the end, which makes the rounding below go
    // halves away from zero.
    auto [end, ec] =
        std::to_chars(buffer, buffer + kBufferSize, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc{}) return {};
    std::string_view exact(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t point = exact.find('.');
    std::string integer(exact.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{}
                                                         : exact.substr(point + 1));

    const auto kept = static_cast<std::size_t>(shape.fraction);
    if (fraction.size() > kept) {
        // Only the first dropped digit decides: 2.675 is "2.675", two digits are kept, and its '5'
        // rounds "267" up to "268", giving "2" and "68".
        bool up = fraction[kept] >= '5';
        fraction.resize(kept);
        if (up) {
            std::string digits = integer + fraction;
            // A carry off the front adds a digit: 9.996 with two decimals gives "999", then "000"
            // with a carry, so "1000", integer "10" and fraction "00".
            if (incrementDigits(digits)) digits.insert(digits.begin(), '1');
            integer = digits.substr(0, digits.size() - kept);
            fraction = digits.substr(digits.size() - kept);
        }
    } else {
        fraction.resize(kept, '0');
    }

    std::size_t firstNonZero = integer.find_first_not_of('0');
    // to_chars writes "0" before the point of 0.5, so the integer becomes empty; requiredInteger
    // restores the zeros the pattern asks for.
    integer.erase(0, firstNonZero == std::string::npos ? integer.size() : firstNonZero);
    // This is decided before trailing zeros are dropped, so -0.004 with "0.00" shows "0.00"
    // without a sign.
    bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;

    while (fraction.size() > static_cast<std::size_t>(shape.requiredFraction) &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    if (integer.size() < static_cast<std::size_t>(shape.requiredInteger)) {
        integer.insert(0, static_cast<std::size_t>(shape.requiredInteger) - integer.size(), '0');
    }

    std::string out;
    if (value < 0 && !zero) out += '-';
    // Grouping needs both a ',' in the pattern and a non-empty separator.
    out += shape.grouped && !separators.grouping.empty() ? grouped(integer, separators.grouping)
                                                         : integer;
    if (!fraction.empty()) {
        out += separators.decimal;
        out += fraction;
    }
    return out;
}

std::string formatPlain(double value, const Separators& separators) {
    return plainText(value, separators);
}

std::string formatPlain(float value, const Separators& separators) {
    return plainText(value, separators);
}

std::optional<double> parseNumber(std::string_view typed, const Separators& separators) {
    std::string_view body = trim(typed);
    std::string number;  // the digits in the form from_chars reads
    std::size_t i = 0;
    // '+' is dropped because from_chars accepts no leading plus sign.
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        if (body[i] == '-') number += '-';
        ++i;
    }
    int digits = 0;
    int groupDigits = 0;  // digits since the start or the last grouping separator
    bool groupingSeen = false;
    bool decimalSeen = false;
    while (i < body.size()) {
        // The decimal separator is tested first, so it wins when both separators are equal.
        if (startsWith(body, i, separators.decimal)) {
            if (decimalSeen) return std::nullopt;
            // The group before the decimal separator must be full: "1,23.5" is refused.
            if (groupingSeen && groupDigits != 3) return std::nullopt;
            decimalSeen = true;
            number += '.';
            i += separators.decimal.size();
        } else if (startsWith(body, i, separators.grouping)) {
            // Refuses a leading separator, a first group of more than three digits ("1234,567")
            // and any grouping in the fraction.
            if (decimalSeen || groupDigits == 0 || groupDigits > 3) return std::nullopt;
            if (groupingSeen && groupDigits != 3) return std::nullopt;
            groupingSeen = true;
            groupDigits = 0;
            i += separators.grouping.size();
        } else if (body[i] >= '0' && body[i] <= '9') {
            number += body[i];
            ++digits;
            // Fraction digits do not count toward groups.
            if (!decimalSeen) ++groupDigits;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    // Without a decimal separator, the last group is checked here: "14,15" is refused.
    if (groupingSeen && !decimalSeen && groupDigits != 3) return std::nullopt;

    double result = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    // A value beyond the double range makes from_chars report an error, which gives nullopt.
    if (ec != std::errc{} || ptr != number.data() + number.size()) return std::nullopt;
    return result;
}

std::optional<double> parseNumberWithDot(std::string_view typed, const Separators& separators) {
    // An empty grouping separator never matches in startsWith, so the first and third readings
    // accept no grouping at all.
    const Separators readings[] = {
        {separators.grouping == "." ? std::string() : separators.grouping, "."},
        separators,
        {std::string(), ","},
    };
    for (const Separators& reading : readings) {
        if (auto value = parseNumber(typed, reading)) return value;
    }
    return std::nullopt;
}

}  // namespace text
