// The serial line to the transceiver as a window uses it, over that window's own port: opened
// with the configured port number and settings (the waiting input discarded), written, found
// lost when its device goes away or a write fails, and opened again by retry() until it is back.
// The main window and every menu page hold one; only one of them has the line open at a time.
//
// A lost line is not an error to end the program for: the operator may be plugging the cable
// back. Only a first opening that fails is (the caller says so and ends).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "link/port_status.h"
#include "link/serial_port.h"

namespace catlink {

class SerialLine {
  public:
    // What the line reads each time it opens: the port number of the configuration and the
    // settings text built at start-up.
    struct Setting {
        std::function<int()> portNumber;
        std::function<std::string()> settings;
    };

    // `port` must outlive the line.
    SerialLine(SerialPort& port, Setting setting);

    // Opens the port with the configured number and settings and discards what waits in it.
    // A failure is returned as the port gave it; the line is not counted as lost for it.
    [[nodiscard]] PortStatus open();
    // Closes the port; a lost line stays lost (retry() still tries it).
    void close();
    bool isOpen() const { return port_.isOpen(); }

    // Whether the line is up. A device found gone (by the port, meanwhile) loses the line here.
    bool up();
    bool lost() const { return lost_; }
    // Forgets a lost line without opening it (the window gave the line to another).
    void forgetLost() { lost_ = false; }

    // Writes `text` on the open port. False when the line is lost, before or by this write
    // (the port is then closed).
    bool write(std::string_view text);

    // One try at a lost line: true when it opened now and is up again. False, trying nothing,
    // when the line is not lost.
    bool retry();

    SerialPort& port() { return port_; }

  private:
    void lose();

    SerialPort& port_;
    Setting setting_;
    bool lost_ = false;
};

}  // namespace catlink
