// TSFREC.INI's HOME, LOGTIME, RIGCTL, DIGITAL and the ports' COM<n>.
#include "app/settings.h"

#include "app/ini_file.h"
#include "text/fixed_field.h"

namespace app {

// TSFREC.INI is read once for these four keys. If HOME or LOGTIME is present but fails to parse,
// the Settings default stays and the raw text goes into the matching Refused field, so the status
// line can show it.
Settings readSettings(const std::filesystem::path& dataDir) {
    Settings settings;
    const IniFile ini = IniFile::read(dataDir);
    if (auto home = ini.setting(stationlog::kHomeKey)) {
        if (auto parsed = stationlog::parseHomeStation(*home))
            settings.home = *parsed;
        else
            settings.homeRefused = *home;
    }
    if (auto logTime = ini.setting(stationlog::kLogTimeKey)) {
        if (auto parsed = stationlog::parseLogTime(*logTime))
            settings.logTime = *parsed;
        else
            settings.logTimeRefused = *logTime;
    }
    // RIGCTL and DIGITAL take the optional value straight from the file, including an absent one.
    // Their refusals stay inside the returned setting rather than in separate fields.
    settings.control = net::controlSetting(ini.setting(net::kControlKey));
    settings.digital = net::digitalSetting(ini.setting(net::kDigitalKey));
    return settings;
}

// The file is reread on every call. A port number below 1 skips the file, so only the environment
// and the platform default remain. The file's value is labelled "file: key", which lets a refusal
// name where it came from.
catlink::PortDevice portDevice(int portNumber, const std::filesystem::path& dataDir,
                               const catlink::EnvironmentLookup& environment) {
    std::optional<catlink::NamedSetting> configured;
    if (portNumber >= 1) {
        const std::string key = catlink::portKey(portNumber);
        if (auto found = IniFile::read(dataDir).value(key))
            configured = catlink::NamedSetting{found->value, found->file + ": " + key};
    }
    return catlink::portDevice(portNumber, environment, configured);
}

catlink::DeviceLookup portDevices(std::filesystem::path dataDir,
                                  catlink::EnvironmentLookup environment) {
    // The lambda owns its own copies of the directory and the environment lookup, so it outlives
    // the caller's arguments. Each opening goes through portDevice, so bindings saved while
    // running take effect.
    return [dir = std::move(dataDir), environment = std::move(environment)](int portNumber) {
        return portDevice(portNumber, dir, environment);
    };
}

std::string bindPortDevice(const std::filesystem::path& dataDir, int portNumber,
                           std::string_view device) {
    if (portNumber < 1) return "Invalid port number";
    const std::string key = catlink::portKey(portNumber);
    // Checks the device with the same rule used when reading, so only a value that portDevice
    // would accept reaches the file. Its refusal text is returned unchanged.
    const catlink::PortDevice checked = catlink::deviceFromSetting(device, "The device for " + key);
    if (!checked.found()) return checked.refusal;
    return writeIniSetting(dataDir, key, checked.device);
}

}  // namespace app
