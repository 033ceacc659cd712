// Numbered messages and failures on screen: a modal message box with a warning icon, one OK
// button and the window name as its title.
#pragma once

#include <QPointer>
#include <QWidget>

#include "lang/message_sink.h"

namespace main_gui {

class QtMessageSink final : public lang::MessageSink {
  public:
    // `parent`: the window the box stands over; the box is modal to the whole program.
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}

    // Returns when the operator has closed the box.
    void showWarning(const std::string& title, const std::string& text) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace main_gui
