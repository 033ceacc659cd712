// The once-a-second work of the main window's timer: the clock, and the S-meter poll as a state
// machine that never waits: "SM;" goes out on a tick, the reply is collected as it arrives.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "link/reply_collector.h"
#include "panel/command_sender.h"
#include "panel/local_time.h"
#include "panel/meters.h"

namespace panel {

class SMeterPoller {
  public:
    // A poll waits for its reply over at most this many ticks: the tick that comes this many
    // seconds after "SM;" went out gives it up and polls again.
    static constexpr int kGiveUpTicks = 3;
    // Characters collected without a ";" beyond this are no reply of the transceiver and are
    // discarded (the longest reply it sends is 38 characters).
    static constexpr std::size_t kReplyLimit = catlink::ReplyCollector::kDefaultLimit;

    // The main window's `OpenRS232`: (re)opens its port with the current settings, which also
    // discards input left unread; returns whether the port is open. The window keeps the port
    // and the polling flag; its failure message and the end of the program are its own.
    using ReopenPort = std::function<bool()>;

    // `sender` and `meters` must outlive this object. An empty `reopenPort` leaves the port
    // as it is.
    SMeterPoller(CommandSender& sender, Meters& meters, ReopenPort reopenPort);

    // The timer tick. Shows the time; then, when `pollingAllowed` (the polling flag is 1) and
    // no poll waits, reopens the port and sends "SM;". A tick while a poll waits only shows the
    // time, unless the poll has waited kGiveUpTicks ticks: then it is given up and a new one
    // starts. Without polling a waiting poll is dropped: the window has handed its port to a
    // menu page, and the reply will not come to it.
    void tick(const LocalTime& now, bool pollingAllowed);

    // Characters read from the main window's port. While a poll waits they are collected; the
    // first complete reply (up to its ";") ends the poll, so that the next tick polls again:
    // one poll a second whatever the line brings. A reply "SM", four digits, ";" among the
    // replies these characters complete is drawn on the meter; other replies (no digits, other
    // commands' answers, noise) leave the meter's picture as it was. Input while no poll waits
    // is dropped. Returns whether the meter changed.
    bool onInput(std::string_view bytes);

    bool waiting() const { return waiting_; }

  private:
    void startPoll();
    void endPoll();

    CommandSender& sender_;
    Meters& meters_;
    ReopenPort reopenPort_;
    catlink::ReplyCollector collector_{kReplyLimit};
    bool waiting_ = false;
    int ticksWaited_ = 0;
};

}  // namespace panel
