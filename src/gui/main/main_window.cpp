// The main window: hands the operator's actions to the logic and shows the logic's state.
#include "gui/main/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "app/main_window_menus.h"
#include "gui/common/widgets.h"
#include "gui/geo/reference_windows.h"
#include "gui/log/log_windows.h"
#include "gui/main/config_window.h"
#include "gui/main/qt_message_sink.h"
#include "gui/menus/menu_page_window.h"
#include "lang/messages.h"
#include "lang/window_names.h"
#include "store/keyed_files.h"

namespace main_gui {
namespace {

// Refreshes run up to every 10 ms while a reply is awaited. A label whose text has not changed is
// left untouched.
void showText(QLabel* label, const std::string& bytes) {
    const QString text = common_gui::fromCp1252(bytes);
    if (label->text() != text) label->setText(text);
}

void showBar(QScrollBar* bar, const panel::ScrollBar& state) {
    // Signals are blocked while the bar is set. Otherwise a new range or position would fire
    // valueChanged into the handlers as if the operator had moved the bar.
    const QSignalBlocker blocker(bar);
    if (bar->minimum() != state.minimum || bar->maximum() != state.maximum) {
        bar->setRange(state.minimum, state.maximum);
    }
    if (bar->value() != state.position) bar->setValue(state.position);
    if (bar->isEnabled() != state.enabled) bar->setEnabled(state.enabled);
}

void showChecked(QAbstractButton* button, bool checked) {
    // Blocked for the same reason as the bars: showing the logic's state must not look like the
    // operator's click.
    const QSignalBlocker blocker(button);
    if (button->isChecked() != checked) button->setChecked(checked);
}

void showEdit(QLineEdit* edit, const std::string& bytes) {
    const QString text = common_gui::fromCp1252(bytes);
    // A box that already shows this text is left alone, so the cursor of a box being typed in does
    // not jump.
    if (edit->text() == text) return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

// The arrays have the same size N, so every cell gets exactly one colour.
template <std::size_t N>
void showCells(const std::array<common_gui::ColourCell*, N>& cells,
               const std::array<panel::Rgb, N>& colours) {
    for (std::size_t i = 0; i < N; ++i) cells[i]->setColour(common_gui::toQColor(colours[i]));
}

panel::LocalTime localTime() {
    const QTime now = QTime::currentTime();
    return {now.hour(), now.minute(), now.second()};
}

// The UTC clock is read from the current UTC date-time, so it does not depend on the local zone.
panel::LocalTime utcTime() {
    const QTime now = QDateTime::currentDateTimeUtc().time();
    return {now.hour(), now.minute(), now.second()};
}

}  // namespace

// Passes the messages on and knows whether one is waiting for the operator: meanwhile the tick
// and the activation wait too, so that a line that keeps failing does not stack its boxes.
class MainWindow::ShownMessages final : public lang::MessageSink {
  public:
    explicit ShownMessages(lang::MessageSink& shown) : shown_(shown) {}
    // The count rises for as long as the warning stays open. A warning shown during another one
    // brings it to 2, and open() is false again only after both close.
    void showWarning(const std::string& title, const std::string& text) override {
        ++open_;
        shown_.showWarning(title, text);
        --open_;
    }
    bool open() const { return open_ > 0; }

