// Numbers read from and written as text: the numeric value of a text (the number at its start),
// rounding half to even, and zero-padded digit fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// The number at the start of the text: leading blanks skipped, an optional sign, digits with
// an optional decimal point and fraction, an optional exponent. 0 when the text does not begin
// with a number. Blanks inside the number are not allowed ("1 2" reads as 1).
double numericValue(std::string_view value);

// Whole number nearest to `value`, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values
// beyond the int64 range are clamped.
std::int64_t roundHalfEven(double value);

// The numeric value of a text rounded half to even: how whole-number fields read their boxes.
std::int64_t wholeValue(std::string_view value);

// `value` as `digits` decimal digits with leading zeros (the decimal text of value + 10^digits
// without its leading digit). A value outside 0 .. 10^digits - 1 is first clamped into that
// range, so the result always has exactly `digits` digits; `digits` of 0 or less gives "".
std::string zeroPadded(std::int64_t value, int digits);

// True when the text is one or more of the digits 0 to 9 and nothing else.
bool allDigits(std::string_view text);

}  // namespace text
