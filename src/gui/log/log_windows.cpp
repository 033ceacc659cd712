// The log's windows together: the moves between them, the map, ADIF, the search.
#include "gui/log/log_windows.h"

#include <QDateTime>
#include <QFileDialog>
#include <QSaveFile>

#include "app/data_setup.h"
#include "gui/common/widgets.h"
#include "gui/geo/reference_windows.h"
#include "gui/map/map_window.h"
#include "lang/language_table.h"
#include "lang/window_names.h"
#include "log/adif.h"
#include "log/adif_messages.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace log_gui {

using common_gui::fromCp1252;

// ---- the log ----

LogWindows::LogWindows(geo::ReferenceData& data, lang::MessageSink& sink,
                       const text::Separators& separators, const app::Settings& settings,
                       std::function<stationlog::PanelTuning()> panel,
                       std::function<geo_gui::CitiesWindow*()> cities)
    : data_(data), sink_(sink), cities_(std::move(cities)), separators_(separators) {
    session_.home = settings.home;
    session_.logTime = settings.logTime;
    session_.panel = std::move(panel);
    // The day and month order comes from the system locale's short date format, by which of 'M'
    // and 'd' comes first. For example, "M/d/yy" has M at 0 and d at 2, which gives MonthFirst,
    // and "dd/MM/yyyy" gives DayFirst. A format without 'M' yields -1 and so also counts as
    // MonthFirst.
    session_.orden = QLocale().dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('M')) <
                             QLocale().dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('d'))
                         ? text::DayMonthOrder::MonthFirst
                         : text::DayMonthOrder::DayFirst;
    // The session is filled in from the settings before the station log is made with it, so the
    // log starts with the home station, the log time, the panel and the date order.
    log_ = std::make_unique<stationlog::StationLog>(data, sink, separators, session_);
    // The windows are built over the log's own logic members, so log_ must exist first. log_ is
    // declared before the windows, so it is destroyed after them.
    callSigns_ = std::make_unique<CallSignsWindow>(log_->callSigns);
    contacts_ = std::make_unique<ContactsWindow>(log_->contacts);
    // Each of the list's two moves first sets the log's state for the other window and then opens
    // that window. The list window hides itself before calling either one.
    list_ = std::make_unique<ContactListWindow>(
        log_->list,
        [this] {
            log_->listIrContactos();
            contacts_->open();
        },
        [this] {
            log_->listIrIndicativos();
            callSigns_->open();
        });
    // The call-sign and contact windows load now. The list loads on its first open instead,
    // through ContactListWindow::open.
    callSigns_->loadOnce();
    contacts_->loadOnce();
    // The call-sign window's Contactos command hands its station over to the contact window and
    // opens it.
    log_->callSigns.onIrContactos = [this] {
        log_->callSignsIrContactos();
        contacts_->open();
    };
    log_->callSigns.onAltaCiudad = [this] { altaCiudad(); };
    // The map opens on the station currently shown in the call-sign window. The map window itself
    // is made on first use by mapWindow().
    callSigns_->onMapa = [this] {
        const stationlog::CallSignsWindowLogic& l = log_->callSigns;
        mapWindow().open(map::StationInWindow{l.Codigo, l.Locator, l.CodigoPais, l.CodigoRegion,
                                              l.CodigoProvincia, l.NombreCiudad});
    };
    list_->onMapa = [this] {
        const stationlog::ContactListLogic& l = log_->list;
        mapWindow().open(map::StationInWindow{l.CodigoIndicativo, l.Locator, l.CodigoPais,
                                              l.CodigoRegion, l.CodigoProvincia, l.NombreCiudad});
    };
}

// The map logic and window are made lazily on first use. mapLogic_ comes first because the window
// is built over it, and being declared first it is also destroyed last.
map_gui::MapWindow& LogWindows::mapWindow() {
    if (!map_) {
        mapLogic_ = std::make_unique<map::MapWindowLogic>(data_, sink_, separators_, session_.home,
                                                          app::shippedDataDir());
        map_ = std::make_unique<map_gui::MapWindow>(*mapLogic_);
    }
    return *map_;
}

// std::nullopt opens the map without placing any station.
void LogWindows::showMap() {
    mapWindow().open(std::nullopt);
}

LogWindows::~LogWindows() = default;

void LogWindows::altaCiudad() {
    // Nothing happens if no city-window factory was given or if it returns nullptr.
    geo_gui::CitiesWindow* window = cities_ ? cities_() : nullptr;
    if (!window) return;
    window->loadOnce();
    geo::CitiesWindowLogic& ciudades = window->logic();
    // onVuelta is replaced on every Alta. On return from the city window, ciudadesSalir decides
    // which log window opens again.
    ciudades.onVuelta = [this, &ciudades] { open(log_->ciudadesSalir(ciudades)); };
    log_->callSignsAltaCiudad(ciudades);
    // The call-sign window stays hidden while the city window is open; onVuelta brings back
    // whichever window the log names.
    callSigns_->hide();
    window->open();
}

