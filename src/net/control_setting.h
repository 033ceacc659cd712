// Where the network control port listens: the key RIGCTL of TSFREC.INI; its forms serve the
// program's other listeners too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

inline constexpr std::string_view kControlKey = "RIGCTL";
inline constexpr std::string_view kLoopback = "127.0.0.1";
inline constexpr int kDefaultPort = 4532;

struct ControlSetting {
    bool enabled = true;
    std::string address = std::string(kLoopback);
    int port = kDefaultPort;
    // False when the value was refused: then the port stays closed.
    bool valid = true;
    // The value as written in TSFREC.INI; empty without the key.
    std::string written;
};

// The setting from the value of RIGCTL (nullopt: the key is not there, the default
// 127.0.0.1:4532). "off" (any letter case) closes the port; a port number alone (1 .. 65535)
// listens on the loopback address; "ADDRESS:PORT" (IPv6 as "[ADDRESS]:PORT") listens on the
// address, which must be a numeric IP address or "localhost": the protocol has no
// authentication, so only an address written out in full opens it beyond this machine, and a
// host name, which could stand for any address, is refused like any other value.
ControlSetting controlSetting(const std::optional<std::string>& value);
// The same forms for a listener whose default port is `defaultPort`.
ControlSetting listenSetting(const std::optional<std::string>& value, int defaultPort);

}  // namespace net