  private:
    lang::MessageSink& shown_;
    int open_ = 0;
};

MainWindow::MainWindow(app::Station& station, catlink::SerialPort& port,
                       const text::Separators& separators, lang::MessageSink* messages,
                       QWidget* parent)
    : QMainWindow(parent), station_(station), separators_(separators) {
    setObjectName(QStringLiteral("TSFREC"));
    setWindowTitle(QStringLiteral("Programa de Control del Kenwood TS-870"));
    // When no sink is given, the window makes its own and owns it.
    if (!messages) {
        ownMessages_ = std::make_unique<QtMessageSink>(this);
        messages = ownMessages_.get();
    }
    // The logic is given the wrapper, not the sink itself. Its warnings therefore also mark a
    // message as open for the tick and the activation.
    messages_ = std::make_unique<ShownMessages>(*messages);
    logic_ = std::make_unique<app::MainWindowLogic>(station, port, *messages_, *this, separators);

    // The menus and panels are built before connectControls and connectMenus, which look their
    // widgets and actions up.
    buildMenus();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(8);
    layout->addWidget(buildDisplayStrip());

    auto* radio = new QHBoxLayout;
    radio->setSpacing(8);
    radio->addWidget(buildFrequencyPanel(), 11);
    radio->addWidget(buildControlsPanel(), 9);
    layout->addLayout(radio, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(8);
    lower->addWidget(buildMemoryPanel(), 11);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(buildMenuSetPanel());
    right->addWidget(buildCallSignBox());
    right->addStretch(1);
    // EXIT is index 0 of the Command array. Its click sets leaving_ before the logic runs Salir.
    command_[0] = new QPushButton(QStringLiteral("EXIT"));
    command_[0]->setObjectName(QStringLiteral("Command(0)"));
    command_[0]->setAutoDefault(false);
    command_[0]->setMinimumSize(110, 34);
    QFont exitFont = command_[0]->font();
    exitFont.setBold(true);
    command_[0]->setFont(exitFont);
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(command_[0]);
    right->addLayout(exitRow);
    lower->addLayout(right, 9);
    layout->addLayout(lower);
    setCentralWidget(central);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("StatusText"));
    // A long list of made files must not widen the window: the whole text is in the tip.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status_, 1);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Timer1 is not started here. It starts after the first activation.
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::tick);
    inputTimer_ = new QTimer(this);
    // The 10 ms timer reads the rig's replies only while the logic waits for one.
    inputTimer_->setInterval(10);
    connect(inputTimer_, &QTimer::timeout, this, &MainWindow::readMeter);

