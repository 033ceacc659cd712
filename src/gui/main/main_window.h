// The main window TSFREC: the transceiver's front panel with its display strip, the band plan,
// frequency selection and operating controls, the memory and menu-set panels and the menu bar.
// It builds the widgets, hands the operator's actions to app::MainWindowLogic and shows its state.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/digital_logbook.h"
#include "app/main_window_logic.h"
#include "app/main_window_menus.h"
#include "app/settings.h"
#include "gui/aids/aid_window.h"
#include "gui/geo/reference_window_base.h"
#include "log/position.h"
#include "net/control_setting.h"
#include "net/qt_control_server.h"
#include "net/qt_digital_receiver.h"

namespace common_gui {
class ColourCell;
}
namespace log_gui {
class LogWindows;
}
namespace menus_gui {
class MenuPageWindow;
}

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace main_gui {

class ConfigWindow;

class MainWindow final : public QMainWindow, public app::MainWindowHost {
    Q_OBJECT

  public:
    static constexpr int kCells = panel::Meters::kCells;

    // `station` and `port` (the main window's own serial port) must outlive the window.
    // `messages` receives the numbered messages and failures; null: a message box of this
    // window. `separators` are the operator's, for numbers on screen.
    MainWindow(app::Station& station, catlink::SerialPort& port, const text::Separators& separators,
               lang::MessageSink* messages = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up: the logic's load, then its texts, the hidden controls and the panel's
    // first state. Call once, before the window is shown.
    void load(const std::vector<std::string>& made);

    app::MainWindowLogic& logic() { return *logic_; }
    // The configuration window, once it has been opened; null before.
    ConfigWindow* configWindow() const { return configWindow_.get(); }
    // The maintenance window of a reference file, once it has been opened; null before.
    geo_gui::ReferenceWindowBase* referenceWindow(const store::KeyedFileSpec& spec) const;
    // The same, made (not shown) when it is not there yet.
    geo_gui::ReferenceWindowBase* makeReferenceWindow(const store::KeyedFileSpec& spec);
    // The station log's windows, made at the first use (maintenance mode only).
    log_gui::LogWindows* logWindows();
    // True when the program ended other than through Salir (the port could not be opened).
    bool failed() const { return failed_; }

    // Opens the network control port as `setting` (by default the key RIGCTL of TSFREC.INI)
    // says (port 0: one the system chooses); a refused setting or a port that cannot be opened
    // is said on the status line, and the program runs on without it. Returns the port listened
    // on, 0 when none.
    int startControlPort(const net::ControlSetting& setting);
    int startControlPort() { return startControlPort(logic_->settings().control); }
    // The control port's server; null when it is not listening.
    net::QtControlServer* controlServer() const { return controlServer_.get(); }
    // In maintenance mode, listens for the contacts of digital-mode programs where `setting`
    // (by default the key DIGITAL of TSFREC.INI) says (main_window_digital.cpp); a refused
    // setting or a port that cannot be opened is said on the status line. Returns the port
    // listened on, 0 when none.
    int startDigitalListener(const net::DigitalSetting& setting);
    int startDigitalListener() { return startDigitalListener(logic_->settings().digital); }
    net::QtDigitalReceiver* digitalReceiver() const { return digitalReceiver_.get(); }

    // app::MainWindowHost.
    void endProgram() override;
    void showConfigWindow() override;
    void showMenuPage(int entry) override;
    void menuPageClosed() override;

    // The serial-port objects of the menu pages.
    void setPagePorts(app::PagePortFactory factory) { logic_->setPagePorts(std::move(factory)); }
    // The window of menu page `entry` once it has been opened; null before.
    menus_gui::MenuPageWindow* menuPageWindow(int entry) const;
    void showReferenceWindow(const store::KeyedFileSpec& spec) override;
    void showAidWindow(aids::AidWindow which) override;
    void buscar(const std::string& callSign) override;
    // The window of the menu "Ayuda", once it has been opened; null before.
    aids_gui::AidWindow* aidWindow(aids::AidWindow which) const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    class ShownMessages;

    // Building (main_window_build.cpp).
    void buildMenus();
    QWidget* buildDisplayStrip();
    QWidget* buildFrequencyPanel();
    QWidget* buildControlsPanel();
    QWidget* buildMemoryPanel();
    QWidget* buildMenuSetPanel();
    QWidget* buildCallSignBox();
    void connectControls();
    void connectMenus();
    // What a menu item of the table does.
    void runMenu(const app::MenuEntry& entry);

    // Runs one of the operator's actions on the logic, then shows the new state.
    template <typename Action>
    void act(Action action);
    void activateLogic();
    void validateFrecuenciaManual();
    void tick();
    void readMeter();

    // Showing the logic's state; signals are blocked, so nothing runs a handler again.
    void refresh();
    void refreshDisplay();
    void refreshFrequency();
    void refreshControls();
    void refreshMemories();
    void refreshMenuSets();
    void refreshStatus();
    void applyTexts();
    void applyHidden();
    void salir();
    // What a datagram or a held contact's time did: the log windows and the status line.
    void digitalDone(const app::DigitalLogbook::Outcome& outcome);

    app::Station& station_;
    std::unique_ptr<lang::MessageSink> ownMessages_;
    std::unique_ptr<ShownMessages> messages_;
    std::unique_ptr<app::MainWindowLogic> logic_;
    std::unique_ptr<net::QtControlServer> controlServer_;
    // The receiver hands its datagrams to the logbook: it goes first.
    std::unique_ptr<app::DigitalLogbook> digitalLog_;
    std::unique_ptr<net::QtDigitalReceiver> digitalReceiver_;
    QTimer* digitalTimer_ = nullptr;  // a held contact's time is up
    // A window of its own, not a child: its control names repeat the main window's.
    std::unique_ptr<ConfigWindow> configWindow_;
    std::map<int, std::unique_ptr<menus_gui::MenuPageWindow>> pageWindows_;
    text::Separators separators_;
    std::map<const store::KeyedFileSpec*, std::unique_ptr<geo_gui::ReferenceWindowBase>>
        referenceWindows_;
    std::map<aids::AidWindow, std::unique_ptr<aids_gui::AidWindow>> aidWindows_;
    // The station log, with the settings of TSFREC.INI (home station, the log's time).
    std::unique_ptr<log_gui::LogWindows> logWindows_;

    QTimer* timer1_ = nullptr;      // the once-a-second tick
    QTimer* inputTimer_ = nullptr;  // reads the S-meter reply while a poll waits
    bool activatedOnce_ = false;
    bool leaving_ = false;  // Salir is running: the end is no failure
    bool failed_ = false;

    // The display strip.
    QLabel* horaLocal_ = nullptr;
    QLabel* horaUtc_ = nullptr;
    QLabel* medidorS_ = nullptr;
    QLabel* potencia_ = nullptr;
    QLabel* sIndicativo_ = nullptr;
    QLabel* onAir_ = nullptr;
    std::array<common_gui::ColourCell*, kCells> meter2_{};
    std::array<common_gui::ColourCell*, kCells> meter3_{};

    // Band plan and frequency selection.
    std::array<QLabel*, 12> sFrec_{};
    QScrollBar* bandBar_ = nullptr;
    QLabel* frec_ = nullptr;
    QScrollBar* frecbar_ = nullptr;
    QComboBox* frecIncr_ = nullptr;
    QPushButton* okFrec_ = nullptr;
    QLineEdit* frecuenciaManual_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command19_ = nullptr;
    QScrollBar* ritBar_ = nullptr;
    QCheckBox* fine_ = nullptr;
    QPushButton* clear_ = nullptr;

    // Operating controls.
    std::array<QRadioButton*, 10> mode_{};  // by mode number; 0 and 8 have no button
    QLabel* modo_ = nullptr;
    QScrollBar* filterBar_ = nullptr;
    QLabel* filter_ = nullptr;
    QScrollBar* fiOffsetBar_ = nullptr;
    QLabel* fiOffsetL_ = nullptr;
    std::array<common_gui::ColourCell*, kCells> meter1_{};
    QScrollBar* afGainBar_ = nullptr;
    QLabel* afGain_ = nullptr;
    QScrollBar* silenBar_ = nullptr;
    QLabel* silen_ = nullptr;
    QScrollBar* porGainBar_ = nullptr;
    QLabel* porGain_ = nullptr;
    QScrollBar* micGainBar_ = nullptr;
    QLabel* micGain_ = nullptr;
    QCheckBox* noiseBC_ = nullptr;
    QScrollBar* noiseBBar_ = nullptr;
    QLabel* noiseB_ = nullptr;
    QScrollBar* potenciaBar_ = nullptr;
    QLabel* potenciaValue_ =
        nullptr;  // the power beside its bar (the display strip has `Potencia`)
    QPushButton* autoNotch_ = nullptr;
    QPushButton* beatCancel_ = nullptr;
    QPushButton* noiseReduction_ = nullptr;
    std::array<common_gui::ColourCell*, 3> dspDisplay_{};
    QPushButton* rxTx_ = nullptr;  // Command(9)
    panel::Rgb rxTxShown_{1, 2, 3};

    // The memory panel.
    QLineEdit* memBanco_ = nullptr;
    QLineEdit* memBancoComentario_ = nullptr;
    QPushButton* bancoSiguiente_ = nullptr;
    QPushButton* bancoAnterior_ = nullptr;
    QPushButton* leerBanco_ = nullptr;
    QPushButton* command8_ = nullptr;
    std::array<QLabel*, 5> memModo_{};
    std::array<QLabel*, 5> memFrecuencia_{};
    std::array<QLabel*, 5> memComentario_{};
    std::array<QPushButton*, 5> memSeleccion_{};
    QPushButton* memoriaAdelante_ = nullptr;
    QPushButton* memoriaAtras_ = nullptr;
    QLabel* memoriaModo_ = nullptr;
    QLabel* memoriaFrecuencia_ = nullptr;
    QLineEdit* frecuenciaComentario_ = nullptr;

    // Menu sets, call sign, exit.
    QLineEdit* menuActivo_ = nullptr;
    QLineEdit* menuNombre_ = nullptr;
    std::array<QPushButton*, 10> command_{};  // Command(0) .. Command(9)

    QLabel* status_ = nullptr;
};

}  // namespace main_gui
