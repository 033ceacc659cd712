// A command sender for the tests: keeps every command in the order it was sent.
#pragma once

#include <string>
#include <vector>

#include "panel/command_sender.h"

namespace menus_test {

class RecordingSender : public panel::CommandSender {
  public:
    void send(const std::string& command) override { sent.push_back(command); }
    std::vector<std::string> sent;
};

}  // namespace menus_test
