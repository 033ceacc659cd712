// TSFREC.INI's HOME, LOGTIME, RIGCTL and DIGITAL.
#include "app/settings.h"

#include "link/port_device.h"

namespace app {

Settings readSettings(const std::filesystem::path& dataDir) {
    Settings settings;
    if (auto home = catlink::iniSetting(dataDir, stationlog::kHomeKey)) {
        if (auto parsed = stationlog::parseHomeStation(*home))
            settings.home = *parsed;
        else
            settings.homeRefused = *home;
    }
    if (auto logTime = catlink::iniSetting(dataDir, stationlog::kLogTimeKey)) {
        if (auto parsed = stationlog::parseLogTime(*logTime))
            settings.logTime = *parsed;
        else
            settings.logTimeRefused = *logTime;
    }
    settings.control = net::controlSetting(catlink::iniSetting(dataDir, net::kControlKey));
    settings.digital = net::digitalSetting(catlink::iniSetting(dataDir, net::kDigitalKey));
    return settings;
}

}  // namespace app
