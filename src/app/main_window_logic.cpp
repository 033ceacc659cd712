// The main window's start-up, serial line, band-plan display and menu commands.
#include "app/main_window_logic.h"

#include "lang/language_load.h"
#include "lang/window_controls.h"
#include "link/port_status.h"
#include "panel/band_plan_load.h"
#include "store/reference_load.h"
#include "text/fixed_field.h"

namespace app {

MainWindowLogic::MainWindowLogic(Station& station, catlink::SerialPort& port,
                                 lang::MessageSink& messages, MainWindowHost& host,
                                 text::Separators separators)
    : station_(station),
      port_(port),
      messages_(messages),
      host_(host),
      separators_(separators),
      frequency_(station.radio(), *this, separators),
      controls_(station.radio(), *this, meters_, separators),
      poller_(*this, meters_, [this] { return OpenRS232(); }),
      menuSets_(
          station.menuFile(), station.currentMenuSet(), *this,
          [this](const std::string& window, const std::string& number) {
              lang::mostrarMensaje(station_.languages(), messages_, station_.languageCode(), window,
                                   number);
          },
          [this] { return station_.languageCode(); }) {}

const std::vector<std::string>& MainWindowLogic::pendingControls() {
    // Memory panel, call-sign search, menu pages, log windows and help windows: their work is
    // not in this program yet.
    static const std::vector<std::string> pending = [] {
        std::vector<std::string> names = {
            "Command(1)",       "Command(2)",         "Command(3)",
            "MemBanco",         "MemBancoComentario", "FrecuenciaComentario",
            "BancoSiguiente",   "BancoAnterior",      "Command8",
            "LeerBanco",        "MemoriaAdelante",    "MemoriaAtras",
            "CodigoIndicativo", "Man_Indicativos",    "Man_Contactos",
            "AyudaMenu(0)",     "AyudaMenu(1)",       "CodigoQ_Ayuda",
            "Sistema_RST",      "Ayuda_Llamada"};
        for (int i = 0; i < 18; ++i)
            names.push_back("Mantenimiento_Menus(" + std::to_string(i) + ")");
        for (int i = 0; i < 5; ++i) names.push_back("MemSeleccion(" + std::to_string(i) + ")");
        return names;
    }();
    return pending;
}

void MainWindowLogic::load(const std::vector<std::string>& made) {
    const std::string madeCaption = station_.languageCode() == "01" ? "Created:" : "Creado:";
    if (!made.empty()) {
        status_ = madeCaption;
        for (const std::string& name : made) status_ += " " + name;
    }
    sIndicativo_ = std::string(text::trimRight(station_.config().callSign));
    if (!station_.maintenanceMode()) DesactivarControlesProduccion();

    // Menu set 1: the first commands on the line; the port opens on this first send.
    auto started = menuSets_.Iniciar();
    if (!started) {
        fail(started.error());
        return;
    }
    if (*started == menus::MenuFileStart::Created) {
        status_ += status_.empty() ? madeCaption + " Menus.DAT" : " Menus.DAT";
    }
    if (ended_) return;

    bandBar_ = {1, std::max(1, station_.bandPlan().segmentCount()), 1, true};
    controls_.rxTx();
    MostrarFrecuencias();
    controls_.afGainBarChange(90);
    frequency_.okFrecClick();
    controls_.potenciaBarChange(50);
    controls_.modeClick(2);
    station_.radio().ready = true;
    Traducir();
}

void MainWindowLogic::DesactivarControlesProduccion() {
    hidden_ = {"Init_Indicativos",
               "Init_Contactos",
               "CargarIdiomas",
               "CargarPaises",
               "Cargar_Regiones",
               "Cargar_Provincias",
               "Cargar_Ciudades",
               "CargarFrecuencias",
               "Cargar_prefijos",
               "Man_Paises",
               "Man_Regiones",
               "Man_Provincias",
               "Man_Ciudades",
               "Man_Prefijos",
               "Man_Indicativos",
               "Man_Contactos",
               "Act_Tablas_acceso",
               "CodigoQ_Ayuda",
               "Sistema_RST",
               "Ayuda_Llamada",
               "Shape1",
               "Shape2",
               "Label(5)",
               "Label(11)",
               "Label(20)",
               "Label4",
               "Label21",
               "Label23",
               "CodigoIndicativo",
               "Command(1)",
               "Command5",
               "Command6",
               "Command19",
               "SWR",
               "COMP",
               "ALC"};
}

void MainWindowLogic::Traducir() {
    const lang::WindowControls* window = lang::findWindowControls("TSFREC");
    if (!window) return;
    auto texts = lang::traducir(station_.languages(), station_.languageCode(), *window);
    if (!texts) {
        fail(texts.error());
        return;
    }
    texts_ = std::move(*texts);
}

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
    bandBar_.position = std::clamp(position, bandBar_.minimum, bandBar_.maximum);
    MostrarFrecuencias();
}

