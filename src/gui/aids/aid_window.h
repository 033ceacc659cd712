// What the five windows of the menu "Ayuda" share: they are shown without making the main
// window wait, have no buttons of their own and are closed with the window frame. Closing one
// ends its run; shown again it loads afresh (the About window is translated again).
#pragma once

#include <QWidget>
#include <memory>

#include "aids/help_pages.h"
#include "app/station.h"
#include "lang/message_sink.h"

namespace aids_gui {

class AidWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows the window, loading it first when it was not on screen, and brings it to the front.
    void open();

  protected:
    AidWindow() = default;
    // The window's Load: what it shows when it opens.
    virtual void load() {}
};

// The window of `which`. `station` and `messages` must outlive it.
std::unique_ptr<AidWindow> makeAidWindow(aids::AidWindow which, app::Station& station,
                                         lang::MessageSink& messages);

}  // namespace aids_gui
