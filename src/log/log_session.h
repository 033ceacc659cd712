// What the station log's windows share with the main window: the call-sign box, the tuned
// frequency and current mode, the date and time fixed by the last call-sign search, today's
// date, the operator's date order and the home station. The main window keeps it up to date.
#pragma once

#include <string>

#include "log/position.h"
#include "text/dates.h"

namespace stationlog {

struct LogSession {
    HomeStation home;
    // The main window's call-sign box, as typed (Windows-1252).
    std::string codigoIndicativo;
    // The tuned frequency in kilohertz and the current mode number (1 to 9).
    double frecuencia = 0;
    int modo = 1;
    // Today's date, and the date and time ("HHMM") of the last call-sign search.
    text::Date hoy{2000, 1, 1};
    text::Date fechaContacto{2000, 1, 1};
    std::string horaContacto = "0000";
    text::DayMonthOrder orden = text::DayMonthOrder::DayFirst;
};

}  // namespace stationlog
