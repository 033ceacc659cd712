// The time the log keeps: the setting, the clock in UTC and in local time, and the turns between
// them that the ADIF export and import make for a log kept in local time.
#include "log/log_time.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

namespace {

using stationlog::LogMoment;
using stationlog::LogTime;

TEST(LogTime, TheSettingTakesUtcOrLocalInAnyCase) {
    const struct {
        const char* text;
        std::optional<LogTime> read;
    } cases[] = {{"UTC", LogTime::Utc},    {" local ", LogTime::Local}, {"Local", LogTime::Local},
                 {"utc", LogTime::Utc},    {"", std::nullopt},          {"GMT", std::nullopt},
                 {"LOCALE", std::nullopt}, {"UTC+1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(stationlog::parseLogTime(c.text), c.read) << c.text;
}

TEST(LogTime, TheClockReadsUtcOrTheLocalTimeOfTheZone) {
    testing_support::TimeZone zone("Asia/Tokyo");
    // 2024-03-05 23:30:15 UTC is already the 6th in Tokyo (UTC+9).
    const std::time_t t = 1709681415;
    EXPECT_EQ(stationlog::momentAt(t, LogTime::Utc), (LogMoment{{2024, 3, 5}, 23, 30, 15}));
    EXPECT_EQ(stationlog::momentAt(t, LogTime::Local), (LogMoment{{2024, 3, 6}, 8, 30, 15}));
    EXPECT_EQ((LogMoment{{2024, 3, 6}, 8, 5, 15}).hhmm(), "0805");
}

TEST(LogTime, LocalTimesTurnIntoUtcWithTheRulesOfTheirDate) {
    testing_support::TimeZone zone("Europe/Madrid");
    const struct {
        LogMoment local;
        LogMoment utc;
    } cases[] = {
        // Winter, UTC+1; summer, UTC+2; across midnight and the year's end.
        {{{2024, 1, 15}, 10, 0, 0}, {{2024, 1, 15}, 9, 0, 0}},
        {{{2024, 7, 15}, 10, 0, 0}, {{2024, 7, 15}, 8, 0, 0}},
        {{{2024, 1, 1}, 0, 30, 0}, {{2023, 12, 31}, 23, 30, 0}},
        {{{2024, 3, 31}, 1, 59, 0}, {{2024, 3, 31}, 0, 59, 0}},
        {{{2024, 3, 31}, 3, 0, 0}, {{2024, 3, 31}, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stationlog::localToUtc(c.local), c.utc) << c.local.hhmm();
        EXPECT_EQ(stationlog::utcToLocal(c.utc), c.local) << c.utc.hhmm();
    }
    // Not a date or not a time of day.
    EXPECT_EQ(stationlog::localToUtc({{2024, 2, 30}, 10, 0, 0}), std::nullopt);
    EXPECT_EQ(stationlog::localToUtc({{2024, 2, 1}, 24, 0, 0}), std::nullopt);
    EXPECT_EQ(stationlog::utcToLocal({{2024, 2, 1}, 10, 60, 0}), std::nullopt);
}

}  // namespace
