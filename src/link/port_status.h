// Outcome of a serial-port operation: success, or an error number with the text the operator sees.
// The windows pick the operator's message by the number (68: device unavailable).
#pragma once

#include <string>
#include <utility>

namespace catlink {

// Error numbers a port operation can report.
inline constexpr int kDeviceUnavailable = 68;      // no such device, or it cannot be used
inline constexpr int kInvalidPropertyValue = 380;  // settings text the port refuses
inline constexpr int kInvalidPortNumber = 8002;    // port number that names no device
inline constexpr int kPortAlreadyOpen = 8005;      // device held open by another port or program
inline constexpr int kPortNotOpen = 8018;          // operation that needs an open port
inline constexpr int kLineLost = 8020;             // the open device failed: gone or unplugged

class [[nodiscard]] PortStatus {
  public:
    static PortStatus success() { return PortStatus(0, {}); }
    static PortStatus failure(int errorNumber, std::string text) {
        return PortStatus(errorNumber, std::move(text));
    }

    bool ok() const { return errorNumber_ == 0; }
    // 0 when ok.
    int errorNumber() const { return errorNumber_; }
    // Empty when ok.
    const std::string& text() const { return text_; }

  private:
    PortStatus(int errorNumber, std::string text)
        : errorNumber_(errorNumber), text_(std::move(text)) {}

    int errorNumber_;
    std::string text_;
};

// What the operator reads when a port cannot be opened: "COMM PORT not available" for an
// unavailable device, the failure's own text otherwise. The same words on every window.
inline std::string openFailureText(const PortStatus& status) {
    return status.errorNumber() == kDeviceUnavailable ? std::string("COMM PORT not available")
                                                      : status.text();
}

}  // namespace catlink
