// A serial port for the tests of the windows' logic: it records what is done with it, lets the
// test queue input or answer writes, and fails opens on request. No device behind it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace catlink {

class FakeSerialPort final : public SerialPort {
  public:
    bool isOpen() const override { return open_; }
    // Fails with the status given to failOpens(), else as a real port would on a bad port
    // number or settings text; otherwise opens (or stays open) and discards the input.
    PortStatus open() override;
    PortStatus close() override;
    // Records the text; with a responder set, queues its answer as input.
    PortStatus write(std::string_view text) override;
    bool lost() const override { return lost_; }
    std::size_t inputCount() override { return input_.size(); }
    void discardInput() override;
    std::string readAll() override;

    // Characters that arrive on the line, as if sent by the transceiver.
    void queueInput(std::string_view text) { input_ += text; }
    // The device goes away: the port closes itself and is lost(); with `failWrites` it is
    // noticed only by the next write, which fails.
    void loseDevice(bool failWrites = false);
    // Every following open() fails with `failure` (not written to the log); nullopt ends that.
    void failOpens(std::optional<PortStatus> failure) { openFailure_ = std::move(failure); }
    // Called with every written text; what it returns is queued as input. Empty: no answers.
    void setResponder(std::function<std::string(std::string_view written)> responder) {
        responder_ = std::move(responder);
    }

    // Every text written while open, in order.
    const std::vector<std::string>& writes() const { return writes_; }
    // What happened, in order: "open <port> <settings>", "close", "write <text>", "discard",
    // "lost".
    const std::vector<std::string>& log() const { return log_; }
    void clearHistory();

  private:
    bool open_ = false;
    bool lost_ = false;
    bool failWrites_ = false;
    std::string input_;
    std::optional<PortStatus> openFailure_;
    std::function<std::string(std::string_view)> responder_;
    std::vector<std::string> writes_;
    std::vector<std::string> log_;
};

}  // namespace catlink
