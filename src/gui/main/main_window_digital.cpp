// The main window's part in the contacts of digital-mode programs: the UDP receiver and the
// logbook under the setting DIGITAL, the held contacts' timer, the log windows and the status
// line.
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "gui/log/log_windows.h"
#include "gui/main/main_window.h"
#include "lang/messages.h"

namespace main_gui {

// Any running receiver and logbook are torn down first, so a new setting replaces the old one. The
// logic is handed a null logbook before the logbook is destroyed. The result is the port actually
// bound, or 0 when nothing listens.
int MainWindow::startDigitalListener(const net::DigitalSetting& setting) {
    digitalReceiver_.reset();
    logic_->setDigitalLogbook(nullptr);
    digitalLog_.reset();
    // Outside maintenance mode it returns here with no receiver, no logbook and no status refresh.
    if (!station_.maintenanceMode()) return 0;
    const net::ControlSetting& listen = setting.listen;
    if (!listen.valid) {
        // The status line's messages of the main window, as the control port's.
        logic_->controlPortProblem(lang::messages::tsfrec::kDigitalSettingRefused,
                                   {listen.written});
    } else if (listen.enabled) {
        // The logbook is made before the receiver because the receiver's callback reads
        // digitalLog_ on every datagram.
        digitalLog_ = std::make_unique<app::DigitalLogbook>(station_, station_.dataDir(),
                                                            logic_->settings().logTime);
        auto receiver = std::make_unique<net::QtDigitalReceiver>([this](std::string_view datagram) {
            digitalDone(digitalLog_->receive(datagram, std::chrono::steady_clock::now()));
        });
        const auto listening = receiver->listen(listen.address, listen.port, setting.multicast);
        const std::string where = listen.address + ":" + std::to_string(listen.port);
        if (listening.ok) {
            digitalReceiver_ = std::move(receiver);
        } else {
            // When the bind fails, the logbook is dropped as well. The logic then gets null below,
            // and no timer is created for it.
            digitalLog_.reset();
            if (listening.taken)
                logic_->controlPortProblem(lang::messages::tsfrec::kDigitalPortTaken, {where});
            else
                logic_->controlPortProblem(lang::messages::tsfrec::kDigitalPortFailed,
                                           {where, listening.reason});
        }
    }
    // The timer is made once and kept across later calls. Its handler tests digitalLog_ because a
    // later call may have reset the logbook.
    if (digitalLog_ && !digitalTimer_) {
        digitalTimer_ = new QTimer(this);
        digitalTimer_->setSingleShot(true);
        connect(digitalTimer_, &QTimer::timeout, this, [this] {
            if (digitalLog_) digitalDone(digitalLog_->expire(std::chrono::steady_clock::now()));
        });
    }
    logic_->setDigitalLogbook(digitalLog_.get());
    refreshStatus();
    return digitalReceiver_ ? digitalReceiver_->port() : 0;
}

void MainWindow::digitalDone(const app::DigitalLogbook::Outcome& outcome) {
    // Once the logic has ended, nothing is refreshed and no timer is started.
    if (logic_->ended()) return;
    // Only the last contact added in this outcome is passed to the log windows.
    if (logWindows_ && !outcome.added.empty())
        logWindows_->refreshShown(outcome.added.back().homeCall, outcome.added.back().record);
    if (outcome.statusChanged) refreshStatus();
    // With no pending deadline the single-shot timer is not restarted, so it stays idle until the
    // next datagram.
    if (auto deadline = digitalLog_->nextDeadline()) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            *deadline - std::chrono::steady_clock::now());
        // The cast truncates, and the added millisecond makes the timer fire after the deadline
        // rather than just before it. For example, 250.4 ms ahead gives 250 + 1 = 251 ms. A
        // deadline already 30 ms past gives -29, which is raised to 0, so the timer fires at once.
        digitalTimer_->start(std::max<std::chrono::milliseconds::rep>(wait.count() + 1, 0));
    }
}

}  // namespace main_gui
