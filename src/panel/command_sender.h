// Where the controls of a transceiver window send their commands: the window puts the
// complete command in the program-wide command buffer and writes it with its SendData.
#pragma once

#include <string>

namespace panel {

class CommandSender {
  public:
    virtual ~CommandSender() = default;
    // Sends one complete command, terminator included ("FA00014150000;").
    virtual void send(const std::string& command) = 0;
};

}  // namespace panel
