// Calendar dates and "HHMM" times: validity, the stored and shown forms, typed dates.
#include "text/dates.h"

#include <algorithm>
#include <array>

#include "text/fixed_field.h"
#include "text/numeric.h"

namespace text {

namespace {

// The value of a text of at most nine digits (the caller has checked they are digits).
int digitsValue(std::string_view digits) {
    // Horner's rule: "305" gives 3, 30, 305; nine digits stay below 10^9, inside the range of int.
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Lets each parser build its date and range-check it in one return, so an invalid date becomes
// nullopt rather than a Date.
std::optional<Date> checked(Date date) {
    if (!isValid(date)) return std::nullopt;
    return date;
}

}  // namespace

bool isLeapYear(int year) {
    // 1900 is not a leap year (a century not divisible by 400), while 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; the 0 also makes isValid refuse every day of a bad month.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

bool isValid(const Date& date) {
    // No separate month test is needed: a month outside 1 to 12 gives 0 days, and no day of at
    // least 1 passes that bound.
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

std::string formatYyyymmdd(const Date& date) {
    return zeroPadded(date.year, 4) + zeroPadded(date.month, 2) + zeroPadded(date.day, 2);
}

std::string formatDdMmYy(const Date& date) {
    return zeroPadded(date.day, 2) + "/" + zeroPadded(date.month, 2) + "/" +
           zeroPadded(date.year % 100, 2);
}

std::string formatDdMmYyyy(const Date& date) {
    return zeroPadded(date.day, 2) + "/" + zeroPadded(date.month, 2) + "/" +
           zeroPadded(date.year, 4);
}

std::optional<Date> parseYyyymmdd(std::string_view text) {
    if (text.size() != 8 || !allDigits(text)) return std::nullopt;
    return checked(Date{digitsValue(text.substr(0, 4)), digitsValue(text.substr(4, 2)),
                        digitsValue(text.substr(6, 2))});
}

std::optional<Date> parseTypedDate(std::string_view text, DayMonthOrder order) {
    std::string_view body = trim(text);
    // The first of the three separators fixes which one the second must be, so "05/03-2001" is
    // refused.
    std::size_t first = body.find_first_of("/-.");
    if (first == std::string_view::npos) return std::nullopt;
    const char separator = body[first];
    std::size_t second = body.find(separator, first + 1);
    if (second == std::string_view::npos) return std::nullopt;

    // The third field runs to the end, so any further separator lands in it and fails the digit
    // test ("1/2/3/4").
    std::array<std::string_view, 3> fields = {
        body.substr(0, first), body.substr(first + 1, second - first - 1), body.substr(second + 1)};
    for (std::string_view field : fields) {
        if (field.empty() || field.size() > 4 || !allDigits(field)) return std::nullopt;
    }
    auto dayOrMonth = [](std::string_view field) { return field.size() <= 2; };

    if (fields[0].size() == 4) {
        if (!dayOrMonth(fields[1]) || !dayOrMonth(fields[2])) return std::nullopt;
        return checked(
            Date{digitsValue(fields[0]), digitsValue(fields[1]), digitsValue(fields[2])});
    }
    if (!dayOrMonth(fields[0]) || !dayOrMonth(fields[1])) return std::nullopt;
    if (fields[2].size() != 2 && fields[2].size() != 4) return std::nullopt;

    int year = digitsValue(fields[2]);
    // Two-digit window: "49" gives 2049, "50" gives 1950.
    if (fields[2].size() == 2) year += year < 50 ? 2000 : 1900;
    int a = digitsValue(fields[0]);
    int b = digitsValue(fields[1]);
    // "05/03/2001" is 5 March with DayFirst and 3 May with MonthFirst; checked rejects a reading
    // whose month would be over 12.
    return order == DayMonthOrder::DayFirst ? checked(Date{year, b, a}) : checked(Date{year, a, b});
}

bool isValidHhmm(std::string_view text) {
    if (text.size() != 4 || !allDigits(text)) return false;
    // Only the ranges are checked: "2360" fails on its minutes, "2400" on its hours.
    return digitsValue(text.substr(0, 2)) <= 23 && digitsValue(text.substr(2, 2)) <= 59;
}

std::string formatHhmm(int hour, int minute) {
    return zeroPadded(std::clamp(hour, 0, 23), 2) + zeroPadded(std::clamp(minute, 0, 59), 2);
}

}  // namespace text
