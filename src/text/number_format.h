// Numbers on screen: values formatted with digit patterns such as "##,##0.000" using the
// operator's separators, and numbers typed by the operator read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The operator's separators, each a UTF-8 text (a locale may group with a character outside
// ASCII, such as a no-break space). An empty grouping separator means no grouping.
struct Separators {
    std::string grouping = ",";
    std::string decimal = ".";
};

// `value` formatted with a digit pattern:
//  - in the integer part '0' is a required digit and '#' an optional one; a ',' anywhere in the
//    integer part groups the digits by three with `separators.grouping`; an integer part longer
//    than the pattern is shown in full;
//  - '.' starts the fraction; the fraction has as many digits as the pattern has '0' and '#'
//    after the '.', trailing zeros are dropped down to the number of '0';
//  - the value is rounded at that number of decimals, halves away from zero, on the shortest
//    decimal text that reads back as the same double (so 2.675 with two decimals is 2.68);
//  - a negative value gets a leading '-' unless it rounds to zero;
//  - with no required digit, a value that rounds to 0 shows as "" ("##,###").
// Other pattern characters are ignored. NaN and infinities give "".
// Examples (grouping ",", decimal "."): 14150 "##,##0.000" -> "14,150.000"; 0 "##0" -> "0".
std::string formatNumber(double value, std::string_view pattern, const Separators& separators);

// The shortest decimal text that reads back as `value` (the float overload: as the float), with
// `separators.decimal` and no grouping, never in exponent form: 14150.5 -> "14150,5".
std::string formatPlain(double value, const Separators& separators);
std::string formatPlain(float value, const Separators& separators);

// The number the operator typed: blanks around it, an optional sign, digits, grouping
// separators between groups of three integer digits (as formatNumber writes them), at most one
// decimal separator and its fraction digits; at least one digit in all. A grouping separator
// anywhere else makes the text not a number, so "14.1505" typed with grouping "." is refused rather
// than read as 141505. When the two separators are equal the separator is the decimal one. nullopt
// when the text is not a number or is beyond the double range.
std::optional<double> parseNumber(std::string_view typed, const Separators& separators);

// A number typed where "." is always a decimal separator (the way frequencies are written on the
// air and in the transceiver's manual), and the operator's own separators serve too. Readings
// are tried in this order and the first that is a number wins:
//  1. "." as the decimal separator, with the operator's grouping unless that is ".";
//  2. the operator's decimal and grouping separators (parseNumber);
//  3. "," as the decimal separator, without grouping.
// So "14123.46" and "14150,5" read the same in every locale, "14.150,5" reads 14150.5 where "."
// groups and "14,150.5" where "," groups, and "14.150" is 14.15 everywhere. nullopt when no
// reading is a number.
std::optional<double> parseNumberWithDot(std::string_view typed, const Separators& separators);

}  // namespace text