    connectControls();
    connectMenus();
    // The window is 1300 wide, with the height its layout asks for.
    resize(1300, sizeHint().height());
}

MainWindow::~MainWindow() = default;

void MainWindow::load(const std::vector<std::string>& made) {
    // The texts and the hidden controls are applied once, after the logic has loaded, and then the
    // whole state is shown.
    logic_->load(made);
    applyTexts();
    applyHidden();
    refresh();
}

template <typename Action>
void MainWindow::act(Action action) {
    // Every action of the operator comes through here. After the end it is dropped, and otherwise
    // the window shows the state the action left.
    if (logic_->ended()) return;
    action();
    refresh();
}

void MainWindow::connectControls() {
    app::MainWindowLogic& l = *logic_;
    panel::FrequencySelection& f = l.frequency();
    panel::OperatingControls& c = l.controls();
    // Only the operator's own moves and clicks arrive here: refreshing blocks the signals.
    auto onMove = [this](QScrollBar* bar, auto handler) {
        connect(bar, &QScrollBar::valueChanged, this,
                [this, handler](int position) { act([&] { handler(position); }); });
    };
    auto onClick = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler](bool checked) { act([&] { handler(checked); }); });
    };

    onMove(bandBar_, [&l](int p) { l.bandBarChange(p); });
    onMove(frecbar_, [&f](int p) { f.frecbarChange(p); });
    connect(frecIncr_, &QComboBox::activated, this,
            [this, &f](int step) { act([&] { f.frecIncrClick(step); }); });
    onClick(okFrec_, [&f](bool) { f.okFrecClick(); });
    onClick(command5_, [&f](bool) { f.command5Click(); });
    onClick(command6_, [&f](bool) { f.command6Click(); });
    onClick(command19_, [&f](bool) { f.command19Click(); });
    // The typed frequency is validated whenever the box loses the focus, changed or not, and
    // when the operator presses Enter in it.
    connect(frecuenciaManual_, &QLineEdit::returnPressed, this,
            &MainWindow::validateFrecuenciaManual);
    frecuenciaManual_->installEventFilter(this);
    onMove(ritBar_, [&f](int p) { f.ritBarChange(p); });
    onClick(fine_, [&f](bool checked) { f.fineClick(checked); });
    onClick(clear_, [&f](bool) { f.clearClick(); });

    // Only modes 1 to 9 are connected. A mode with no button is skipped.
    for (int mode = 1; mode <= 9; ++mode) {
        if (mode_[mode]) onClick(mode_[mode], [&c, mode](bool) { c.modeClick(mode); });
    }
    onMove(filterBar_, [&c](int p) { c.filterBarChange(p); });
    onMove(fiOffsetBar_, [&c](int p) { c.fiOffsetBarChange(p); });
    onMove(afGainBar_, [&c](int p) { c.afGainBarChange(p); });
    onMove(silenBar_, [&c](int p) { c.silenBarChange(p); });
    onMove(porGainBar_, [&c](int p) { c.porGainBarChange(p); });
    onMove(micGainBar_, [&c](int p) { c.micGainBarChange(p); });
    onMove(noiseBBar_, [&c](int p) { c.noiseBBarChange(p); });
    onClick(noiseBC_, [&c](bool checked) { c.noiseBCClick(checked); });
    onMove(potenciaBar_, [&c](int p) { c.potenciaBarChange(p); });
    onClick(autoNotch_, [&c](bool) { c.autoNotchClick(); });
    onClick(beatCancel_, [&c](bool) { c.beatCancelClick(); });
    onClick(noiseReduction_, [&c](bool) { c.noiseReductionClick(); });

    // The button array Command: one handler that dispatches by index. "EXIT" is Salir, the
    // program's normal end.
    for (int index = 0; index <= 9; ++index) {
        onClick(command_[index], [this, &l, index](bool) {
            // leaving_ is set before commandClick. If the logic ends the program inside that call,
            // endProgram sees a normal end and exits with 0.
            if (index == 0) leaving_ = true;
            l.commandClick(index);
        });
    }

    // The call-sign box beside Buscar: the logic keeps what it holds.
    connect(findChild<QLineEdit*>(QStringLiteral("CodigoIndicativo")), &QLineEdit::textChanged,
            this, [&l](const QString& t) { l.CodigoIndicativo = common_gui::toCp1252(t); });

    // The memory panel: its boxes take what the operator types, its buttons run their handlers.
    memory::MemoryPanel& memories = l.memories();
    connect(memBanco_, &QLineEdit::textEdited, this,
            [&memories](const QString& t) { memories.setMemBanco(common_gui::toCp1252(t)); });
    connect(memBancoComentario_, &QLineEdit::textEdited, this, [&memories](const QString& t) {
        memories.setMemBancoComentario(common_gui::toCp1252(t));
    });
    connect(frecuenciaComentario_, &QLineEdit::textEdited, this, [&memories](const QString& t) {
        memories.setFrecuenciaComentario(common_gui::toCp1252(t));
    });
    onClick(leerBanco_, [&l](bool) { l.leerBancoClick(); });
    onClick(command8_, [&l](bool) { l.command8Click(); });
    onClick(bancoSiguiente_, [&l](bool) { l.bancoSiguienteClick(); });
    onClick(bancoAnterior_, [&l](bool) { l.bancoAnteriorClick(); });
    onClick(memoriaAdelante_, [&l](bool) { l.memoriaAdelanteClick(); });
    onClick(memoriaAtras_, [&l](bool) { l.memoriaAtrasClick(); });
    for (int i = 0; i < 5; ++i) {
        onClick(memSeleccion_[i], [&l, i](bool) { l.memSeleccionClick(i); });
    }

    // The menu-set boxes take what the operator types; the buttons read them.
    menus::MenuSetPanel& m = l.menuSets();
    connect(menuActivo_, &QLineEdit::textEdited, this,
            [&m](const QString& t) { m.setMenuActivo(common_gui::toCp1252(t)); });
    connect(menuNombre_, &QLineEdit::textEdited, this,
            [&m](const QString& t) { m.setMenuNombre(common_gui::toCp1252(t)); });
}

