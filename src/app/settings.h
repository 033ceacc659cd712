// The settings of TSFREC.INI in the data directory that the program uses, read in one place at
// start-up and handed down: the home station (HOME), the time the log keeps (LOGTIME), where the
// network control port listens (RIGCTL) and where the contacts of digital-mode programs arrive
// (DIGITAL). A value that is there but not valid is kept as text, for the status line, and the
// default is used (RIGCTL and DIGITAL: nothing listens). The serial ports' devices (COM<n>) are
// read by the port at each opening (link/port_device.h), since the configuration window changes
// them while the program runs.
#pragma once

#include <filesystem>
#include <string>

#include "log/log_time.h"
#include "log/position.h"
#include "net/control_setting.h"
#include "net/digital_setting.h"

namespace app {

struct Settings {
    stationlog::HomeStation home;
    stationlog::LogTime logTime = stationlog::LogTime::Utc;
    // Refused when control.valid is false (its value in control.written).
    net::ControlSetting control = net::controlSetting(std::nullopt);
    // Refused when digital.listen.valid is false (its value in digital.listen.written).
    net::DigitalSetting digital = net::digitalSetting(std::nullopt);
    // The refused values ("" when the key is absent or valid).
    std::string homeRefused;
    std::string logTimeRefused;
};

Settings readSettings(const std::filesystem::path& dataDir);

}  // namespace app
