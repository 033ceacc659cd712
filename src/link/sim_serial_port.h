// The serial port of device "sim": a line to an in-process simulated transceiver. Answers are
// in the input as soon as the command that asks for them has been written.
#pragma once

#include <memory>
#include <string>

#include "link/serial_port.h"
#include "link/simulated_transceiver.h"

namespace catlink {

class SimSerialPort final : public SerialPort {
  public:
    // Several ports may share one transceiver (the main window and the menu pages do); only one
    // of them holds the line open at a time. `transceiver` must not be null.
    explicit SimSerialPort(std::shared_ptr<SimulatedTransceiver> transceiver);
    ~SimSerialPort() override;

    SimSerialPort(const SimSerialPort&) = delete;
    SimSerialPort& operator=(const SimSerialPort&) = delete;

    bool isOpen() const override { return open_; }
    // Checks the port number and settings text as a real port would; fails with
    // kPortAlreadyOpen while another port holds the transceiver's line.
    PortStatus open() override;
    PortStatus close() override;
    PortStatus write(std::string_view text) override;
    std::size_t inputCount() override { return input_.size(); }
    void discardInput() override { input_.clear(); }
    std::string readAll() override;

    SimulatedTransceiver& transceiver() { return *transceiver_; }

  private:
    std::shared_ptr<SimulatedTransceiver> transceiver_;
    bool open_ = false;
    std::string input_;
};

}  // namespace catlink
