// The recording serial port for tests.
#include "link/fake_serial_port.h"

#include <utility>

#include "link/port_settings.h"

namespace catlink {

// A requested failure comes before any validation. A successful open clears the lost and
// failing-write states and the queued input, and logs again even when already open.
PortStatus FakeSerialPort::open() {
    if (openFailure_) return *openFailure_;
    if (portNumber() < 1) return PortStatus::failure(kInvalidPortNumber, "Invalid port number");
    const auto parsed = PortSettings::parse(settings());
    if (!parsed.isOk()) return parsed.error();
    open_ = true;
    lost_ = false;
    failWrites_ = false;
    input_.clear();
    log_.push_back("open " + std::to_string(portNumber()) + ' ' + settings());
    return PortStatus::success();
}

PortStatus FakeSerialPort::close() {
    if (open_) log_.push_back("close");
    open_ = false;
    input_.clear();
    return PortStatus::success();
}

// With failWrites the port stays open and nothing is logged; the next write closes it through the
// plain loseDevice().
void FakeSerialPort::loseDevice(bool failWrites) {
    if (failWrites) {
        failWrites_ = true;
        return;
    }
    open_ = false;
    lost_ = true;
    input_.clear();
    log_.push_back("lost");
}

PortStatus FakeSerialPort::write(std::string_view text) {
    // The armed failure is checked before the open check, so it is reported as a lost line and not
    // as a closed port.
    if (failWrites_ && open_) {
        loseDevice();
        return PortStatus::failure(kLineLost, "Input/output error");
    }
    if (!open_) {
        return PortStatus::failure(kPortNotOpen, "Operation valid only when the port is open");
    }
    // The text is recorded before the responder runs, and the responder's answer is added after
    // any input already queued.
    writes_.emplace_back(text);
    log_.push_back("write " + std::string(text));
    if (responder_) input_ += responder_(text);
    return PortStatus::success();
}

void FakeSerialPort::discardInput() {
    input_.clear();
    log_.push_back("discard");
}

std::string FakeSerialPort::readAll() {
    // Hands back everything queued and leaves the input empty.
    return std::exchange(input_, {});
}

// Only the history is cleared; the open state and queued input are kept.
void FakeSerialPort::clearHistory() {
    writes_.clear();
    log_.clear();
}

}  // namespace catlink
