// What the station log's windows share with the main window: the call-sign box, the front
// panel's tuned frequency and mode, the clock and the time the log keeps, the date and time
// fixed by the last call-sign search, the operator's date order and the home station. The main
// window keeps it up to date.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "log/log_time.h"
#include "log/position.h"
#include "text/dates.h"

namespace stationlog {

// The front panel's tuned frequency in kilohertz and current mode number (1 to 9).
struct PanelTuning {
    double frecuencia = 0;
    int modo = 1;
};

struct LogSession {
    HomeStation home;
    LogTime logTime = LogTime::Utc;
    // The main window's call-sign box, as typed (Windows-1252).
    std::string codigoIndicativo;
    // The front panel as it is now; without a source, `tuning` as set.
    std::function<PanelTuning()> panel;
    PanelTuning tuning;
    // Seconds since 1970 UTC.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };
    // The date and time ("HHMM") of the last call-sign search; none before the first.
    std::optional<text::Date> fechaContacto;
    std::string horaContacto;
    text::DayMonthOrder orden = text::DayMonthOrder::DayFirst;

    PanelTuning tuned() const { return panel ? panel() : tuning; }
    // The date and time now, as the log keeps them (UTC, or local with LOGTIME=LOCAL).
    LogMoment now() const { return momentAt(clock(), logTime); }
};

}  // namespace stationlog
