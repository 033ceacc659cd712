// The serial port on a real device, through QSerialPort: the port number is mapped to a device
// by the lookup it is given (the program's settings, app/settings.h), and the device "sim" is
// the in-process simulated transceiver.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "link/port_device.h"
#include "link/port_settings.h"
#include "link/serial_port.h"
#include "link/sim_serial_port.h"
#include "link/simulated_transceiver.h"

class QSerialPort;

namespace catlink {

class QtSerialPort final : public SerialPort {
  public:
    // `devices` names the device of the port number at each opening. `simulator` is the
    // transceiver behind device "sim", shared with the other ports of the program; when null,
    // this port makes one of its own the first time it opens "sim".
    explicit QtSerialPort(DeviceLookup devices,
                          std::shared_ptr<SimulatedTransceiver> simulator = nullptr);
    ~QtSerialPort() override;

    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    bool isOpen() const override;
    // Error numbers: kInvalidPortNumber (no device for the number), kInvalidPropertyValue (bad
    // settings text, or settings the device refuses), kDeviceUnavailable (no such device, or it
    // cannot be opened), kPortAlreadyOpen (device in use or not permitted). The text is the
    // system's, with the device name.
    PortStatus open() override;
    PortStatus close() override;
    // Hands the bytes to the device without waiting for them to leave. What the device cannot
    // take now waits in the port's buffer and goes out as the device drains (with an event
    // loop, or at the next write): a full buffer is never taken for a failed device.
    PortStatus write(std::string_view text) override;
    std::size_t outputPending() const override;
    // A resource, read or write error of the open device (unplugged adapter, a far end that
    // hung up) closes the port at once, whether it shows in a call or while the event loop
    // runs: a port left open on a dead device makes Qt retry it without end.
    bool lost() const override;
    // Also takes in whatever the device has received, without waiting, so it works whether or
    // not an event loop runs.
    std::size_t inputCount() override;
    void discardInput() override;
    std::string readAll() override;

    // The device this port has open; empty while closed.
    const std::string& device() const { return device_; }

  private:
    void takeInWaiting();
    void loseDevice();

    DeviceLookup devices_;
    std::shared_ptr<SimulatedTransceiver> simulator_;
    std::unique_ptr<QSerialPort> port_;
    std::unique_ptr<SimSerialPort> simPort_;
    std::string device_;
    PortSettings openSettings_;
    bool lost_ = false;
};

}  // namespace catlink
