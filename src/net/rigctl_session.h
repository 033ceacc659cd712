// One client of the network control port: the text protocol of Hamlib's rigctld, as NET rigctl
// clients (rig model 2) use it, over the program's own state. Bytes in, answer bytes out; no
// sockets and no waiting, so one session serves one connection of any transport.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "net/rig_control.h"

namespace net {

// Commands are lines ending in "\n" (a "\r" before it is dropped): a one-letter command ("f",
// "F 14074000") or a long name after a backslash ("\get_freq", "\dump_state"), arguments
// separated by blanks. A line starting with "+" asks for the extended answer (a header naming
// the command, "Key: value" lines and "RPRT n"); ";", "|" or "," do the same with that
// character between the parts instead of "\n".
//
// Answered: f F m M t T v V s S l (STRENGTH) q Q and \chk_vfo, \dump_state, \get_powerstat,
// \get_lock_mode, and the long names of the letters. The other commands of the protocol answer
// "RPRT -11" (not available); anything else, a missing or extra argument or a value that is not
// one answers "RPRT -1", at once: a client never waits for an answer that does not come.
class RigctlSession {
  public:
    // A line longer than this is no command: it is dropped up to its end and answered
    // "RPRT -1" once.
    static constexpr std::size_t kLineLimit = 256;

    // `rig` must outlive the session.
    explicit RigctlSession(RigControl& rig) : rig_(rig) {}

    // Takes bytes as they arrive (any split, any bytes) and returns the answers of the lines
    // they complete, in order; empty when none. Nothing is taken after "q".
    std::string receive(std::string_view bytes);

    // True once the client said "q": the connection is to be closed after the answer.
    bool closed() const { return closed_; }
    // True when a command changed the program's state since the last call.
    bool takeChanged() {
        const bool was = changed_;
        changed_ = false;
        return was;
    }

  private:
    void answerLine(std::string_view line, std::string& out);

    RigControl& rig_;
    std::string pending_;
    bool discarding_ = false;
    bool closed_ = false;
    bool changed_ = false;
};

}  // namespace net
