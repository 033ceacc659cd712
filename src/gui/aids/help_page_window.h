// A help page on screen (spelling alphabet, RST scale, calling protocol): its lines one under
// the other, headings in blue, band lines each on a pale yellow band on white.
#pragma once

#include "gui/aids/aid_window.h"

namespace aids_gui {

class HelpPageWindow final : public AidWindow {
    Q_OBJECT

  public:
    explicit HelpPageWindow(const aids::HelpPage& page);
};

}  // namespace aids_gui
