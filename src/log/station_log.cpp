// The call-sign search and the moves between the log's windows.
#include "log/station_log.h"

#include "geo/cities_window_logic.h"
#include "geo/prefix_resolver.h"
#include "lang/language_table.h"
#include "lang/messages.h"
#include "lang/window_names.h"
#include "log/call_sign.h"
#include "log/contact_totals.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog {

StationLog::StationLog(geo::ReferenceData& data, lang::MessageSink& sink,
                       const text::Separators& separators, LogSession& session)
    : callSigns(data, sink, separators, session),
      contacts(data, sink, separators, session),
      list(data, sink, separators, session),
      data_(data),
      sink_(sink),
      session_(session) {
    // The call-sign window's Contactos button makes the move at once and records the window it
    // leaves in front, which the main window collects with takeRequest.
    callSigns.onIrContactos = [this] { request_ = callSignsIrContactos(); };
}

LogWindow StationLog::Buscar() {
    // The contact date and time change before any check, so even a search that finds no prefix
    // moves the date and time that Nuevo proposes.
    const LogMoment now = session_.now();
    session_.fechaContacto = now.date;
    session_.horaContacto = now.hhmm();
    // The box is put in capitals in the session itself, and `box` refers to it.
    session_.codigoIndicativo = text::upperAscii(session_.codigoIndicativo);
    const std::string& box = session_.codigoIndicativo;
    auto fail = [&](const store::Error& e) {
        sink_.showWarning(lang::window::TSFREC,
                          lang::errorText(data_.languages(), data_.languageCode(), e));
        return LogWindow::None;
    };
    store::KeyedFile* prefijos = data_.keyedFile(store::kPrefijos);
    store::KeyedFile* indicativos = data_.keyedFile(store::kIndicativos);
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    if (!prefijos || !indicativos || !contactos) return fail(store::notOpen("PREFIJOS.DAT"));

    // A portable call sign is looked up under its home call; its entity is the portable part's.
    auto parts = splitCallSign(box);
    // The entity is resolved from the whole call sign as typed, while the searches below use the
    // home call from splitCallSign; a read failure gives a warning, and a call sign that does not
    // split or a prefix that is not found gives the unknown-prefix message.
    auto status = resolveEntity(*prefijos, box);
    if (!status) return fail(status.error());
    if (!parts || *status != store::kFound) {
        lang::mostrarMensaje(data_.languages(), sink_, data_.languageCode(), lang::window::TSFREC,
                             lang::messages::tsfrec::kUnknownPrefix);
        return LogWindow::None;
    }
    const std::string& home = parts->home;
    const store::Record prefijo = prefijos->buffer();
    // Only a read failure stops the search here; whether the station is on file does not change
    // the window chosen.
    if (auto found = indicativos->search(store::composeKey(store::kIndicativos, {home})); !found)
        return fail(found.error());
    // The number of contacts chooses the window: 0 prepares the call-sign window with the prefix
    // record, 1 shows firstRecord in the contact window, 2 or more loads the list, and a list that
    // fails to load leaves no window.
    auto totals = contactTotals(*contactos, home);
    if (!totals) return fail(totals.error());
    if (totals->count == 0) {
        callSigns.prepararNuevo(home, prefijo);
        callSigns.shown();
        return LogWindow::CallSigns;
    }
    if (totals->count == 1) {
        contacts.mostrarRegistro(totals->firstRecord);
        contacts.shown();
        return LogWindow::Contacts;
    }
    if (!list.CargarListaContactos(home)) return LogWindow::None;
    list.shown();
    return LogWindow::List;
}

LogWindow StationLog::listIrContactos() {
    // The list is left before the contact window is prepared and shown.
    list.Salir();
    contacts.nuevo(list.CodigoIndicativo, session_.now());
    contacts.shown();
    return LogWindow::Contacts;
}

LogWindow StationLog::listIrIndicativos() {
    list.Salir();
    // Codigo is set before Leer, so Leer reads the list's station.
    callSigns.Codigo = list.CodigoIndicativo;
    callSigns.shown();
    callSigns.Leer();
    return LogWindow::CallSigns;
}

LogWindow StationLog::callSignsIrContactos() {
    callSigns.Salir();
    // The station shown; before any, the call sign of the main window's box.
    const std::string call =
        text::trim(callSigns.Codigo).empty() ? session_.codigoIndicativo : callSigns.Codigo;
    contacts.nuevo(call, session_.now());
    contacts.shown();
    return LogWindow::Contacts;
}

LogWindow StationLog::callSignsAltaCiudad(geo::CitiesWindowLogic& ciudades) {
    // The city window is prepared from the call-sign window's boxes before that window is left.
    callSigns.ALtaCiudad(ciudades);
    callSigns.Salir();
    return LogWindow::Cities;
}

LogWindow StationLog::ciudadesSalir(const geo::CitiesWindowLogic& ciudades) {
    callSigns.shown();
    callSigns.ciudadAnadida(ciudades);
    return LogWindow::CallSigns;
}

}  // namespace stationlog