void MainWindow::connectMenus() {
    // A lambda cannot name itself, so it receives itself as self to follow the chain of submenus.
    auto connectAll = [this](const app::Menu& menu, auto& self) -> void {
        for (const app::MenuEntry& entry : menu.entries) {
            auto* action = findChild<QAction*>(QString::fromUtf8(entry.name));
            // Built from the same table: an item the build did not make is a fault of the code.
            Q_ASSERT(action);
            if (!action) continue;
            // The connection keeps a pointer to the table entry, not a copy.
            const app::MenuEntry* chosen = &entry;
            connect(action, &QAction::triggered, this,
                    [this, chosen] { act([this, chosen] { runMenu(*chosen); }); });
        }
        if (menu.submenu) self(*menu.submenu, self);
    };
    for (const app::Menu& menu : app::mainWindowMenus()) connectAll(menu, connectAll);
}

void MainWindow::runMenu(const app::MenuEntry& entry) {
    app::MainWindowLogic& l = *logic_;
    using C = app::MenuCommand;
    // Each command runs one call of the logic. Commands that take a file dereference entry.file,
    // so their entries must carry one.
    switch (entry.command) {
        case C::MenuPage:
            l.openMenuPage(entry.index);
            return;
        case C::InitFile:
            l.initMenuClick(entry.index);
            return;
        case C::InitIndicativos:
            l.initIndicativos();
            return;
        case C::InitContactos:
            l.initContactos();
            return;
        case C::CargarIdiomas:
            l.cargarIdiomas();
            return;
        case C::CargarFrecuencias:
            l.cargarFrecuencias();
            return;
        case C::CargarReferencia:
            l.cargarReferencia(*entry.file);
            return;
        case C::Configuracion:
            l.mantenimientoMenuClick(0);
            return;
        case C::Referencia:
            l.mantenimientoReferencia(*entry.file);
            return;
        case C::TablaAcceso:
            l.rebuildTable(*entry.file);
            return;
        case C::Ayuda:
            l.ayudaMenuClick(entry.index);
            return;
        case C::AyudaVentana:
            l.mostrarAyuda(entry.aid);
            return;
        // The station log's windows (nothing when the log is not open).
        case C::Indicativos:
            if (log_gui::LogWindows* log = logWindows()) log->showCallSigns();
            return;
        case C::Contactos:
            if (log_gui::LogWindows* log = logWindows()) log->showContacts(l.CodigoIndicativo);
            return;
        case C::Mapa:
            if (log_gui::LogWindows* log = logWindows()) log->showMap();
            return;
        case C::ExportarAdif:
            if (log_gui::LogWindows* log = logWindows()) log->exportAdif(this);
            return;
        case C::ImportarAdif:
            if (log_gui::LogWindows* log = logWindows()) log->importAdif(this);
            return;
    }
}

// ---- the network control port ----

int MainWindow::startControlPort(const net::ControlSetting& setting) {
    // The old server is dropped before anything else. A disabled or refused setting leaves no
    // server, and a new one can bind an address the old one held.
    controlServer_.reset();
    if (!setting.valid) {
        // An invalid setting is reported with the text as written, and nothing listens.
        logic_->controlPortProblem(lang::messages::tsfrec::kControlSettingRefused,
                                   {setting.written});
    } else if (setting.enabled) {
        // A client's change runs the panel's handlers: the window shows the new state.
        auto server = std::make_unique<net::QtControlServer>(logic_->rigControl(), [this] {
            if (!logic_->ended()) refresh();
        });
        const net::QtControlServer::Listening listening =
            server->listen(setting.address, setting.port);
        const std::string where = setting.address + ":" + std::to_string(setting.port);
        if (listening.ok) {
            controlServer_ = std::move(server);
        } else if (listening.taken) {
            logic_->controlPortProblem(lang::messages::tsfrec::kControlPortTaken, {where});
        } else {
            logic_->controlPortProblem(lang::messages::tsfrec::kControlPortFailed,
                                       {where, listening.reason});
        }
    }
    refreshStatus();
    // Returns the port the server listens on, or 0 when nothing listens.
    return controlServer_ ? controlServer_->port() : 0;
}

