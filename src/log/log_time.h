// The time the log keeps. Radio logs and ADIF keep UTC, and so does this log by default; an
// operator who wants the machine's local time says LOGTIME=LOCAL in TSFREC.INI, and the ADIF
// export and import then turn each contact's date and time into UTC and back with the machine's
// time-zone rules for that date.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "text/dates.h"

namespace stationlog {

enum class LogTime { Utc, Local };

// The key of TSFREC.INI and its values "UTC" and "LOCAL" (any case, blanks around ignored).
inline constexpr std::string_view kLogTimeKey = "LOGTIME";
std::optional<LogTime> parseLogTime(std::string_view setting);

// A date and a time of day to the second.
struct LogMoment {
    text::Date date{2000, 1, 1};
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "HHMM", as the contact record keeps the time.
    std::string hhmm() const;
    friend bool operator==(const LogMoment&, const LogMoment&) = default;
};

// The instant `t` (seconds since 1970 UTC) as the log keeps it: in UTC, or in the machine's
// local time (the TZ of the process).
LogMoment momentAt(std::time_t t, LogTime zone);

// A local date and time of the machine's zone as UTC, with the zone's rules for that date (an
// hour that a clock change skips or repeats is read as the C library reads it). nullopt when the
// date or time is not valid or out of the system's range.
std::optional<LogMoment> localToUtc(const LogMoment& local);
// The other way: a UTC date and time as the machine's local time.
std::optional<LogMoment> utcToLocal(const LogMoment& utc);

}  // namespace stationlog
