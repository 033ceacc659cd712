// The in-process line to the simulated transceiver.
#include "link/sim_serial_port.h"

#include <utility>

#include "link/port_settings.h"

namespace catlink {

SimSerialPort::SimSerialPort(std::shared_ptr<SimulatedTransceiver> transceiver)
    : transceiver_(std::move(transceiver)) {}

SimSerialPort::~SimSerialPort() {
    (void)close();  // nothing to tell from a destructor
}

PortStatus SimSerialPort::open() {
    // Any number from 1 up is accepted; the number is checked before the settings text.
    if (portNumber() < 1) return PortStatus::failure(kInvalidPortNumber, "Invalid port number");
    const auto parsed = PortSettings::parse(settings());
    if (!parsed.isOk()) return parsed.error();
    // Reopening an open port skips connect(), so it cannot fail against its own hold on the
    // transceiver. The parsed settings are only validated, never kept.
    if (!open_) {
        if (!transceiver_->connect()) {
            return PortStatus::failure(kPortAlreadyOpen, "Port already open");
        }
        open_ = true;
    }
    input_.clear();
    return PortStatus::success();
}

// Closing a closed port still succeeds and clears the input.
PortStatus SimSerialPort::close() {
    if (open_) {
        transceiver_->disconnect();
        open_ = false;
    }
    input_.clear();
    return PortStatus::success();
}

PortStatus SimSerialPort::write(std::string_view text) {
    if (!open_) {
        return PortStatus::failure(kPortNotOpen, "Operation valid only when the port is open");
    }
    // The transceiver's replies join the input at once, so readAll() right after a write already
    // returns them.
    input_ += transceiver_->receive(text);
    return PortStatus::success();
}

std::string SimSerialPort::readAll() {
    // Exchange hands over the input and leaves it empty, so each reply is read once.
    return std::exchange(input_, {});
}

}  // namespace catlink