// ---- activation, the timer and the end ----

bool MainWindow::event(QEvent* event) {
    // Every activation of the window hands it to the logic, as long as no message is waiting.
    if (event->type() == QEvent::WindowActivate) activateLogic();
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus that moves to another control of this window validates; focus taken by another
    // window, a menu or the message box of a refused entry does not.
    if (watched == frecuenciaManual_ && event->type() == QEvent::FocusOut) {
        // Leaving for another window or a popup keeps the typed frequency unvalidated. Moving to
        // another control of this window validates it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !messages_->open()) {
            validateFrecuenciaManual();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::validateFrecuenciaManual() {
    // The text is read as CP1252 bytes before the action runs.
    const std::string typed = common_gui::toCp1252(frecuenciaManual_->text());
    act([&] { logic_->frecuenciaManualValidate(typed); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    activateWindow();
    raise();
    // Without a window manager no activation may come: the first one is asked for here.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call runs after the show has been processed. If a real activation came
            // first, it does nothing.
            if (!activatedOnce_) activateLogic();
        },
        Qt::QueuedConnection);
}

void MainWindow::activateLogic() {
    // While a message is open nothing runs, and activatedOnce_ stays false. A later activation or
    // the queued call can still start the logic.
    if (logic_->ended() || messages_->open()) return;
    activatedOnce_ = true;
    act([this] { logic_->activate(); });
    // The tick starts after the first activation and then runs until the end.
    if (!timer1_->isActive() && !logic_->ended()) timer1_->start();
}

void MainWindow::tick() {
    // The tick is skipped while a message waits. A line that keeps failing therefore shows one box
    // at a time.
    if (logic_->ended() || messages_->open()) return;
    logic_->timerTick(localTime(), utcTime());
    refreshDisplay();
    refreshStatus();  // the line lost or back
    // The fast reading starts only when the tick left a poll waiting for its reply.
    if (logic_->pollWaiting() && !inputTimer_->isActive()) inputTimer_->start();
}

void MainWindow::readMeter() {
    // The fast timer stops itself as soon as nothing is awaited or the program has ended.
    if (logic_->ended() || !logic_->pollWaiting()) {
        inputTimer_->stop();
        return;
    }
    if (logic_->readInput()) refreshDisplay();
    // The status bar is refreshed when a reading finds the line lost.
    if (logic_->lineLost()) refreshStatus();
    if (!logic_->pollWaiting()) inputTimer_->stop();
}

void MainWindow::salir() {
    if (logic_->ended()) return;
    // leaving_ is set before Salir, so an end that comes from this call counts as normal.
    leaving_ = true;
    logic_->Salir();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    salir();
    event->accept();
}

void MainWindow::endProgram() {
    // Salir ends the program normally; any other end is the port's failure.
    if (!leaving_) failed_ = true;
    timer1_->stop();
    inputTimer_->stop();
    if (configWindow_) configWindow_->hide();
    // All windows the main window made are hidden before the event loop is told to exit.
    for (auto& [entry, window] : pageWindows_) window->hide();
    for (auto& [spec, window] : referenceWindows_) window->hide();
    if (logWindows_) logWindows_->hideAll();
    hide();
    QCoreApplication::exit(failed_ ? 1 : 0);
}

void MainWindow::showConfigWindow() {
    // The configuration window is made once. Its saved signal runs configSaved through act, so the
    // main window shows the result.
    const bool first = !configWindow_;
    if (first) {
        configWindow_ = std::make_unique<ConfigWindow>(station_, *messages_);
        connect(configWindow_.get(), &ConfigWindow::saved, this,
                [this] { act([this] { logic_->configSaved(); }); });
    }
    configWindow_->showConfiguration();
    // It is centred over the main window only the first time, so later showings keep where the
    // operator put it.
    if (first) configWindow_->move(frameGeometry().center() - configWindow_->rect().center());
}

void MainWindow::showMenuPage(int entry) {
    menus::MenuPage* page = logic_->menuPage(entry);
    // A page number with no page does nothing and leaves the main window enabled.
    if (!page) return;
    // The main window takes no input while a page holds the line.
    setEnabled(false);
    // One window per page number, made on first use and then reused.
    auto& window = pageWindows_[entry];
    const bool first = !window;
    if (first) window = std::make_unique<menus_gui::MenuPageWindow>(*page);
    window->refresh();
    window->show();
    window->raise();
    window->activateWindow();
    if (first) window->move(frameGeometry().center() - window->rect().center());
}

void MainWindow::menuPageClosed() {
    setEnabled(true);
    activateWindow();
    // Active again, the window takes its line back (without a window manager no activation
    // may come, so it is run here).
    QMetaObject::invokeMethod(
        this, [this] { activateLogic(); }, Qt::QueuedConnection);
}

menus_gui::MenuPageWindow* MainWindow::menuPageWindow(int entry) const {
    auto found = pageWindows_.find(entry);
    return found == pageWindows_.end() ? nullptr : found->second.get();
}

geo_gui::ReferenceWindowBase* MainWindow::makeReferenceWindow(const store::KeyedFileSpec& spec) {
    // Keyed by the spec's address. A spec for which no window can be made keeps a null entry, and
    // each later call tries again.
    auto& window = referenceWindows_[&spec];
    if (!window) {
        window = geo_gui::makeReferenceWindow(spec, station_, *messages_, separators_);
        if (window) window->move(frameGeometry().center() - window->rect().center());
    }
    return window.get();
}

void MainWindow::showReferenceWindow(const store::KeyedFileSpec& spec) {
    if (geo_gui::ReferenceWindowBase* window = makeReferenceWindow(spec)) window->open();
}

log_gui::LogWindows* MainWindow::logWindows() {
    // Outside maintenance mode there are no log windows, and every log command does nothing.
    if (!station_.maintenanceMode()) return nullptr;
    if (!logWindows_) {
        logWindows_ = std::make_unique<log_gui::LogWindows>(
            station_, *messages_, separators_, logic_->settings(),
            [this] {
                // The tuning is read from the radio at each call, not when the log windows are
                // made.
                return stationlog::PanelTuning{station_.radio().tunedKHz, station_.radio().mode};
            },
            [this] {
                // The cities window comes from the same map as the other reference windows. The
                // log and the menu therefore share one window.
                return static_cast<geo_gui::CitiesWindow*>(makeReferenceWindow(store::kCiudades));
            });
    }
    return logWindows_.get();
}

geo_gui::ReferenceWindowBase* MainWindow::referenceWindow(const store::KeyedFileSpec& spec) const {
    auto it = referenceWindows_.find(&spec);
    return it == referenceWindows_.end() ? nullptr : it->second.get();
}

void MainWindow::buscar(const std::string& callSign) {
    if (log_gui::LogWindows* log = logWindows()) log->buscar(callSign);
}

void MainWindow::showAidWindow(aids::AidWindow which) {
    auto& window = aidWindows_[which];
    const bool first = !window;
    // An aid with no window leaves a null entry, which a later call tries again.
    if (first) window = aids_gui::makeAidWindow(which, station_, *messages_);
    if (!window) return;
    window->open();
    // It is centred only on its first opening.
    if (first) window->move(frameGeometry().center() - window->rect().center());
}

aids_gui::AidWindow* MainWindow::aidWindow(aids::AidWindow which) const {
    auto it = aidWindows_.find(which);
    return it == aidWindows_.end() ? nullptr : it->second.get();
}

// ---- showing the state ----

void MainWindow::refresh() {
    // Shows every part of the state after an action. The tick and the fast reading refresh only
    // the display and the status.
    refreshDisplay();
    refreshFrequency();
    refreshControls();
    refreshMemories();
    refreshMenuSets();
    refreshStatus();
}

void MainWindow::refreshStatus() {
    showText(status_, logic_->statusText());
    // The label ignores its width, so the whole status text is also set as the tip.
    status_->setToolTip(status_->text());
}

void MainWindow::refreshDisplay() {
    const panel::Meters& meters = logic_->meters();
    showText(horaLocal_, meters.clockText());
    showText(horaUtc_, meters.utcClockText());
    showText(medidorS_, meters.sMeterText());
    showCells(meter2_, meters.sMeterCells());
    showCells(meter3_, meters.powerCells());
    showText(potencia_, logic_->controls().potenciaText());
    showText(sIndicativo_, logic_->sIndicativo());
    const bool onAir = logic_->controls().onAirVisible();
    // isVisibleTo compares against this window, so the answer does not depend on whether the main
    // window itself is shown.
    if (onAir_->isVisibleTo(this) != onAir) onAir_->setVisible(onAir);
}

void MainWindow::refreshFrequency() {
    panel::FrequencySelection& f = logic_->frequency();
    const panel::BandPlanRows& rows = logic_->bandRows();
    // Twelve labels from a 3 by 4 table. For example, i = 5 reads row 1, column 1.
    for (int i = 0; i < 12; ++i) showText(sFrec_[i], rows.rows[i / 4][i % 4]);
    showBar(bandBar_, logic_->bandBar());
    showText(frec_, f.frecText());
    showBar(frecbar_, f.frecbar());
    if (frecIncr_->currentIndex() != f.stepPosition()) {
        // Blocked so that showing the step does not report a change as the operator's.
        const QSignalBlocker blocker(frecIncr_);
        frecIncr_->setCurrentIndex(f.stepPosition());
    }
    showBar(ritBar_, f.ritBar());
    showChecked(fine_, f.fine());
}

void MainWindow::refreshControls() {
    panel::OperatingControls& c = logic_->controls();
    const int selected = c.selectedMode();
    for (int mode = 1; mode <= 9; ++mode) {
        if (mode_[mode]) showChecked(mode_[mode], mode == selected);
    }
    showText(modo_, c.modoText());
    showBar(filterBar_, c.filterBar());
    showText(filter_, c.filterText());
    showBar(fiOffsetBar_, c.fiOffsetBar());
    showText(fiOffsetL_, c.fiOffsetText());
    showCells(meter1_, c.passband());
    showBar(afGainBar_, c.afGainBar());
    showText(afGain_, c.afGainText());
    showBar(silenBar_, c.silenBar());
    showText(silen_, c.silenText());
    showBar(porGainBar_, c.porGainBar());
    showText(porGain_, c.porGainText());
    showBar(micGainBar_, c.micGainBar());
    showText(micGain_, c.micGainText());
    showChecked(noiseBC_, c.noiseBlanker());
    showBar(noiseBBar_, c.noiseBBar());
    showText(noiseB_, c.noiseBText());
    showBar(potenciaBar_, c.potenciaBar());
    showText(potenciaValue_, c.potenciaText());

    using Dsp = panel::OperatingControls::Dsp;
    // The three DSP indicators are coloured in this order.
    const Dsp functions[] = {Dsp::AutoNotch, Dsp::BeatCancel, Dsp::NoiseReduction};
    for (int i = 0; i < 3; ++i)
        dspDisplay_[i]->setColour(common_gui::toQColor(c.dspIndicator(functions[i])));

    const std::string_view caption = c.rxTxCaption();
    // The caption is taken as Latin-1 bytes.
    const QString rxTx = QString::fromLatin1(caption.data(), static_cast<int>(caption.size()));
    if (rxTx_->text() != rxTx) rxTx_->setText(rxTx);
    // The style sheet is rebuilt only when the colour changes. rxTxShown_ remembers the last
    // colour set.
    if (c.rxTxColour() != rxTxShown_) {
        rxTxShown_ = c.rxTxColour();
        rxTx_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                            "border: 2px outset #808080; border-radius: 4px; }"
                                            "QPushButton:pressed { border-style: inset; }")
                                 .arg(common_gui::toQColor(rxTxShown_).name()));
    }
}

