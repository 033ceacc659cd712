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

// The device for port `portNumber`. The environment variable TSFREC_COM<n> wins; then the key
// COM<n> of the file TSFREC.INI in `dataDirectory` (file name and key in any letter case, lines
// "key=value", CR LF or LF endings, blank values and lines starting with ';', '#' or '[' are
// skipped); then defaultPortDevice(). Values are trimmed of blanks. nullopt for a port number
// below 1. A missing or unreadable INI file counts as holding no setting.
std::optional<std::string> portDevice(int portNumber, const std::filesystem::path& dataDirectory,
                                      const EnvironmentLookup& environment);

}  // namespace catlink
