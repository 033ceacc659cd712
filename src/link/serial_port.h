// The serial-port object that every window talking to the transceiver owns: open state, port
// number, settings text, write, waiting count, read all. Non-blocking throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "link/port_status.h"

namespace catlink {

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // The port to open next; 1 is the first serial port. Takes effect at the next open().
    int portNumber() const { return portNumber_; }
    void setPortNumber(int portNumber) { portNumber_ = portNumber; }

    // Speed, parity letter, data bits and stop bits, comma-separated ("9600,n,8,1"); trailing
    // blanks are allowed. Checked and applied at the next open().
    const std::string& settings() const { return settings_; }
    void setSettings(std::string settings) { settings_ = std::move(settings); }

    virtual bool isOpen() const = 0;

    // Opens the device named by the port number with the settings text. On a port that is
    // already open with the same device and settings it only discards the waiting input; with
    // other ones it closes and reopens. Fails with kDeviceUnavailable, kInvalidPropertyValue,
    // kInvalidPortNumber or kPortAlreadyOpen.
    virtual PortStatus open() = 0;

    // Closing a closed port succeeds.
    virtual PortStatus close() = 0;

    // Sends the text's bytes as they are, at once. Fails with kPortNotOpen on a closed port,
    // and with kLineLost when the device fails (then the port is closed and lost()). A device
    // that cannot take more for now (its output buffer is full) is no failure: the bytes wait,
    // in order, and outputPending() counts them.
    virtual PortStatus write(std::string_view text) = 0;
    // Bytes written that the device has not yet taken; 0 on a closed port.
    virtual std::size_t outputPending() const { return 0; }

    // True once the open port failed on its device (the far end went away, the adapter was
    // unplugged) and closed itself, during any operation or on its own; false again after the
    // next open() that succeeds.
    virtual bool lost() const { return false; }

    // Number of received characters not yet read; 0 on a closed port.
    virtual std::size_t inputCount() = 0;

    // Drops every received character not yet read (writing 0 to the waiting count).
    virtual void discardInput() = 0;

    // Every received character not yet read, removed from the input; empty when none.
    virtual std::string readAll() = 0;

  protected:
    SerialPort() = default;

  private:
    int portNumber_ = 1;
    std::string settings_ = "9600,n,8,1";
};

}  // namespace catlink
