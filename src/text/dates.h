// Calendar dates and times of day as the log keeps and shows them: "yyyymmdd" in the files,
// "dd/mm/yy" and "DD/MM/YYYY" on screen, dates typed by the operator, "HHMM" times.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// A day of the Gregorian calendar. Valid dates have years 1 to 9999, so that "yyyymmdd" always
// has eight digits.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const Date&, const Date&) = default;
};

// The order in which the operator's locale writes day and month.
enum class DayMonthOrder { DayFirst, MonthFirst };

// Gregorian leap year: divisible by 4, except centuries not divisible by 400.
bool isLeapYear(int year);

// Days in the month (28 to 31); 0 when the month is not 1 to 12.
int daysInMonth(int year, int month);

bool isValid(const Date& date);

// The date as "yyyymmdd", "dd/mm/yy" (year modulo 100) and "DD/MM/YYYY". Each field is written
// with its fixed number of digits; the date is meant to be valid (a field out of its digits is
// clamped, a negative one written as zeros).
std::string formatYyyymmdd(const Date& date);
std::string formatDdMmYy(const Date& date);
std::string formatDdMmYyyy(const Date& date);

// Reads exactly eight digits "yyyymmdd"; nullopt for anything else or an invalid date.
std::optional<Date> parseYyyymmdd(std::string_view text);

// A date typed by the operator: blanks around it, three fields of digits separated by the same
// '/', '-' or '.', day and month of one or two digits in the given order, then the year of two
// or four digits. A first field of four digits is a year and the text is read as year, month,
// day whatever the order ("2001-03-05"). Two-digit years are 2000 to 2049 for 00 to 49 and
// 1950 to 1999 for 50 to 99. nullopt when the text is not such a date or the date is invalid.
std::optional<Date> parseTypedDate(std::string_view text, DayMonthOrder order);

// True when the text is four digits "HHMM" with hours 00 to 23 and minutes 00 to 59.
bool isValidHhmm(std::string_view text);

// The time as four digits "HHMM"; hours are clamped to 0..23 and minutes to 0..59.
std::string formatHhmm(int hour, int minute);

}  // namespace text
