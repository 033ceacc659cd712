// What the tests of the data windows (reference files, station log) share: the main window
// started in maintenance mode on the shipped data, typing into a box and clicking a button as
// the operator does, the file read back through the data command, and pictures on request.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "data_command.h"
#include "gui/main/window_fixture.h"

namespace windows_test {

class DataWindowTest : public WindowTest {
  protected:
    void startMaintenance(const std::string& language = "00") {
        app::Config config;
        config.modeLetter = app::kMaintenanceModeLetter;
        config.language = language;
        ASSERT_NO_FATAL_FAILURE(start(config));
    }
    // Replaces the box's text with `text` (UTF-8) key by key.
    static void type(QWidget* window, const char* box, const std::string& text) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Keys for ASCII; other characters as an input method would insert them.
        for (QChar ch : QString::fromUtf8(text)) {
            if (ch.unicode() < 128)
                QTest::keyClick(edit, ch.toLatin1());
            else
                edit->insert(QString(ch));
        }
    }
    static void click(QWidget* window, int command) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("Command(%1)").arg(command));
        ASSERT_NE(button, nullptr) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QString boxText(QWidget* window, const char* box) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
        return edit ? edit->text() : QStringLiteral("(no box)");
    }
    // The file's data records through `tsfrec-data dump`.
    std::string dump(const char* file) {
        std::ostringstream out, err;
        EXPECT_EQ(datacmd::run({"dump", file}, dir_.path(), out, err), 0) << err.str();
        return out.str();
    }
    // Saves a picture of the window when TSFREC_SCREENSHOTS names a folder.
    static void picture(QWidget* window, const std::string& name) {
        const QString folder = qEnvironmentVariable("TSFREC_SCREENSHOTS");
        if (!folder.isEmpty()) window->grab().save(folder + "/" + QString::fromStdString(name));
    }
};

}  // namespace windows_test