void MainWindow::refreshMemories() {
    memory::MemoryPanel& m = logic_->memories();
    showEdit(memBanco_, m.memBanco());
    showEdit(memBancoComentario_, m.memBancoComentario());
    for (int i = 0; i < memory::MemoryPanel::kRows; ++i) {
        showText(memModo_[i], m.memModo(i));
        showText(memFrecuencia_[i], m.memFrecuencia(i));
        showText(memComentario_[i], m.memComentario(i));
    }
    showText(memoriaModo_, m.memoriaModo());
    showText(memoriaFrecuencia_, m.memoriaFrecuencia());
    showEdit(frecuenciaComentario_, m.frecuenciaComentario());
    // Command(2) and Command(3) follow what the memory panel allows, and are set only when that
    // changes.
    if (command_[2]->isEnabled() != m.guardarEnabled()) command_[2]->setEnabled(m.guardarEnabled());
    if (command_[3]->isEnabled() != m.confirmarEnabled()) {
        command_[3]->setEnabled(m.confirmarEnabled());
    }
    // Focus moves to the comment box only when the memory panel reports a request.
    if (m.takeFocusRequest()) frecuenciaComentario_->setFocus();
}

void MainWindow::refreshMenuSets() {
    showEdit(menuActivo_, logic_->menuSets().menuActivo());
    showEdit(menuNombre_, logic_->menuSets().menuNombre());
}

