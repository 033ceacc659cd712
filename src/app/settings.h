// The settings of TSFREC.INI in the data directory that the station log and the windows use,
// read in one place at start-up and handed down: the home station (HOME) and the time the log
// keeps (LOGTIME). A value that is there but not valid is kept as text, for the status line, and
// the default is used.
#pragma once

#include <filesystem>
#include <string>

#include "log/log_time.h"
#include "log/position.h"

namespace app {

struct Settings {
    stationlog::HomeStation home;
    stationlog::LogTime logTime = stationlog::LogTime::Utc;
    // The refused values ("" when the key is absent or valid).
    std::string homeRefused;
    std::string logTimeRefused;
};

Settings readSettings(const std::filesystem::path& dataDir);

}  // namespace app
