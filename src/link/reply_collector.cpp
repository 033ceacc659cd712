// Incremental collection of ";"-terminated replies.
#include "link/reply_collector.h"

#include <algorithm>

namespace catlink {

ReplyCollector::ReplyCollector(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

ReplyCollector::State ReplyCollector::feed(std::string_view chunk) {
    reply_.clear();
    pending_.append(chunk);
    bool dropped = false;
    for (;;) {
        const auto end = pending_.find(';');
        if (end != std::string::npos && end < limit_) {
            reply_ = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            return State::Complete;
        }
        if (pending_.size() < limit_) return dropped ? State::Overflow : State::Waiting;
        // The first `limit_` characters hold no ";": this is no reply of the transceiver. Drop
        // it, through its late ";" when one came, else everything, and start afresh.
        pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
        dropped = true;
    }
}

void ReplyCollector::reset() {
    pending_.clear();
    reply_.clear();
}

}  // namespace catlink
