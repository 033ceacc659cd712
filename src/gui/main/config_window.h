// The configuration window MENUCFG: language, the station's call sign and the serial port,
// shown from the configuration in memory and stored with "Guardar".
#pragma once

#include <QDialog>
#include <array>

#include "app/config_window_logic.h"
#include "lang/message_sink.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace main_gui {

class ConfigWindow final : public QDialog {
    Q_OBJECT

  public:
    // `station` and `messages` must outlive the window; `messages` shows a failed save.
    ConfigWindow(app::Station& station, lang::MessageSink& messages, QWidget* parent = nullptr);

    // MantenimientoGeneral: the window's Load the first time, then its boxes and lists from the
    // configuration in memory; shows the window without disabling the main window.
    void showConfiguration();

    app::ConfigWindowLogic& logic() { return logic_; }

  signals:
    // "Guardar" stored the configuration.
    void saved();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void guardar();
    void salir();
    void refresh();
    void applyTexts();

    app::Station& station_;
    lang::MessageSink& messages_;
    app::ConfigWindowLogic logic_;

    QComboBox* lengua_ = nullptr;
    QLineEdit* indicativo_ = nullptr;
    QComboBox* numero_ = nullptr;
    QComboBox* velocidad_ = nullptr;
    QComboBox* paridad_ = nullptr;
    QComboBox* conectar_ = nullptr;
    std::array<QLabel*, 2> dispositivo_{};
    QComboBox* datos_ = nullptr;
    QComboBox* parada_ = nullptr;
};

}  // namespace main_gui
