// The main window TSFREC as plain logic: the start-up sequence, the serial line (OpenRS232,
// SendData and the S-meter poll), the band-plan display, the menu commands and Salir. The radio
// controls, meters, memory panel and menu-set panel are parts it owns; the Qt window shows their
// state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aids/help_pages.h"
#include "app/control_port_adapter.h"
#include "app/settings.h"
#include "app/station.h"
#include "lang/message_number.h"
#include "lang/message_sink.h"
#include "lang/translator.h"
#include "lang/window_names.h"
#include "link/serial_line.h"
#include "link/serial_port.h"
#include "memory/memory_panel.h"
#include "menus/menu_page.h"
#include "menus/menu_set_panel.h"
#include "net/rig_control.h"
#include "panel/band_plan_rows.h"
#include "panel/command_sender.h"
#include "panel/frequency_selection.h"
#include "panel/meters.h"
#include "panel/operating_controls.h"
#include "panel/s_meter_poller.h"
#include "panel/scroll_bar.h"

namespace app {

// What the logic needs of the program around it.
class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;
    // Ends the program at once: every window goes, the ports are released.
    virtual void endProgram() = 0;
    // Shows the configuration window (menu "Configuracion General").
    virtual void showConfigWindow() = 0;
    // A menu page holds the line: show its window, and disable the main window until
    // `menuPageClosed`.
    virtual void showMenuPage(int /*entry*/) {}
    // The page gave the line back: enable the main window again.
    virtual void menuPageClosed() {}
    // Shows the maintenance window of a reference file (menu "Mantenimiento": "Paises" ..
    // "Prefijos"), made on first use.
    virtual void showReferenceWindow(const store::KeyedFileSpec& /*spec*/) {}
    // Shows a window of the menu "Ayuda", made on first use; the main window stays usable.
    virtual void showAidWindow(aids::AidWindow /*which*/) {}
    // The station log's search for `callSign` (Buscar; maintenance mode, where the log is
    // open): the log resolves it and opens the window it finds.
    virtual void buscar(const std::string& /*callSign*/) {}
};

// Makes the serial-port object of a menu page (each page owns one, bound to the same port).
using PagePortFactory = std::function<std::unique_ptr<catlink::SerialPort>()>;

class DigitalLogbook;

class MainWindowLogic : public panel::CommandSender, private menus::MenuPageHost {
  public:
    static constexpr const char* kWindow = lang::window::TSFREC;
    // Its messages, and those of the status line, are in lang::messages::tsfrec.

    // Everything passed by reference must outlive the logic. `port` is the main window's own
    // serial-port object; `messages` shows numbered messages and failures.
    MainWindowLogic(Station& station, catlink::SerialPort& port, lang::MessageSink& messages,
                    MainWindowHost& host, const text::Separators& separators);

    // The start-up sequence after the files are open: hides the maintenance-only controls in
    // normal mode, sends menu set 1, sets the panel's first state with its commands ("RX;",
    // "AG090;", the first segment's "FA", "PC050;", "MD2;"), sets the ready flag and translates
    // the window. `made` lists the files start-up made, for the status line, which also says
    // what was mended in the menu file. A file that fails meanwhile ends the program after its
    // message, and nothing is sent after it. TSFREC.INI's settings are read first (settings()).
    void load(const std::vector<std::string>& made);

    // The call-sign box beside Buscar, as typed (Windows-1252).
    std::string CodigoIndicativo;

    // The Activate handler: the main window owns the line again and reopens its port.
    void activate();
    // The timer handler, once a second: the clock (and the UTC clock when given). While the
    // line is lost it tries the device again.
    void timerTick(const panel::LocalTime& now, std::optional<panel::LocalTime> utc = std::nullopt);
    // Reads what the port has received, for the S-meter poll; called often while a poll
    // waits. Returns whether the meter changed.
    bool readInput();
    bool pollWaiting() const { return poller_.waiting(); }

    // CommandSender: puts the command in the command buffer and runs SendData.
    void send(const std::string& command) override;
    // Writes the command buffer, opening the port first when it is closed. A port that fails
    // while open (the transceiver's end went away, the adapter was unplugged) is closed and the
    // line counts as lost: the status line says so, nothing is sent, and each tick tries the
    // same device again until it opens; then the status line says so and polling resumes.
    void SendData();
    bool lineLost() const { return line_.lost(); }
    // (Re)opens the port with the configured number and settings and discards its input. On
    // failure shows "COMM PORT not available" (device unavailable) or the failure's text and
    // ends the program. Returns whether the port is open.
    bool OpenRS232();

    // The Click handler of the button array Command(0..9).
    void commandClick(int index);
    // Click handlers of the memory panel's buttons (Command(2) and Command(3) go through
    // commandClick); a file failure is shown as a message.
    void leerBancoClick();
    void command8Click();
    void bancoSiguienteClick();
    void bancoAnteriorClick();
    void memoriaAdelanteClick();
    void memoriaAtrasClick();
    void memSeleccionClick(int index);

    // Change handler of BandBar: MostrarFrecuencias.
    void bandBarChange(int position);
    // Validate handler of FrecuenciaManual; shows a message when the text is not a frequency.
    void frecuenciaManualValidate(const std::string& typed);

