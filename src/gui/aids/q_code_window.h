// The Q-code window CODIGOQ: the box Codigo with the search button BuscarCodigoQ, and the six
// description labels, the first large for the main entry.
#pragma once

#include <array>

#include "aids/q_code_window_logic.h"
#include "gui/aids/aid_window.h"

class QLabel;
class QLineEdit;

namespace aids_gui {

class QCodeWindow final : public AidWindow {
    Q_OBJECT

  public:
    QCodeWindow(app::Station& station, lang::MessageSink& messages);
    aids::QCodeWindowLogic& logic() { return logic_; }

  protected:
    void load() override;

  private:
    void buscar();
    void refresh();

    aids::QCodeWindowLogic logic_;
    QLineEdit* codigo_ = nullptr;
    std::array<QLabel*, aids::QCodeWindowLogic::kLines> descripcion_{};
};

}  // namespace aids_gui
