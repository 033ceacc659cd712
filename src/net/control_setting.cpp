// The RIGCTL setting.
#include "net/control_setting.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace net {
namespace {

// A port written as decimal digits alone, 1 .. 65535. from_chars must use up the whole text, so
// "80x" or "80 " is refused, and a number too large for int fails inside from_chars itself.
std::optional<int> portNumber(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '+') {
        return std::nullopt;
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// True only when inet_pton reads the text as a numeric address of `family`. The 16-byte buffer
// fits an IPv6 address, the larger of the two.
bool isAddress(const std::string& text, int family) {
    unsigned char bytes[16];
    return inet_pton(family, text.c_str(), bytes) == 1;
}

}  // namespace

ControlSetting controlSetting(const std::optional<std::string>& value) {
    return listenSetting(value, kDefaultPort);
}

ControlSetting listenSetting(const std::optional<std::string>& value, int defaultPort) {
    ControlSetting setting;
    setting.port = defaultPort;
    // Without the key the defaults stand: enabled, loopback address, `defaultPort`, and `written`
    // left empty.
    if (!value) return setting;
    const std::string& text = *value;
    setting.written = text;
    // Each refusal closes the port and marks the setting invalid. `written` keeps the value, so it
    // can still be shown.
    auto refuse = [&] {
        setting.enabled = false;
        setting.valid = false;
        return setting;
    };
    if (text.empty()) return refuse();
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "off") {
        setting.enabled = false;
        return setting;
    }
    // A bare number such as "7300" changes only the port; the address stays the loopback default.
    if (const std::optional<int> port = portNumber(text)) {
        setting.port = *port;
        return setting;
    }
    std::string address;
    std::string_view portText;
    // Brackets mark IPv6. For "[::1]:4532" the address is "::1", the text between '[' and "]:",
    // and the port text is "4532".
    if (text.front() == '[') {
        const std::size_t close = text.find("]:");
        if (close == std::string::npos) return refuse();
        address = text.substr(1, close - 1);
        portText = std::string_view(text).substr(close + 2);
        if (!isAddress(address, AF_INET6)) return refuse();
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) return refuse();
        address = text.substr(0, colon);
        portText = std::string_view(text).substr(colon + 1);
        if (address == "localhost") address = std::string(kLoopback);
        if (!isAddress(address, AF_INET)) return refuse();
    }
    const std::optional<int> port = portText.empty() ? std::nullopt : portNumber(portText);
    if (!port) return refuse();
    setting.address = address;
    setting.port = *port;
    return setting;
}

}  // namespace net
