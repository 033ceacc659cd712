// Which device a port number names: the setting TSFREC_COM<n> from the environment, else key
// COM<n> of TSFREC.INI in the data directory, else the platform's n-th serial port.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace catlink {

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The lookup into this process's environment.
EnvironmentLookup processEnvironment();

// The device name that selects the built-in simulated transceiver.
inline constexpr std::string_view kSimulatedDevice = "sim";

// True for "sim" in any letter case.
bool isSimulatedDevice(std::string_view device);

// The platform's n-th serial port: "/dev/ttyS<n-1>" (or "COM<n>" on Windows). Requires n >= 1.
std::string defaultPortDevice(int portNumber);

// Where a port number's device comes from.
enum class PortSource { Environment, IniFile, Platform };

// The device a port number names, or why it names none.
struct PortDevice {
    std::string device;   // empty when refused
    std::string refusal;  // what is wrong and where the setting came from; empty when found
    PortSource source = PortSource::Platform;
    bool found() const { return refusal.empty(); }
};

// The device for port `portNumber`. The environment variable TSFREC_COM<n> wins; then the key
// COM<n> of the file TSFREC.INI in `dataDirectory` (file name and key in any letter case, lines
// "key=value", CR LF or LF endings, lines starting with ';', '#' or '[' are skipped); then
// defaultPortDevice(). Values are trimmed of blanks. A missing or unreadable INI file counts as
// holding no setting. Refused: a port number below 1, and a setting that is empty or holds a
// control character (NUL included): no such name is a device, and opening one would leave the
// port's lock behind it.
// The value of `key` in TSFREC.INI of `dataDirectory` (same rules as above); nullopt when the
// file or the key is not there.
std::optional<std::string> iniSetting(const std::filesystem::path& dataDirectory,
                                      std::string_view key);

PortDevice portDevice(int portNumber, const std::filesystem::path& dataDirectory,
                      const EnvironmentLookup& environment);

// Binds port `portNumber` to `device` in TSFREC.INI of `dataDirectory`: the file's first line
// of key COM<n> (any letter case) gets the new value, or the line is added at the end; every
// other line stays as it was. A missing file is made. The file is written beside the old one
// and replaces it only when complete. Returns an empty text when done, else why not (a port
// number below 1, a device name that portDevice would refuse, a file that cannot be written).
std::string bindPortDevice(const std::filesystem::path& dataDirectory, int portNumber,
                           std::string_view device);

}  // namespace catlink
