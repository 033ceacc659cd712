// Which device a port number names: the setting TSFREC_COM<n> from the environment, else the
// configured one (key COM<n> of TSFREC.INI, read by the program's settings, app/settings.h),
// else the platform's n-th serial port.
#pragma once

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

// The name of port n's setting: "COM<n>" (in the environment with "TSFREC_" before it).
std::string portKey(int portNumber);

// Where a port number's device comes from.
enum class PortSource { Environment, IniFile, Platform };

// The device a port number names, or why it names none.
struct PortDevice {
    std::string device;   // empty when refused
    std::string refusal;  // what is wrong and where the setting came from; empty when found
    PortSource source = PortSource::Platform;
    bool found() const { return refusal.empty(); }
};

// A setting's value and where it was read ("TSFREC.INI: COM2"), for the refusal.
struct NamedSetting {
    std::string value;
    std::string where;
};

// `value` (trimmed of blanks) as a device name, or the refusal naming `where` it came from: an
// empty value or one with a control character (NUL included) names no device, and opening one
// would leave the port's lock behind it.
PortDevice deviceFromSetting(std::string_view value, const std::string& where);

// The device for port `portNumber`: the environment variable TSFREC_COM<n> wins; then
// `configured` (the setting file's COM<n>, source IniFile); then defaultPortDevice(). A port
// number below 1 is refused.
PortDevice portDevice(int portNumber, const EnvironmentLookup& environment,
                      const std::optional<NamedSetting>& configured);

// The device of a port number, looked up at each opening of a port.
using DeviceLookup = std::function<PortDevice(int portNumber)>;

}  // namespace catlink