void MainWindowLogic::frecuenciaManualValidate(const std::string& typed) {
    auto entry = frequency_.frecuenciaManualValidate(typed, station_.bandPlan());
    using Error = panel::FrequencySelection::ManualEntry::Error;
    if (entry.error != Error::None) {
        message("07");
        return;
    }
    if (entry.bandBarPosition) {
        // The display follows the segment that is current already: it is the new middle row.
        bandBar_.position = std::clamp(*entry.bandBarPosition, bandBar_.minimum, bandBar_.maximum);
        MostrarFrecuencias();
    }
}

// ---- the serial line ----

void MainWindowLogic::send(const std::string& command) {
    station_.commandBuffer = command;
    SendData();
}

void MainWindowLogic::SendData() {
    if (ended_) return;
    if (!port_.isOpen() && !OpenRS232()) return;
    port_.write(station_.commandBuffer);
}

bool MainWindowLogic::OpenRS232() {
    if (ended_) return false;
    port_.setPortNumber(station_.config().port);
    port_.setSettings(station_.portSettings());
    catlink::PortStatus opened = port_.open();
    if (opened.ok()) {
        port_.discardInput();
        return true;
    }
    std::string text = opened.errorNumber() == catlink::kDeviceUnavailable
                           ? std::string("COMM PORT not available")
                           : opened.text();
    messages_.showWarning(kWindow, text);
    ended_ = true;
    host_.endProgram();
    return false;
}

void MainWindowLogic::activate() {
    if (ended_) return;
    station_.polling = true;
    OpenRS232();
}

void MainWindowLogic::timerTick(const panel::LocalTime& now) {
    if (ended_) return;
    poller_.tick(now, station_.polling);
}

bool MainWindowLogic::readInput() {
    if (ended_ || !port_.isOpen() || port_.inputCount() == 0) return false;
    return poller_.onInput(port_.readAll());
}

// ---- buttons and menus ----

void MainWindowLogic::commandClick(int index) {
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
        case 9:
            controls_.rxTx();
            break;
        default:
            break;  // the call-sign search and the memory panel are not here yet
    }
}

void MainWindowLogic::initMenuClick(int index) {
    if (index == 0) {
        store::Status s = store::KeyedFile::initialise(store::kMemorias, station_.dataDir());
        if (s) s = station_.reopenMemories();
        if (!s) fail(s.error());
    } else if (index == 1) {
        if (store::Status s = menuSets_.InicializarMenus(); !s) fail(s.error());
    }
}

void MainWindowLogic::initIndicativos() {
    store::Status s = store::KeyedFile::initialise(store::kIndicativos, station_.dataDir());
    if (s) s = station_.reopenKeyedFile(store::kIndicativos);
    if (!s) fail(s.error());
}

void MainWindowLogic::initContactos() {
    store::Status s = store::KeyedFile::initialise(store::kContactos, station_.dataDir());
    if (s) s = station_.reopenKeyedFile(store::kContactos);
    if (!s) fail(s.error());
}

void MainWindowLogic::cargarIdiomas() {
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
    bandBar_.position = std::min(bandBar_.position, bandBar_.maximum);
}

void MainWindowLogic::cargarReferencia(const store::KeyedFileSpec& spec) {
    if (!station_.keyedFile(spec)) return;  // maintenance mode only
    store::Status s = store::loadReferenceFile(spec, station_.dataDir());
    if (s) s = station_.reloadReferenceFile(spec);
    if (!s) fail(s.error());
}

void MainWindowLogic::mantenimientoReferencia(const store::KeyedFileSpec& spec) {
    if (station_.keyedFile(spec)) host_.showReferenceWindow(spec);
}

void MainWindowLogic::rebuildTable(const store::KeyedFileSpec& spec) {
    store::KeyedFile* file = station_.keyedFile(spec);
    if (!file) return;
    if (store::Status s = file->rebuildTable(); !s) fail(s.error());
}

void MainWindowLogic::mantenimientoMenuClick(int index) {
    if (index == 0) host_.showConfigWindow();
}

void MainWindowLogic::configSaved() {
    sIndicativo_ = station_.config().callSign;
    station_.polling = true;
}

void MainWindowLogic::Salir() {
    if (port_.isOpen()) port_.close();
    ended_ = true;
    host_.endProgram();
}

void MainWindowLogic::fail(const store::Error& error) {
    messages_.showWarning(kWindow, error.text());
}

void MainWindowLogic::message(const char* number) {
    lang::mostrarMensaje(station_.languages(), messages_, station_.languageCode(), kWindow, number);
}

}  // namespace app
