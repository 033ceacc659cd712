// UTC and the machine's local time through the C library's time-zone rules (TZ).
#include "log/log_time.h"

#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog {

namespace {

// struct tm counts years from 1900 and months from 0, so tm_year and tm_mon are shifted back here
// and shifted again in toTm; tm_mon 0 becomes month 1.
LogMoment fromTm(const std::tm& tm) {
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::tm toTm(const LogMoment& m) {
    std::tm tm{};
    tm.tm_year = m.date.year - 1900;
    tm.tm_mon = m.date.month - 1;
    tm.tm_mday = m.date.day;
    tm.tm_hour = m.hour;
    tm.tm_min = m.minute;
    tm.tm_sec = m.second;
    return tm;
}

// Checked before mktime or timegm, which would otherwise normalise an out-of-range field rather
// than fail: minute 75 would silently become quarter past the next hour.
bool plausible(const LogMoment& m) {
    return text::isValid(m.date) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 &&
           m.minute <= 59 && m.second >= 0 && m.second <= 59;
}

}  // namespace

// Blanks are trimmed and letters made capitals first, so " local " and "Local" both give
// LogTime::Local; any other text, empty included, gives nullopt.
std::optional<LogTime> parseLogTime(std::string_view setting) {
    const std::string value = text::upperAscii(text::trim(setting));
    if (value == "UTC") return LogTime::Utc;
    if (value == "LOCAL") return LogTime::Local;
    return std::nullopt;
}

std::string LogMoment::hhmm() const {
    return text::formatHhmm(hour, minute);
}

// When gmtime_r or localtime_r fails, the result is the default-constructed LogMoment, not an
// error.
LogMoment momentAt(std::time_t t, LogTime zone) {
    std::tm tm{};
    if (zone == LogTime::Utc ? gmtime_r(&t, &tm) == nullptr : localtime_r(&t, &tm) == nullptr)
        return {};
    return fromTm(tm);
}

std::optional<LogMoment> localToUtc(const LogMoment& local) {
    if (!plausible(local)) return std::nullopt;
    std::tm tm = toTm(local);
    tm.tm_isdst = -1;  // the zone's rules decide whether summer time applies
    const std::time_t t = std::mktime(&tm);
    std::tm utc{};
    // mktime signals failure with -1, so the instant one second before 1970 is also read as a
    // failure here.
    if (t == static_cast<std::time_t>(-1) || gmtime_r(&t, &utc) == nullptr) return std::nullopt;
    return fromTm(utc);
}

std::optional<LogMoment> utcToLocal(const LogMoment& utc) {
    if (!plausible(utc)) return std::nullopt;
    std::tm tm = toTm(utc);
    // timegm reads the fields as UTC, the inverse of gmtime_r, so no local zone enters until
    // localtime_r.
    const std::time_t t = timegm(&tm);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::nullopt;
    return fromTm(local);
}

}  // namespace stationlog
