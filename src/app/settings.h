// The settings of TSFREC.INI in the data directory that the program uses, read in one place at
// start-up and handed down: the home station (HOME), the time the log keeps (LOGTIME), where the
// network control port listens (RIGCTL) and where the contacts of digital-mode programs arrive
// (DIGITAL). A value that is there but not valid is kept as text, for the status line, and the
// default is used (RIGCTL and DIGITAL: nothing listens). The serial ports' devices (COM<n>) are
// read here too, at each opening of a port (portDevices), since the configuration window binds
// them while the program runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "link/port_device.h"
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

// The device port `portNumber` names: TSFREC_COM<n> of `environment`, else COM<n> of TSFREC.INI
// in `dataDir`, else the platform's n-th serial port (catlink::portDevice's rules).
catlink::PortDevice portDevice(int portNumber, const std::filesystem::path& dataDir,
                               const catlink::EnvironmentLookup& environment);

// The lookup the serial ports open their devices with: portDevice, read again at each opening.
catlink::DeviceLookup portDevices(std::filesystem::path dataDir,
                                  catlink::EnvironmentLookup environment);

// Binds port `portNumber` to `device` (trimmed of blanks) in TSFREC.INI of `dataDir`
// (writeIniSetting of COM<n>). Returns an empty text when done, else why not: a port number
// below 1, a device name that portDevice would refuse, a file that cannot be written.
std::string bindPortDevice(const std::filesystem::path& dataDir, int portNumber,
                           std::string_view device);

}  // namespace app