void LogWindows::open(stationlog::LogWindow which) {
    switch (which) {
        case stationlog::LogWindow::CallSigns:
            callSigns_->open();
            break;
        case stationlog::LogWindow::Contacts:
            contacts_->open();
            break;
        case stationlog::LogWindow::List:
            list_->open();
            break;
        // Cities and None open no log window here.
        case stationlog::LogWindow::Cities:
        case stationlog::LogWindow::None:
            break;
    }
}

void LogWindows::buscar(const std::string& callSign) {
    // The call sign is stored in the session before Buscar runs, and Buscar's result chooses the
    // window to open.
    session_.codigoIndicativo = callSign;
    open(log_->Buscar());
}

void LogWindows::showCallSigns() {
    callSigns_->open();
}

void LogWindows::showContacts(const std::string& callSign) {
    session_.codigoIndicativo = callSign;
    contacts_->open();
}

void LogWindows::adifFailure(const std::string& file, const std::string& whyUtf8) {
    stationlog::adif::showFileFailure(data_.languages(), sink_, data_.languageCode(), file,
                                      whyUtf8);
}

stationlog::ContactLog* LogWindows::contactLog() {
    // Both CONTACTOS and INDICATIVOS must be open. The prefixes file is passed as a pointer and
    // may be absent. Each call builds a new ContactLog that replaces the previous one.
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    store::KeyedFile* indicativos = data_.keyedFile(store::kIndicativos);
    if (!contactos || !indicativos) return nullptr;
    contactLog_ = std::make_unique<stationlog::ContactLog>(
        *contactos, *indicativos, data_.contactExtras(), data_.keyedFile(store::kPrefijos));
    return contactLog_.get();
}

void LogWindows::exportAdif(QWidget* parent, const QString& chosen) {
    // With no file given, a save dialog asks for one. A cancelled dialog returns an empty name and
    // nothing is done.
    QString name = chosen.isEmpty() ? QFileDialog::getSaveFileName(parent, QStringLiteral("ADIF"),
                                                                   QStringLiteral("log.adi"),
                                                                   QStringLiteral("ADIF (*.adi)"))
                                    : chosen;
    if (name.isEmpty()) return;
    stationlog::ContactLog* log = contactLog();
    if (!log) return;
    // The export stamp is the current UTC time as yyyyMMdd HHmmss: the date and the time joined by
    // one space.
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss")).toStdString();
    // The file name is converted to Windows-1252 only so it can be reported in failure messages.
    const std::string file = common_gui::toCp1252(name);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed export
    // therefore leaves any earlier file untouched.
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly)) return adifFailure(file, out.errorString().toStdString());
    store::Status s =
        stationlog::adif::exportTo(*log, stamp, session_.logTime, [&out](std::string_view part) {
            return out.write(part.data(), static_cast<qint64>(part.size())) ==
                   static_cast<qint64>(part.size());
        });
    if (!s) {
        // cancelWriting discards the partial output before the failure is reported.
        out.cancelWriting();
        return adifFailure(file, s.error().text());
    }
    // A commit can still fail, for example on rename, and that failure is reported too.
    if (!out.commit()) adifFailure(file, out.errorString().toStdString());
}

void LogWindows::importAdif(QWidget* parent, const QString& chosen) {
    QString name = chosen.isEmpty()
                       ? QFileDialog::getOpenFileName(parent, QStringLiteral("ADIF"), QString(),
                                                      QStringLiteral("ADIF (*.adi *.adif);;* (*)"))
                       : chosen;
    if (name.isEmpty()) return;
    const std::string file = common_gui::toCp1252(name);
    stationlog::ContactLog* log = contactLog();
    if (!log) return;
    // A folder, a pipe, a device or a file over 1 GiB is refused before anything is read.
    auto report = stationlog::adif::importFile(std::filesystem::path(name.toStdString()), *log,
                                               session_.logTime);
    // A failed read reports the file and the reason; no report is shown and no window is
    // refreshed.
    if (!report) return adifFailure(file, report.error().text());
    stationlog::adif::showImportReport(data_.languages(), sink_, data_.languageCode(), *report);
    // Windows that show a station of the log see what came in.
    refreshShown();
}

void LogWindows::refreshShown(const std::string& homeCall, std::int32_t added) {
    // The call-sign window is redrawn only when it holds a call sign; a blank Codigo after
    // trimming skips it.
    if (callSigns_->isVisible() && !text::trim(log_->callSigns.Codigo).empty()) {
        log_->callSigns.Mostrar2();
        callSigns_->refresh();
    }
    if (list_->isVisible()) {
        log_->list.CargarListaContactos(log_->list.CodigoIndicativo);
        // The list turns to its last page only when a contact was added and the list shows the
        // station named by homeCall. With added at 0 the comparison never runs.
        if (added && text::trim(log_->list.CodigoIndicativo) == homeCall) log_->list.ultimaPagina();
        list_->refresh();
    }
    if (contacts_->isVisible()) {
        if (added) log_->contacts.mostrarAnadido(added, homeCall);
        contacts_->refresh();
    }
}

void LogWindows::hideAll() {
    callSigns_->hide();
    contacts_->hide();
    list_->hide();
    // The map window exists only after its first use.
    if (map_) map_->hide();
}

}  // namespace log_gui
