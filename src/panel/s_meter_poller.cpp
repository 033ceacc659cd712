// The S-meter poll: one "SM;" at a time, its reply collected piece by piece.
#include "panel/s_meter_poller.h"

#include <optional>
#include <utility>

#include "link/cat_commands.h"

namespace panel {

SMeterPoller::SMeterPoller(CommandSender& sender, Meters& meters, ReopenPort reopenPort)
    : sender_(sender), meters_(meters), reopenPort_(std::move(reopenPort)) {}

void SMeterPoller::tick(const LocalTime& now, bool pollingAllowed) {
    meters_.showTime(now);
    if (!pollingAllowed) {
        endPoll();
        return;
    }
    if (waiting_) {
        if (++ticksWaited_ < kGiveUpTicks) return;
        endPoll();  // the reply is not coming; the meter keeps its last picture
    }
    startPoll();
}

bool SMeterPoller::onInput(std::string_view bytes) {
    if (!waiting_) return false;
    auto state = collector_.feed(bytes);
    if (state != catlink::ReplyCollector::State::Complete) return false;
    // A complete reply ends the poll whatever it says, so that a noisy line is still polled
    // once a second; a reading among the replies these bytes complete is drawn.
    std::optional<int> reading;
    while (state == catlink::ReplyCollector::State::Complete) {
        if (!reading) reading = catlink::cat::sMeterReading(collector_.reply());
        state = collector_.feed("");
    }
    endPoll();
    return reading && meters_.showReading(*reading);
}

void SMeterPoller::startPoll() {
    if (reopenPort_ && !reopenPort_()) return;
    collector_.reset();  // reopening the port discarded whatever was left unread
    sender_.send(catlink::cat::readSMeter());
    waiting_ = true;
    ticksWaited_ = 0;
}

void SMeterPoller::endPoll() {
    waiting_ = false;
    ticksWaited_ = 0;
    collector_.reset();
}

}  // namespace panel