    // Menu "Actualizacion_Menu": the opening procedure of page `entry` (0 .. 17). The main
    // window closes its port, is disabled, stops polling; the page loads if it is not loaded,
    // shows the current set and sends what changed, and holds the line until it closes. Needs
    // setPagePorts; does nothing while a page is open.
    void openMenuPage(int entry);
    // The pages' serial-port objects come from `factory`.
    void setPagePorts(PagePortFactory factory) { pagePorts_ = std::move(factory); }
    // Page `entry` once it has been opened; nullptr before.
    menus::MenuPage* menuPage(int entry);
    // The entry of the page that holds the line, or -1.
    int openPage() const { return openPage_; }

    // Menu commands.
    void initMenuClick(int index);  // 0 memory file (InicializarMemorias), 1 menu-set file
    void initIndicativos();
    void initContactos();
    void cargarIdiomas();
    void cargarFrecuencias();
    // "Cargar Paises" .. "Cargar Prefijos": the reference file from its column files, then its
    // access table, so that it is searched at once. A refusal names the column file and line.
    void cargarReferencia(const store::KeyedFileSpec& spec);
    // "Paises" .. "Prefijos" of the menu "Mantenimiento".
    void mantenimientoReferencia(const store::KeyedFileSpec& spec);
    void rebuildTable(const store::KeyedFileSpec& spec);
    void mantenimientoMenuClick(int index);  // 0: Configuracion General
    // Menu "Ayuda": AyudaMenu(0) the spelling alphabet, AyudaMenu(1) About.
    void ayudaMenuClick(int index);
    // CodigoQ_Ayuda, Sistema_RST, Ayuda_Llamada (and the two above): shows the window. The
    // windows of maintenance mode are not shown in normal mode, where their items are hidden.
    void mostrarAyuda(aids::AidWindow which);
    // Shutdown: the files are closed and the program ends.
    void Salir();

    // What the window shows.
    panel::FrequencySelection& frequency() { return frequency_; }
    panel::OperatingControls& controls() { return controls_; }
    const panel::Meters& meters() const { return meters_; }
    memory::MemoryPanel& memories() { return memories_; }
    menus::MenuSetPanel& menuSets() { return menuSets_; }
    const panel::BandPlanRows& bandRows() const { return bandRows_; }
    const panel::ScrollBar& bandBar() const { return bandBar_; }
    const lang::WindowTexts& texts() const { return texts_; }
    const std::string& sIndicativo() const { return sIndicativo_; }
    // The status line: what start-up and the line said, the settings of TSFREC.INI that were
    // refused (maintenance mode, where the log uses them), and what the digital-mode logbook
    // has to say (setDigitalLogbook).
    std::string statusText() const;
    // TSFREC.INI's settings as load() read them.
    const Settings& settings() const { return settings_; }
    // The logbook of the digital-mode programs while it listens; nullptr when none.
    void setDigitalLogbook(const DigitalLogbook* logbook) { digitalLogbook_ = logbook; }
    // Object names of the controls and menu items hidden in normal mode; empty in maintenance.
    const std::vector<std::string>& hiddenControls() const { return hidden_; }
    bool ended() const { return ended_; }
    Station& station() { return station_; }

    // The configuration window saved: the call sign label follows at once.
    void configSaved();

    // For the clients of the network control port: reads come from the state shown, changes
    // run the panel's own handlers through SendData.
    net::RigControl& rigControl() { return rigControl_; }
    // Says on the status line that the control port is not listening: message `number`
    // (kControlPortTaken, kControlSettingRefused or kControlPortFailed) with `values` in its
    // places.
    void controlPortProblem(lang::MessageNumber number, const std::vector<std::string>& values);

  private:
    friend class ControlPortAdapter;  // it runs the panel's handlers for the control port

    // MenuPageHost.
    void pageClosed() override;
    void endProgram() override;

    void loadSteps(std::vector<std::string> made);
    void MostrarFrecuencias();
    // False when the line is lost; a port found failed on its own is said on the status line.
    bool lineUp();
    void reconnect();
    std::string messageText(lang::MessageNumber number) const;
    void addStatus(lang::MessageNumber number, const std::vector<std::string>& values = {});
    std::optional<int> wordListLength(const menus::MenuItem& item);
    void DesactivarControlesProduccion();
    void Traducir();
    void fail(const store::Error& error);
    void report(const store::Status& status);
    void message(lang::MessageNumber number);

    Station& station_;
    catlink::SerialLine line_;
    lang::MessageSink& messages_;
    MainWindowHost& host_;
    text::Separators separators_;

    panel::Meters meters_;
    panel::FrequencySelection frequency_;
    panel::OperatingControls controls_;
    panel::SMeterPoller poller_;
    memory::MemoryPanel memories_;
    menus::MenuSetPanel menuSets_;

    panel::ScrollBar bandBar_{1, 1, 1, true};
    panel::BandPlanRows bandRows_;
    lang::WindowTexts texts_;
    std::string sIndicativo_;
    std::string status_;
    Settings settings_;
    const DigitalLogbook* digitalLogbook_ = nullptr;
    std::vector<std::string> hidden_;
    bool ended_ = false;
    bool loading_ = false;
    PagePortFactory pagePorts_;
    struct Page {
        std::unique_ptr<catlink::SerialPort> port;
        std::unique_ptr<menus::MenuPage> logic;
    };
    std::map<int, Page> pages_;
    int openPage_ = -1;
    // Lengths of the menu pages' word lists in the language of wordListsLanguage_: page ->
    // list name -> number of texts.
    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> wordLists_;
    std::string wordListsLanguage_;
    ControlPortAdapter rigControl_{*this};
};

}  // namespace app
