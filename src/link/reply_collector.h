// Collects the transceiver's replies from input that arrives in chunks of any size: a reply is
// complete at its ";". Bounded, so a line that never sends ";" cannot grow it without end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catlink {

class ReplyCollector {
  public:
    enum class State {
        Waiting,   // no complete reply yet
        Complete,  // reply() holds a complete reply
        Overflow,  // characters without ";" passed the limit and were dropped; waiting again
    };

    // Longest reply kept, ";" included. The longest the transceiver sends ("IF...;") is 38.
    static constexpr std::size_t kDefaultLimit = 64;

    explicit ReplyCollector(std::size_t limit = kDefaultLimit);

    // Adds received characters and looks for the next complete reply. Characters after its ";"
    // stay pending for the next reply; feed("") takes the next one out of what is pending.
    // When the first `limit` pending characters hold no ";", they are dropped (through the late
    // ";" if one came, else all of them) and the result is Overflow unless a reply completes
    // afterwards in the same call. After Waiting or Overflow fewer than `limit` characters are
    // kept.
    State feed(std::string_view chunk);

    // The last complete reply, from its first character through its ";" (with any noise that
    // came before it). Valid after feed() returned Complete, until the next feed().
    const std::string& reply() const { return reply_; }

    // Characters received but not yet part of a complete reply.
    const std::string& pending() const { return pending_; }

    // Forgets the pending characters and the last reply, as when the port's input is discarded.
    void reset();

  private:
    std::size_t limit_;
    std::string pending_;
    std::string reply_;
};

}  // namespace catlink
