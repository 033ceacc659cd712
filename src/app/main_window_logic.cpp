// The main window's start-up, serial line, band-plan display and menu commands.
#include "app/main_window_logic.h"

#include "app/digital_logbook.h"
#include "app/main_window_menus.h"
#include "lang/language_load.h"
#include "lang/messages.h"
#include "lang/window_controls.h"
#include "link/port_status.h"
#include "log/contact_log.h"
#include "menus/menu_pages.h"
#include "panel/band_plan_load.h"
#include "panel/mode_table.h"
#include "store/reference_load.h"
#include "text/fixed_field.h"

namespace app {

namespace {
namespace m = lang::messages::tsfrec;
}  // namespace

// Members are built in declaration order, so meters_ exists before controls_ and poller_ take it.
// The line, the poller and both panels get lambdas rather than values, so they read the station's
// port, its settings and its language when they are called, not when this object is built.
MainWindowLogic::MainWindowLogic(Station& station, catlink::SerialPort& port,
                                 lang::MessageSink& messages, MainWindowHost& host,
                                 const text::Separators& separators)
    : station_(station),
      line_(port, {[this] { return station_.config().port; },
                   [this] { return station_.portSettings(); }}),
      messages_(messages),
      host_(host),
      separators_(separators),
      frequency_(station.radio(), *this, separators),
      controls_(station.radio(), *this, meters_, separators),
      poller_(*this, meters_, [this] { return OpenRS232(); }),
      memories_(
          station.memories(), station.radio(), frequency_, controls_,
          [this](const std::string& window, lang::MessageNumber number) {
              // Numbered messages of the memory panel are shown under the window name it passes,
              // in whatever language is current when the message is raised.
              lang::mostrarMensaje(station_.languages(), messages_, station_.languageCode(), window,
                                   number);
          },
          separators),
      menuSets_(
          station.menuFile(), station.currentMenuSet(), *this,
          [this](const std::string& window, lang::MessageNumber number,
                 const std::vector<std::string>& values) {
              lang::mostrarMensaje(station_.languages(), messages_, station_.languageCode(), window,
                                   number, values);
          },
          [this] { return station_.languageCode(); }) {
    // Set after construction because the lambda calls wordListLength, which reads the cache
    // members declared after menuSets_.
    menuSets_.setWordListLength(
        [this](const menus::MenuItem& item) { return wordListLength(item); });
}

void MainWindowLogic::load(const std::vector<std::string>& made) {
    // A failure while loading ends the program after its message: it never runs half-built.
    loading_ = true;
    // Read before the steps, so statusText can report refused values as soon as start-up ends.
    settings_ = readSettings(station_.dataDir());
    // Passed by value so loadSteps can append the menu file to its own copy of the list.
    loadSteps(made);
    loading_ = false;
}

// Each step that can fail is followed by a check of ended_, because fail() sets it while loading_
// is true; returning early keeps later commands off the line.
void MainWindowLogic::loadSteps(std::vector<std::string> made) {
    sIndicativo_ = std::string(text::trimRight(station_.config().callSign));
    // In maintenance mode hidden_ stays empty and every control is shown.
    if (!station_.maintenanceMode()) DesactivarControlesProduccion();

    // Menu set 1: the first commands on the line; the port opens on this first send.
    auto started = menuSets_.Iniciar();
    // An error result ends the program through fail(), since loading_ is still true.
    if (!started) {
        fail(started.error());
        return;
    }
    // Iniciar can succeed and still leave the program ended: its first send opens the port, and an
    // OpenRS232 failure sets ended_ without returning an error.
    if (ended_) return;
    if (*started == menus::MenuFileStart::Created) made.emplace_back("Menus.DAT");
    if (!made.empty()) {
        std::string names;
        // Names are joined by single spaces, e.g. {"A.DAT", "Menus.DAT"} gives "A.DAT Menus.DAT".
        for (const std::string& name : made) names += (names.empty() ? "" : " ") + name;
        addStatus(m::kFilesMade, {names});
    }
    // What start-up mended in the menu file is said too.
    if (*started == menus::MenuFileStart::Replaced) addStatus(m::kMenuFileReplaced);
    if (*started == menus::MenuFileStart::FactorySetRestored) addStatus(m::kMenuSetRestored);
    for (const std::string& file : station_.partialRecordsDropped())
        addStatus(m::kPartialRecordDropped, {file});

    // The bar runs from 1 to the segment count and starts at 1; an empty plan still gives the
    // range 1..1.
    bandBar_ = {1, std::max(1, station_.bandPlan().segmentCount()), 1, true};
    // The start commands go out in this order: receive, then AF gain 90, then the frequency, then
    // power 50.
    controls_.rxTx();
    // Fills the band rows and the radio's segment bounds for position 1 before okFrecClick runs.
    MostrarFrecuencias();
    // MostrarFrecuencias may have failed and ended the program.
    if (ended_) return;
    controls_.afGainBarChange(90);
    frequency_.okFrecClick();
    controls_.potenciaBarChange(50);
    // "Confirmar" starts disabled, and the panel opens on the first bank from 001 on.
    report(memories_.Iniciar());
    if (ended_) return;
    // Mode 2 is the last command sent during start-up.
    controls_.modeClick(2);
    if (ended_) return;
    // Set only after every start-up command has gone out.
    station_.radio().ready = true;
    // Runs while loading_ is still true, so a translation failure ends the program too.
    Traducir();
}

// When the message is missing, the error's own text is shown, so a status entry is never silently
// empty.
std::string MainWindowLogic::messageText(lang::MessageNumber number) const {
    auto text = station_.languages().message(station_.languageCode(), kWindow, number);
    return text ? *text : text.error().text();
}

// Pieces come in this order: status_, then the refused settings, then the logbook. Empty pieces
// are skipped and the rest are joined by two spaces.
std::string MainWindowLogic::statusText() const {
    std::string status = status_;
    auto say = [&status](const std::string& text) {
        if (!text.empty()) status += (status.empty() ? "" : "  ") + text;
    };
    // The log's settings that were refused, each with the default used instead.
    const std::pair<const std::string*, lang::MessageNumber> refused[] = {
        {&settings_.homeRefused, lang::messages::indicativos::kHomeRefused},
        {&settings_.logTimeRefused, lang::messages::indicativos::kLogTimeRefused}};
    for (auto [value, number] : refused) {
        // An empty value means the setting was accepted. In normal mode none of these are
        // reported.
        if (value->empty() || !station_.maintenanceMode()) continue;
        // The refused value fills the message's single place.
        const std::string values[] = {*value};
        auto text = station_.languages().message(station_.languageCode(), lang::window::INDICATIVOS,
                                                 number);
        // A message missing from the language table adds nothing.
        if (text) say(lang::fillPlaces(*text, values));
    }
    // The logbook is given the current steady-clock time to build its text.
    if (digitalLogbook_) say(digitalLogbook_->statusText(std::chrono::steady_clock::now()));
    return status;
}

void MainWindowLogic::addStatus(lang::MessageNumber number,
                                const std::vector<std::string>& values) {
    const std::string text = lang::fillPlaces(messageText(number), values);
    // Appends with two spaces, e.g. "A" then "B" gives "A  B".
    status_ = status_.empty() ? text : status_ + "  " + text;
}

// Results are cached per page. The whole cache is dropped when the language code differs from the
// one it was built for.
std::optional<int> MainWindowLogic::wordListLength(const menus::MenuItem& item) {
    if (wordListsLanguage_ != station_.languageCode()) {
        wordLists_.clear();
        wordListsLanguage_ = station_.languageCode();
    }
    auto page = wordLists_.find(item.page);
    if (page == wordLists_.end()) {
        const lang::WindowControls* window = lang::findWindowControls(item.page);
        // Returns nullopt when the page has no window controls, when translation fails, or when
        // the control has no list.
        if (!window) return std::nullopt;
        auto texts = lang::traducir(station_.languages(), station_.languageCode(), *window);
        if (!texts) return std::nullopt;
        std::map<std::string, int, std::less<>> lengths;
        // Each list's length is the number of translated texts it holds.
        for (const auto& [name, items] : texts->lists)
            lengths[name] = static_cast<int>(items.size());
        // emplace returns the new entry, so the lookup below uses it directly.
        page = wordLists_.emplace(std::string(item.page), std::move(lengths)).first;
    }
    const auto list = page->second.find(item.control);
    if (list == page->second.end()) return std::nullopt;
    return list->second;
}

void MainWindowLogic::DesactivarControlesProduccion() {
    // Cleared first, so calling this again does not duplicate names.
    hidden_.clear();
    // The menu items and submenus of maintenance mode, from the menus' table.
    auto hideFrom = [this](const Menu& menu, auto& self) -> void {
        if (menu.maintenanceOnly) hidden_.emplace_back(menu.name);
        for (const MenuEntry& entry : menu.entries)
            if (entry.maintenanceOnly) hidden_.emplace_back(entry.name);
        if (menu.submenu) self(*menu.submenu, self);
    };
    for (const Menu& menu : mainWindowMenus()) hideFrom(menu, hideFrom);
    // The window's own controls of maintenance mode.
    for (const char* name : {"Shape1", "Shape2", "Label(5)", "Label(11)", "Label(20)", "Label4",
                             "Label21", "Label23", "CodigoIndicativo", "Command(1)", "Command5",
                             "Command6", "Command19", "SWR", "COMP", "ALC"}) {
        hidden_.emplace_back(name);
    }
}

void MainWindowLogic::Traducir() {
    const lang::WindowControls* window = lang::findWindowControls("TSFREC");
    // With no control table for the window, texts_ keeps its previous content and nothing is
    // reported.
    if (!window) return;
    auto texts = lang::traducir(station_.languages(), station_.languageCode(), *window);
    if (!texts) {
        fail(texts.error());
        return;
    }
    texts_ = std::move(*texts);
}

// Rows are built for the bar's position, and the radio's segment bounds come from the current row.
// On failure, the rows and bounds are left unchanged.
void MainWindowLogic::MostrarFrecuencias() {
    auto rows =
        station_.bandPlan().rows(bandBar_.position, station_.languageCode(), separators_.decimal);
    if (!rows) {
        fail(rows.error());
        return;
    }
    bandRows_ = std::move(*rows);
    station_.radio().segmentStart = bandRows_.current.start;
    station_.radio().segmentEnd = bandRows_.current.end;
}

void MainWindowLogic::bandBarChange(int position) {
    // Clamped to the bar's range, e.g. maximum 12 and position 15 give 12.
    bandBar_.position = std::clamp(position, bandBar_.minimum, bandBar_.maximum);
    MostrarFrecuencias();
}

void MainWindowLogic::frecuenciaManualValidate(const std::string& typed) {
    auto entry = frequency_.frecuenciaManualValidate(typed, station_.bandPlan());
    using Error = panel::FrequencySelection::ManualEntry::Error;
    // An empty box is ignored without a message; any other error shows kBadFrequency.
    if (entry.error == Error::Empty) return;
    if (entry.error != Error::None) {
        message(m::kBadFrequency);
        return;
    }
    // The display moves only when the entry yields a bar position.
    if (entry.bandBarPosition) {
        // The display follows the segment that is current already: it is the new middle row.
        bandBar_.position = std::clamp(*entry.bandBarPosition, bandBar_.minimum, bandBar_.maximum);
        MostrarFrecuencias();
    }
}

// ---- the serial line ----

void MainWindowLogic::send(const std::string& command) {
    // While a page holds the line, nothing of the main window goes out on it.
    if (openPage_ >= 0) return;
    // The command buffer is shared state: SendData writes whatever it holds.
    station_.commandBuffer = command;
    SendData();
}

void MainWindowLogic::SendData() {
    // A lost line takes nothing until it is back: the operator may be changing the
    // transceiver's knobs meanwhile.
    if (ended_ || !lineUp()) return;
    // The port is opened lazily; if opening fails, OpenRS232 has already ended the program.
    if (!line_.isOpen() && !OpenRS232()) return;
    // A failed write is reported only when it also marked the line lost.
    if (!line_.write(station_.commandBuffer) && line_.lost()) status_ = messageText(m::kLineLost);
}

bool MainWindowLogic::lineUp() {
    // A line already lost returns false quietly, so its message is not set again on every call.
    if (line_.lost()) return false;
    if (line_.up()) return true;
    // Reached when up() reports a failure on a line not yet marked lost.
    status_ = messageText(m::kLineLost);
    return false;
}

void MainWindowLogic::reconnect() {
    // The status line changes only when a retry succeeds.
    if (line_.retry()) status_ = messageText(m::kLineBack);
}

bool MainWindowLogic::OpenRS232() {
    if (ended_) return false;
    catlink::PortStatus opened = line_.open();
    if (opened.ok()) return true;
    messages_.showWarning(kWindow, catlink::openFailureText(opened));
    // ended_ is set before the host is told, so every later entry point returns at once.
    ended_ = true;
    host_.endProgram();
    return false;
}

void MainWindowLogic::activate() {
    // Ignored while a page holds the line, because the page owns the port until it closes.
    if (ended_ || openPage_ >= 0) return;
    station_.polling = true;
    // A lost line is tried again by the tick, which says when it is back.
    if (lineUp()) OpenRS232();
}

void MainWindowLogic::timerTick(const panel::LocalTime& now, std::optional<panel::LocalTime> utc) {
    if (ended_) return;
    if (utc) meters_.showUtcTime(*utc);
    // While the line is lost its device is tried about once a second; polling resumes when it
    // opens, and nothing else is sent on the program's own.
    if (!lineUp() && station_.polling) reconnect();
    // Polling continues only while it is enabled and the line is not lost.
    poller_.tick(now, station_.polling && !line_.lost());
}

bool MainWindowLogic::readInput() {
    if (ended_ || !lineUp() || !line_.isOpen()) return false;
    // The pending count is taken before the line is checked again.
    const bool waiting = line_.port().inputCount() > 0;
    if (!lineUp()) return false;  // reading found the device gone
    if (!waiting) return false;
    // readAll drains the port; the poller decides whether the meter changed.
    return poller_.onInput(line_.port().readAll());
}

// ---- buttons and menus ----

void MainWindowLogic::commandClick(int index) {
    // Indices 4 to 8 are the menu-set buttons; any index not listed does nothing.
    switch (index) {
        case 0:
            Salir();
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: {
            store::Status s = menuSets_.CommandClick(index);
            if (!s) fail(s.error());
            break;
        }
        case 2:
            report(memories_.GuardarMemoria());
            break;
        case 3:
            report(memories_.ConfirmarMemoria());
            break;
        case 9:
            controls_.rxTx();
            break;
        case 1:
            // Buscar: the log's search, where the log is open.
            if (station_.maintenanceMode()) host_.buscar(CodigoIndicativo);
            break;
        default:
            break;
    }
}

void MainWindowLogic::openMenuPage(int entry) {
    // Needs the port factory; a second open while a page holds the line is ignored.
    if (ended_ || openPage_ >= 0 || !pagePorts_) return;
    const auto pages = menus::menuPages();
    // Entries outside the page table are ignored, before anything is closed.
    if (entry < 0 || entry >= static_cast<int>(pages.size())) return;
    // The line goes to the page: this window's port closes, it is disabled, polling stops.
    line_.close();
    station_.polling = false;
    openPage_ = entry;

    Page& page = pages_[entry];
    // A page is built on its first open and reused afterwards, together with its own port from the
    // factory.
    if (!page.logic) {
        page.port = pagePorts_();
        menus::MenuPageContext context{
            station_.currentMenuSet(),
            [this]() -> lang::LanguageTable& { return station_.languages(); },
            [this] { return station_.languageCode(); },
            [this] { return station_.config().port; },
            [this] { return station_.portSettings(); },
            messages_,
            [this] { return messageText(m::kLineLost); },
            [this] { return messageText(m::kLineBack); }};
        // The cast picks the private MenuPageHost base, which is accessible inside a member.
        page.logic = std::make_unique<menus::MenuPage>(pages[static_cast<std::size_t>(entry)],
                                                       std::move(context), *page.port,
                                                       static_cast<menus::MenuPageHost&>(*this));
    }
    // Loads on the first open, and again after a failed load.
    if (!page.logic->loaded()) {
        if (store::Status s = page.logic->load(); !s) {
            messages_.showWarning(kWindow, s.error().text());
            page.logic->Salir();  // the line comes back at once
            return;
        }
    }
    page.logic->open();
    // open() can hand the line back through pageClosed, which resets openPage_ to -1; the window
    // is shown only if the page still holds the line.
    if (openPage_ == entry) host_.showMenuPage(entry);
}

menus::MenuPage* MainWindowLogic::menuPage(int entry) {
    auto found = pages_.find(entry);
    // nullptr for a page never opened.
    return found == pages_.end() ? nullptr : found->second.logic.get();
}

void MainWindowLogic::pageClosed() {
    // A second close is ignored, so polling and the host's enable run once per page.
    if (openPage_ < 0) return;
    openPage_ = -1;
    station_.polling = true;
    host_.menuPageClosed();
}

void MainWindowLogic::endProgram() {
    ended_ = true;
    host_.endProgram();
}

void MainWindowLogic::initMenuClick(int index) {
    if (index == 0) {
        // Indices other than 0 and 1 do nothing.
        report(memories_.InicializarMemorias());
    } else if (index == 1) {
        if (store::Status s = menuSets_.InicializarMenus(); !s) fail(s.error());
    }
}

void MainWindowLogic::leerBancoClick() {
    report(memories_.LeerBancoClick());
}
void MainWindowLogic::command8Click() {
    report(memories_.Command8Click());
}
void MainWindowLogic::bancoSiguienteClick() {
    report(memories_.BancoSiguienteClick());
}
void MainWindowLogic::bancoAnteriorClick() {
    report(memories_.BancoAnteriorClick());
}
void MainWindowLogic::memoriaAdelanteClick() {
    report(memories_.MemoriaAdelanteClick());
}
void MainWindowLogic::memoriaAtrasClick() {
    report(memories_.MemoriaAtrasClick());
}
void MainWindowLogic::memSeleccionClick(int index) {
    report(memories_.MemSeleccionClick(index));
}

void MainWindowLogic::initIndicativos() {
    store::Status s = store::KeyedFile::initialise(store::kIndicativos, station_.dataDir());
    // The file is reopened only after it was initialised; the first failure is reported.
    if (s) s = station_.reopenKeyedFile(store::kIndicativos);
    if (!s) fail(s.error());
}

void MainWindowLogic::initContactos() {
    // Initialises the keyed file, then its extras file, then reopens it, stopping at the first
    // failure.
    store::Status s = store::KeyedFile::initialise(store::kContactos, station_.dataDir());
    if (s)
        s = store::ExtrasFile::initialise(
            station_.dataDir() / std::string(stationlog::kContactExtras),
            std::string(stationlog::kContactExtras));
    if (s) s = station_.reopenKeyedFile(store::kContactos);
    if (!s) fail(s.error());
}

void MainWindowLogic::cargarIdiomas() {
    // Cleared so the word-list lengths are rebuilt from the new table.
    wordLists_.clear();
    store::Status s = lang::loadLanguageTable(station_.dataDir());
    if (s) s = station_.reloadLanguages();
    if (!s) fail(s.error());
}

void MainWindowLogic::cargarFrecuencias() {
    store::Status s = panel::loadBandPlan(station_.dataDir());
    if (s) s = station_.reloadBandPlan();
    if (!s) {
        fail(s.error());
        return;
    }
    // The display keeps its rows; the bar's range follows the new plan so that no position
    // names a record the new file does not have.
    bandBar_.maximum = std::max(1, station_.bandPlan().segmentCount());
    // E.g. a plan that shrinks from 20 to 8 segments moves position 15 to 8.
    bandBar_.position = std::min(bandBar_.position, bandBar_.maximum);
}

void MainWindowLogic::cargarReferencia(const store::KeyedFileSpec& spec) {
    if (!station_.keyedFile(spec)) return;  // maintenance mode only
    store::Status s = store::loadReferenceFile(spec, station_.dataDir());
    if (s) s = station_.reloadReferenceFile(spec);
    if (!s) fail(s.error());
}

void MainWindowLogic::mantenimientoReferencia(const store::KeyedFileSpec& spec) {
    // Opens the window only when the reference file is open.
    if (station_.keyedFile(spec)) host_.showReferenceWindow(spec);
}

void MainWindowLogic::rebuildTable(const store::KeyedFileSpec& spec) {
    store::KeyedFile* file = station_.keyedFile(spec);
    if (!file) return;
    // A missing file does nothing; a failed rebuild shows its error.
    if (store::Status s = file->rebuildTable(); !s) fail(s.error());
}

void MainWindowLogic::mantenimientoMenuClick(int index) {
    if (index == 0) host_.showConfigWindow();
}

void MainWindowLogic::ayudaMenuClick(int index) {
    // Index 0 shows the spelling alphabet, 1 shows About; other indices are ignored.
    if (index == 0) mostrarAyuda(aids::AidWindow::Deletreo);
    if (index == 1) mostrarAyuda(aids::AidWindow::About);
}

void MainWindowLogic::mostrarAyuda(aids::AidWindow which) {
    // Windows of maintenance mode are ignored in normal mode.
    if (aids::maintenanceOnly(which) && !station_.maintenanceMode()) return;
    host_.showAidWindow(which);
}

void MainWindowLogic::configSaved() {
    sIndicativo_ = station_.config().callSign;
    // Polling resumes after the configuration window.
    station_.polling = true;
}

void MainWindowLogic::controlPortProblem(lang::MessageNumber number,
                                         const std::vector<std::string>& values) {
    addStatus(number, values);
}

void MainWindowLogic::Salir() {
    // The port is closed before the program is told to end.
    line_.close();
    ended_ = true;
    host_.endProgram();
}

void MainWindowLogic::fail(const store::Error& error) {
    messages_.showWarning(kWindow, store::describeError(error));
    // Outside loading a failure is only a warning; during loading it ends the program, and only
    // once.
    if (loading_ && !ended_) {
        ended_ = true;
        host_.endProgram();
    }
}

void MainWindowLogic::report(const store::Status& status) {
    // A success status does nothing.
    if (!status) fail(status.error());
}

void MainWindowLogic::message(lang::MessageNumber number) {
    lang::mostrarMensaje(station_.languages(), messages_, station_.languageCode(), kWindow, number);
}

}  // namespace app
