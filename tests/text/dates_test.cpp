// Tests of calendar dates (validity, stored and shown forms, typed dates) and "HHMM" times.
#include "text/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace text {

// Readable failure messages for dates.
void PrintTo(const Date& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}

namespace {

// The years cover each rule of the Gregorian calendar: divisible by 4 (2024), not divisible by 4
// (2026), centuries not divisible by 400 (1900, 2100) and centuries that are (2000, 2400).
TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    const Case years[] = {{2024, true}, {2026, false}, {1900, false},
                          {2000, true}, {2100, false}, {2400, true}};
    for (const Case& c : years) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(isLeapYear(c.year), c.leap);
        // February is the only month whose length depends on the year, so it is checked against
        // the leap flag of each year.
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(daysInMonth(2026, 1), 31);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
    // Months outside 1 to 12 give a length of 0 instead of failing.
    EXPECT_EQ(daysInMonth(2026, 0), 0);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

TEST(Calendar, Validity) {
    struct Case {
        Date date;
        bool valid;
    };
    // The valid years run from 1 to 9999: years 0 and 10000 are refused, as are day 0 and months
    // 0, 13 and -1.
    const Case cases[] = {
        {{2026, 12, 12}, true}, {{2024, 2, 29}, true},  {{2026, 2, 29}, false},
        {{2026, 2, 31}, false}, {{2026, 4, 31}, false}, {{2026, 1, 31}, true},
        {{2026, 1, 0}, false},  {{2026, 0, 1}, false},  {{2026, 13, 1}, false},
        {{1, 1, 1}, true},      {{0, 1, 1}, false},     {{9999, 12, 31}, true},
        {{10000, 1, 1}, false}, {{2026, -1, 1}, false},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE prints the date through the PrintTo above, so a failure names the date as
        // year-month-day.
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(isValid(c.date), c.valid);
    }
}

TEST(DateText, StoredAndShownForms) {
    struct Case {
        Date date;
        std::string yyyymmdd;
        std::string ddmmyy;
        std::string ddmmyyyy;
    };
    // The year 987 shows that the four-digit forms pad with zeros, while the two-digit form keeps
    // only the last two digits, 87.
    const Case cases[] = {
        {{2026, 12, 12}, "20261212", "12/12/26", "12/12/2026"},
        {{2001, 3, 5}, "20010305", "05/03/01", "05/03/2001"},
        {{1999, 1, 9}, "19990109", "09/01/99", "09/01/1999"},
        {{2000, 2, 29}, "20000229", "29/02/00", "29/02/2000"},
        {{987, 6, 7}, "09870607", "07/06/87", "07/06/0987"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yyyymmdd);
        EXPECT_EQ(formatYyyymmdd(c.date), c.yyyymmdd);
        EXPECT_EQ(formatDdMmYy(c.date), c.ddmmyy);
        EXPECT_EQ(formatDdMmYyyy(c.date), c.ddmmyyyy);
        // Only the four-digit shown form is parsed back, since "07/06/87" would read as 1987 by
        // the two-digit year rule, not as 987.
        EXPECT_EQ(parseYyyymmdd(c.yyyymmdd), c.date);
        EXPECT_EQ(parseTypedDate(c.ddmmyyyy, DayMonthOrder::DayFirst), c.date);
    }
}

TEST(DateText, ParseStoredRefusesWhatIsNotADate) {
    // Refused here: impossible days and months, year 0, seven or nine digits, separators, a
    // leading blank, a letter and the empty text.
    const std::string texts[] = {"20260231",  "20261301", "20261200",  "00000101", "2026121",
                                 "202612120", "2026-1-2", " 20261212", "2026121a", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE("[" + text + "]");
        EXPECT_EQ(parseYyyymmdd(text), std::nullopt);
    }
}

// Walking all 366 days of 2024 includes 29 February, and the day counter proves that the loops
// covered each one.
TEST(DateText, EveryDayOfALeapYearRoundTrips) {
    int days = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= daysInMonth(2024, month); ++day, ++days) {
            Date date{2024, month, day};
            EXPECT_EQ(parseYyyymmdd(formatYyyymmdd(date)), date);
            // The two-digit form of a 2024 date ends in "24", which reads back as 2024 because 00
            // to 49 map to 20xx.
            EXPECT_EQ(parseTypedDate(formatDdMmYy(date), DayMonthOrder::DayFirst), date);
        }
    }
    EXPECT_EQ(days, 366);
}

