// The message box of the numbered messages.
#include "gui/main/qt_message_sink.h"

#include <QMessageBox>

#include "gui/common/widgets.h"

namespace main_gui {

void QtMessageSink::showWarning(const std::string& title, const std::string& text) {
    // The window name comes padded to 11 characters; the title shows it without the blanks.
    QMessageBox box(QMessageBox::Warning, common_gui::fromCp1252(title).trimmed(),
                    common_gui::fromCp1252(text), QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace main_gui
