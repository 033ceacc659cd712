// A stand-in TS-870 for tests, the demo and the rigsim program: takes the bytes the station
// writes, keeps what the commands set, records every command and answers as the transceiver does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/s_meter_model.h"
#include "link/transceiver_state.h"

namespace catlink {

class SimulatedTransceiver {
  public:
    // The seed fixes the S-meter readings, so tests can count on them.
    explicit SimulatedTransceiver(std::uint32_t seed = 870);

    // Takes bytes from the line. Commands end at ";" and may come in pieces; CR and LF are
    // ignored so that a terminal can be used by hand. Returns the answers to the commands these
    // bytes completed, in order: nothing for a set command, the value for a read command
    // ("FA;" -> "FA00014150000;"), "?;" for a command the transceiver does not know or whose
    // parameters have the wrong width, characters or range (the setting is then unchanged).
    // Without a ";" within kLongestCommand characters the line is out of step: the characters
    // are dropped and answered with "?;".
    std::string receive(std::string_view bytes);

    static constexpr std::size_t kLongestCommand = 64;

    const TransceiverState& state() const { return state_; }

    // Every complete command received since the last clearCommands(), ";" included, in order.
    const std::vector<std::string>& commands() const { return commands_; }
    void clearCommands() { commands_.clear(); }

    // The transceiver has one COM connector: only one port at a time can hold the line.
    // connect() is false while it is held.
    bool connect();
    void disconnect() { connected_ = false; }
    bool connected() const { return connected_; }

  private:
    // Handles one command without its ";" and returns the answer, possibly empty.
    std::string execute(std::string_view command);
    std::string statusReply() const;

    TransceiverState state_;
    SMeterModel meter_;
    std::string partial_;
    std::vector<std::string> commands_;
    bool connected_ = false;
};

}  // namespace catlink