TEST(TypedDate, ReadsTheLocaleOrderAndYearForms) {
    using enum DayMonthOrder;
    struct Case {
        std::string text;
        DayMonthOrder order;
        std::optional<Date> expected;
    };
    // With four digits first, the text is taken as year-month-day, so "2001/3/5" under MonthFirst
    // still gives 5 March.
    const Case cases[] = {
        {"12/12/2026", DayFirst, Date{2026, 12, 12}},
        {"5/3/2001", DayFirst, Date{2001, 3, 5}},
        {"5/3/2001", MonthFirst, Date{2001, 5, 3}},
        {"05-03-01", DayFirst, Date{2001, 3, 5}},
        {"05.03.2001", DayFirst, Date{2001, 3, 5}},
        {" 29/02/2024 ", DayFirst, Date{2024, 2, 29}},
        {"12/31/2026", MonthFirst, Date{2026, 12, 31}},
        {"2001-03-05", DayFirst, Date{2001, 3, 5}},  // year first whatever the order
        {"2001/3/5", MonthFirst, Date{2001, 3, 5}},
        // Two-digit years: 00-49 are 20xx, 50-99 are 19xx.
        {"1/1/00", DayFirst, Date{2000, 1, 1}},
        {"5.3.49", DayFirst, Date{2049, 3, 5}},
        {"5.3.50", DayFirst, Date{1950, 3, 5}},
        {"31/12/99", DayFirst, Date{1999, 12, 31}},
        {"29/02/00", DayFirst, Date{2000, 2, 29}},
        // Invalid dates.
        {"31/02/2026", DayFirst, std::nullopt},
        {"29/02/2026", DayFirst, std::nullopt},
        {"12/13/2026", DayFirst, std::nullopt},
        {"12/31/2026", DayFirst, std::nullopt},
        {"0/12/2026", DayFirst, std::nullopt},
        {"12/0/2026", DayFirst, std::nullopt},
        {"1/1/0000", DayFirst, std::nullopt},
        // Not a date text.
        {"5/3-2001", DayFirst, std::nullopt},
        {"5/3/201", DayFirst, std::nullopt},
        {"5/3/20011", DayFirst, std::nullopt},
        {"5/3/1", DayFirst, std::nullopt},
        {"123/3/2001", DayFirst, std::nullopt},
        {"5/123/2001", DayFirst, std::nullopt},
        {"2001-3-123", DayFirst, std::nullopt},
        {"a/3/2001", DayFirst, std::nullopt},
        {"5/3/2001/1", DayFirst, std::nullopt},
        {"5//2001", DayFirst, std::nullopt},
        {"/5/3/2001", DayFirst, std::nullopt},
        {"+5/3/2001", DayFirst, std::nullopt},
        {"5 /3/2001", DayFirst, std::nullopt},
        {"5/3", DayFirst, std::nullopt},
        {"20010305", DayFirst, std::nullopt},
        {"5:3:2001", DayFirst, std::nullopt},
        {"", DayFirst, std::nullopt},
    };
    // The same text "12/31/2026" is accepted with MonthFirst and refused with DayFirst, where 31
    // would be the month.
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(parseTypedDate(c.text, c.order), c.expected);
    }
}

TEST(Hhmm, Validity) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Hours run from 0 to 23 and minutes from 0 to 59, and the text must be exactly four digits
    // with no sign or blank.
    const Case cases[] = {
        {"0000", true},  {"2359", true},  {"0905", true},  {"2400", false},
        {"1260", false}, {"0960", false}, {"961", false},  {"12345", false},
        {"12a4", false}, {" 123", false}, {"-123", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(isValidHhmm(c.text), c.valid);
    }
}

TEST(Hhmm, FormatWritesFourDigitsWithinTheDay) {
    struct Case {
        int hour;
        int minute;
        std::string expected;
    };
    // Out-of-range parts are clamped, not wrapped: hour 24 becomes 23, minute 75 becomes 59, and
    // hour -1 is raised to 0.
    const Case cases[] = {
        {9, 5, "0905"}, {0, 0, "0000"}, {23, 59, "2359"}, {24, 0, "2300"}, {-1, 75, "0059"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatHhmm(c.hour, c.minute), c.expected);
        // Whatever the input, the written text must pass isValidHhmm.
        EXPECT_TRUE(isValidHhmm(formatHhmm(c.hour, c.minute)));
    }
}

}  // namespace
}  // namespace text
