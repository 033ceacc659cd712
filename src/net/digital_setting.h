// Where the program listens for the datagrams of digital-mode programs: the key DIGITAL of
// TSFREC.INI, in maintenance mode (the log is open only there).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/control_setting.h"

namespace net {

inline constexpr std::string_view kDigitalKey = "DIGITAL";
inline constexpr int kDigitalPort = 2237;

struct DigitalSetting {
    // Enabled, address, port, valid and the value written, as the control port's.
    ControlSetting listen;
    // The address is a multicast group: joined on the loopback and the local interfaces.
    bool multicast = false;
};

// The setting from the value of DIGITAL (nullopt: the key is not there, 127.0.0.1:2237). The
// forms of RIGCTL: "off", a port alone (on the loopback address), "ADDRESS:PORT" with a numeric
// address ("[ADDRESS]:PORT" for IPv6); an address of 224.0.0.0 to 239.255.255.255 (ff00::/8) is
// a multicast group. Anything else is refused and nothing listens.
DigitalSetting digitalSetting(const std::optional<std::string>& value);

// Whether `address`, a numeric IP address, is a multicast group.
bool isMulticastGroup(const std::string& address);

}  // namespace net
