// A command sender for the panel's tests: keeps every command that would have gone out on the
// line, in order, in a log that other fakes of a test may write to as well.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "panel/command_sender.h"

namespace testing_support {

class RecordingSender : public panel::CommandSender {
  public:
    void send(const std::string& command) override { log.push_back(command); }

    // What went out since the last call, and forgets it.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

}  // namespace testing_support
