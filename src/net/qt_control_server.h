// The network control port on Qt Network: a TCP server whose every connection is a
// RigctlSession over the program's state. It runs in the window's event loop and never waits:
// input is read as it arrives, in bounded slices, and answers are queued to the socket.
// A client's commands are read one line at a time, and not at all while the line to the
// transceiver is backed up (RigControl::lineBackedUp): a client that sends faster than the line
// drains waits in its own socket, which TCP slows down in turn. Clients that send no command
// for kIdleLimit are closed, and when every slot is taken the client idle the longest makes
// room for a new one.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "net/rig_control.h"

namespace net {

class QtControlServer {
  public:
    // At most this many clients at once: a new one beyond them takes the slot of the client
    // that sent no command for the longest time.
    static constexpr int kClientLimit = 128;
    // A client that sends no command for this long is closed.
    static constexpr std::chrono::milliseconds kIdleLimit = std::chrono::minutes(10);
    // A client that leaves this many bytes of answers unread is cut off.
    static constexpr long long kOutputLimit = 256 * 1024;

    // `rig` must outlive the server. `changed` runs after a client's command changed the
    // program's state, for the window to show it.
    QtControlServer(RigControl& rig, std::function<void()> changed);
    ~QtControlServer();
    QtControlServer(const QtControlServer&) = delete;
    QtControlServer& operator=(const QtControlServer&) = delete;

    struct Listening {
        bool ok = false;
        bool taken = false;  // another program has the address and port
        std::string reason;  // the system's, when not ok
    };
    // Listens on `address` (a numeric IP address) and `port` (0: a free port the system
    // chooses).
    Listening listen(const std::string& address, int port);
    // The port listened on; 0 when not listening.
    int port() const;
    int clientCount() const;
    // For tests: a shorter idle limit than kIdleLimit.
    void setIdleLimit(std::chrono::milliseconds limit);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
