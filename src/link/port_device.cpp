// Mapping of port numbers to device names.
#include "link/port_device.h"

#include <algorithm>
#include <cstdlib>

#include "text/fixed_field.h"

namespace catlink {
namespace {

// The cast to unsigned char keeps bytes from 0x80 up from turning negative, so only codes below
// 0x20 and DEL count as control characters.
bool holdsControlCharacter(std::string_view value) {
    return std::any_of(value.begin(), value.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7F;
    });
}

}  // namespace

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

bool isSimulatedDevice(std::string_view device) {
    return text::equalIgnoringCase(device, kSimulatedDevice);
}

// Port 1 is "/dev/ttyS0" off Windows and "COM1" on it.
std::string defaultPortDevice(int portNumber) {
#ifdef _WIN32
    return "COM" + std::to_string(portNumber);
#else
    return "/dev/ttyS" + std::to_string(portNumber - 1);
#endif
}

std::string portKey(int portNumber) {
    return "COM" + std::to_string(portNumber);
}

PortDevice deviceFromSetting(std::string_view value, const std::string& where) {
    value = text::trimWhitespace(value);
    if (value.empty()) return {{}, where + " is empty: it names no device"};
    if (holdsControlCharacter(value)) {
        return {{}, where + " holds a control character: it names no device"};
    }
    return {std::string(value), {}};
}

PortDevice portDevice(int portNumber, const EnvironmentLookup& environment,
                      const std::optional<NamedSetting>& configured) {
    // The number is checked first, so no lookup is ever made for port 0 or below.
    if (portNumber < 1) return {{}, "Invalid port number"};
    const std::string key = portKey(portNumber);
    if (environment) {
        // A set variable decides even when its value is blank or bad: the refusal is returned and
        // the configured setting is never consulted.
        if (const auto value = environment("TSFREC_" + key)) {
            PortDevice found = deviceFromSetting(*value, "TSFREC_" + key + " in the environment");
            found.source = PortSource::Environment;
            return found;
        }
    }
    // A configured value that is refused is also final; the platform's default is used only when
    // neither setting exists.
    if (configured) {
        PortDevice found = deviceFromSetting(configured->value, configured->where);
        found.source = PortSource::IniFile;
        return found;
    }
    return {defaultPortDevice(portNumber), {}, PortSource::Platform};
}

}  // namespace catlink
