// The call-sign search and the moves between the log's windows.
#include "log/station_log.h"

#include "lang/language_table.h"
#include "log/contact_totals.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog {

StationLog::StationLog(geo::ReferenceData& data, lang::MessageSink& sink,
                       text::Separators separators, LogSession& session)
    : callSigns(data, sink, separators, session),
      contacts(data, sink, separators, session),
      list(data, sink, separators, session),
      data_(data),
      sink_(sink),
      session_(session) {
    callSigns.onIrContactos = [this] { request_ = callSignsIrContactos(); };
}

LogWindow StationLog::Buscar(const panel::LocalTime& now) {
    session_.fechaContacto = session_.hoy;
    session_.horaContacto = text::zeroPadded(now.hours, 2) + text::zeroPadded(now.minutes, 2);
    const std::string& box = session_.codigoIndicativo;
    auto fail = [&](const store::Error& e) {
        sink_.showWarning("TSFREC     ", text::cp1252::fromUtf8Lossy(e.text()));
        return LogWindow::None;
    };
    store::KeyedFile* prefijos = data_.keyedFile(store::kPrefijos);
    store::KeyedFile* indicativos = data_.keyedFile(store::kIndicativos);
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    if (!prefijos || !indicativos || !contactos)
        return fail(store::notFound("PREFIJOS.DAT", "the station log is not open"));

    int status = 2;
    for (std::size_t n : {4, 3, 2}) {
        auto found = prefijos->search(prefijos->composeKey({std::string_view(box).substr(0, n)}));
        if (!found) return fail(found.error());
        status = *found;
        if (status == 1) break;
    }
    if (status != 1) {
        lang::mostrarMensaje(data_.languages(), sink_, data_.languageCode(), "TSFREC     ", "02");
        return LogWindow::None;
    }
    const store::Record prefijo = prefijos->buffer();
    if (auto found = indicativos->search(text::fixedWidth(box, 6)); !found)
        return fail(found.error());
    auto totals = contactTotals(*contactos, box);
    if (!totals) return fail(totals.error());
    if (totals->count == 0) {
        callSigns.prepararNuevo(box, prefijo);
        callSigns.shown();
        return LogWindow::CallSigns;
    }
    if (totals->count == 1) {
        contacts.mostrarRegistro(totals->firstRecord);
        contacts.shown();
        return LogWindow::Contacts;
    }
    if (!list.CargarListaContactos(box)) return LogWindow::None;
    list.shown();
    return LogWindow::List;
}

LogWindow StationLog::listIrContactos() {
    list.Salir();
    contacts.nuevo(session_.hoy);
    contacts.shown();
    return LogWindow::Contacts;
}

LogWindow StationLog::listIrIndicativos() {
    list.Salir();
    callSigns.Codigo = list.CodigoIndicativo;
    callSigns.shown();
    callSigns.Leer();
    return LogWindow::CallSigns;
}

LogWindow StationLog::callSignsIrContactos() {
    callSigns.Salir();
    contacts.nuevo(session_.hoy);
    contacts.shown();
    return LogWindow::Contacts;
}

}  // namespace stationlog
