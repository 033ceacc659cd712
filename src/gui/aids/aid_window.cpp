// Opening the windows of the menu "Ayuda", and making each.
#include "gui/aids/aid_window.h"

#include "gui/aids/about_window.h"
#include "gui/aids/help_page_window.h"
#include "gui/aids/q_code_window.h"

namespace aids_gui {

void AidWindow::open() {
    // The Load runs only when the window is not on screen, so a window already open keeps what the
    // operator did in it. A closed QWidget is hidden, so the next open loads it again.
    if (isHidden()) load();
    show();
    raise();
    activateWindow();
}

std::unique_ptr<AidWindow> makeAidWindow(aids::AidWindow which, app::Station& station,
                                         lang::MessageSink& messages) {
    // The three help pages share one window class and differ only in the page they are given. The
    // About and Q-code windows take the station and the message sink.
    switch (which) {
        case aids::AidWindow::Deletreo:
            return std::make_unique<HelpPageWindow>(aids::spellingPage());
        case aids::AidWindow::About:
            return std::make_unique<AboutWindow>(station, messages);
        case aids::AidWindow::CodigoQ:
            return std::make_unique<QCodeWindow>(station, messages);
        case aids::AidWindow::RST:
            return std::make_unique<HelpPageWindow>(aids::rstPage());
        case aids::AidWindow::Llamada:
            return std::make_unique<HelpPageWindow>(aids::callingPage());
    }
    // Reached only for a value outside the listed enumerators; the caller then gets null.
    return nullptr;
}

}  // namespace aids_gui
