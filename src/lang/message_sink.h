// Where numbered messages are shown: a modal box with a warning icon, one OK button and the
// window name as its title. The windows implement it with a message box; tests with a fake.
#pragma once

#include <string>

namespace lang {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // `title` and `text` are Windows-1252 bytes, as stored; returns when the operator closed it.
    virtual void showWarning(const std::string& title, const std::string& text) = 0;
};

}  // namespace lang
