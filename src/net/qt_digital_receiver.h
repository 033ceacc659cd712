// The datagrams of digital-mode programs on Qt Network: one UDP socket on the setting's address
// and port (a multicast group joined on the loopback and on every local interface that takes
// it), read in the window's event loop and never waited on. A turn reads at most kSlice
// datagrams or works kTurn, whichever ends first, and leaves the rest for a later turn, so a
// flood cannot hold the window; what the system's receive buffer (kSystemBuffer) cannot keep
// meanwhile, the system drops. Every datagram is read into the same buffer of
// digital::kLargestDatagram bytes: nothing here grows with what arrives.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/qt_control_server.h"

namespace net {

class QtDigitalReceiver {
  public:
    static constexpr int kSlice = 64;
    static constexpr std::chrono::milliseconds kTurn{20};
    static constexpr int kSystemBuffer = 256 * 1024;

    // `received` is called with each datagram's bytes, valid during the call; it must not
    // destroy the receiver.
    explicit QtDigitalReceiver(std::function<void(std::string_view)> received);
    ~QtDigitalReceiver();
    QtDigitalReceiver(const QtDigitalReceiver&) = delete;
    QtDigitalReceiver& operator=(const QtDigitalReceiver&) = delete;

    using Listening = QtControlServer::Listening;
    // Listens on `address` (a numeric IP address) and `port` (0: one the system chooses). A
    // unicast address is taken alone, so a port that another program holds is refused; a
    // multicast group is shared with the other listeners of the group, as groups are meant to be.
    Listening listen(const std::string& address, int port, bool multicast);
    // The port listened on; 0 when not listening.
    int port() const;
    // Datagrams read so far, and those of them dropped unread for their size.
    long long datagrams() const;
    long long oversized() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
