// What the window tests share: a station made from nothing in a temporary folder, its serial
// line on a pseudo-terminal whose other end the test reads and answers, and the real main
// window on that line, with messages recorded instead of shown.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "app/data_setup.h"
#include "app/settings.h"
#include "app/station.h"
#include "gui/main/main_window.h"
#include "gui/menus/menu_page_window.h"
#include "link/qt_serial_port.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"

namespace windows_test {

using namespace std::chrono_literals;

// The transceiver's end of a pseudo-terminal, raw. The device end is held open as well, so
// that the line does not hang up while the program's port is closed.
class LineEnd {
  public:
    LineEnd() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        makeRaw(master_);
        device_ = ptsname(master_);
        keep_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY);
        makeRaw(keep_);
    }
    ~LineEnd() { hangUp(); }
    LineEnd(const LineEnd&) = delete;
    LineEnd& operator=(const LineEnd&) = delete;

    const std::string& device() const { return device_; }

    // Reads, while the windows' events run, until `wanted` has arrived or time is up; returns
    // everything read.
    std::string readUntil(const std::string& wanted, std::chrono::milliseconds timeout = 3000ms) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (got.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < until) {
            QApplication::processEvents();
            got += take(10);
        }
        return got;
    }
    // Everything that arrives within `wait`.
    std::string readFor(std::chrono::milliseconds wait) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            QApplication::processEvents();
            got += take(10);
        }
        return got;
    }
    void write(const std::string& text) { (void)!::write(master_, text.data(), text.size()); }
    // The transceiver's end goes away, as when it is switched off or its cable pulled: the
    // program's side of the line hangs up.
    void hangUp() {
        if (keep_ >= 0) ::close(keep_);
        if (master_ >= 0) ::close(master_);
        keep_ = master_ = -1;
    }

  private:
    static void makeRaw(int fd) {
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    std::string take(int waitMs) {
        std::string got;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) > 0) {
            char buffer[512];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    int master_ = -1;
    int keep_ = -1;
    std::string device_;
};

class RecordingSink : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

// How often `part` occurs in `text`.
inline int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size()) ++n;
    return n;
}

using testing_support::waitFor;

class WindowTest : public testing::Test {
  protected:
    // Opens the station (with `config` written first when given, else from nothing) on the
    // pseudo-terminal, or on `device` when given, and runs the main window's start-up.
    void start(std::optional<app::Config> config = std::nullopt,
               std::optional<std::string> device = std::nullopt) {
        if (config) {
            ASSERT_TRUE(app::writeConfig(dir_.path(), *config));
        }
        std::vector<std::string> made;
        auto station = app::Station::open(dir_.path(), app::shippedDataDir(), made);
        ASSERT_TRUE(station) << station.error().text();
        station_ = std::move(*station);
        const std::string line = device ? *device : line_.device();
        // TSFREC_COM1 names the line, as an operator's environment would.
        const catlink::DeviceLookup devices = app::portDevices(
            dir_.path(), [line](const std::string& name) -> std::optional<std::string> {
                if (name == "TSFREC_COM1") return line;
                return std::nullopt;
            });
        port_ = std::make_unique<catlink::QtSerialPort>(devices);
        window_ = std::make_unique<main_gui::MainWindow>(*station_, *port_,
                                                         text::Separators{",", "."}, &messages_);
        // The menu pages' ports open the same line.
        window_->setPagePorts([devices]() -> std::unique_ptr<catlink::SerialPort> {
            return std::make_unique<catlink::QtSerialPort>(devices);
        });
        window_->load(made);
    }

    template <typename T = QObject>
    T* find(const char* name) const {
        return window_->findChild<T*>(QString::fromUtf8(name));
    }
    QString labelText(const char* name) const {
        QLabel* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
    }
    QColor cellColour(const char* name) const {
        QObject* cell = find(name);
        return cell ? cell->property("colour").value<QColor>() : QColor();
    }

    testing_support::TempDir dir_;
    LineEnd line_;
    RecordingSink messages_;
    std::unique_ptr<app::Station> station_;
    std::unique_ptr<catlink::QtSerialPort> port_;
    std::unique_ptr<main_gui::MainWindow> window_;
};

}  // namespace windows_test
