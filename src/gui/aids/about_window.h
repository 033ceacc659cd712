// The About window: the program's icon and a banner at the top, then the five labels Label(0)
// to Label(4) in green on blue, translated from the language table each time it opens.
#pragma once

#include <array>

#include "aids/about_window_logic.h"
#include "gui/aids/aid_window.h"

class QLabel;
class QPainter;

namespace aids_gui {

// Draws the program's icon (a transceiver front: display, buttons, tuning knob) into `area`;
// the same drawing as the installed icon file.
void paintStationIcon(QPainter& painter, const QRectF& area);

class AboutWindow final : public AidWindow {
    Q_OBJECT

  public:
    AboutWindow(app::Station& station, lang::MessageSink& messages);
    aids::AboutWindowLogic& logic() { return logic_; }

  protected:
    void load() override;

  private:
    aids::AboutWindowLogic logic_;
    std::array<QLabel*, aids::AboutWindowLogic::kLabels> labels_{};
};

}  // namespace aids_gui
