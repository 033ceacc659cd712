// The DIGITAL setting.
#include "net/digital_setting.h"

#include <arpa/inet.h>

namespace net {

bool isMulticastGroup(const std::string& address) {
    unsigned char bytes[16];
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) return (bytes[0] & 0xF0) == 0xE0;
    if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) return bytes[0] == 0xFF;
    return false;
}

DigitalSetting digitalSetting(const std::optional<std::string>& value) {
    DigitalSetting setting{listenSetting(value, kDigitalPort)};
    // A disabled or refused setting is never multicast, whatever address it holds.
    setting.multicast = setting.listen.enabled && isMulticastGroup(setting.listen.address);
    return setting;
}

}  // namespace net