void MainWindow::applyTexts() {
    const lang::WindowTexts& texts = logic_->texts();
    common_gui::applyWindowTexts(*this, texts);
    // An empty frame text keeps the title the frame already has.
    if (!texts.modeFrame.empty()) {
        if (auto* frame = findChild<QGroupBox*>(QStringLiteral("Modos"))) {
            frame->setTitle(common_gui::fromCp1252(texts.modeFrame));
        }
    }
    // The menu arrays: M0 the top-level menus, M1 .. M5 the items of the five item arrays.
    const std::pair<const char*, const char*> arrays[] = {
        {"M0", "TS_MENU"},           {"M1", "Mantenimiento_Menus"}, {"M2", "InitMenu"},
        {"M3", "MantenimientoMenu"}, {"M4", "AyudaMenu"},           {"M5", "ADIF"}};
    for (const auto& [element, array] : arrays) {
        const auto found = texts.menus.find(element);
        if (found == texts.menus.end()) continue;
        for (const auto& [index, caption] : found->second) {
            // Each caption goes to the object named array(index). For example, M3 with index 2
            // names MantenimientoMenu(2): a menu of that name gets a title, otherwise an action
            // gets the text.
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
            if (auto* menu = findChild<QMenu*>(name)) {
                menu->setTitle(common_gui::fromCp1252(caption));
            } else if (auto* action = findChild<QAction*>(name)) {
                action->setText(common_gui::fromCp1252(caption));
            }
        }
    }
}

void MainWindow::applyHidden() {
    for (const std::string& name : logic_->hiddenControls()) {
        QObject* object = findChild<QObject*>(QString::fromStdString(name));
        // A menu is hidden through its menu action, which hides its entry in the menu bar or
        // parent menu. A name matching no object is skipped.
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            menu->menuAction()->setVisible(false);
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            widget->setVisible(false);
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            action->setVisible(false);
        }
    }
}

}  // namespace main_gui
