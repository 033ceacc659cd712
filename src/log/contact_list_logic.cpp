// The contact list's fill and paging.
#include "log/contact_list_logic.h"

#include "lang/language_table.h"
#include "lang/window_controls.h"
#include "log/adif_modes.h"
#include "log/bands.h"
#include "log/contact_totals.h"
#include "log/place_names.h"
#include "log/position.h"
#include "log/station_position.h"
#include "panel/mode_table.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace stationlog {

ContactListLogic::ContactListLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                                   const text::Separators& separators, LogSession& session)
    : data_(data),
      sink_(sink),
      separators_{text::cp1252::fromUtf8Lossy(separators.grouping),
                  text::cp1252::fromUtf8Lossy(separators.decimal)},
      session_(session) {}

void ContactListLogic::load() {
    // Cleared on each load, so a window that was left with Salir shows again once its captions are
    // reloaded.
    hidden_ = false;
    const lang::WindowControls* controls = lang::findWindowControls(kWindow);
    // With no control table for this window, the captions already held stay as they are and
    // nothing is reported.
    if (!controls) return;
    auto texts = lang::traducir(data_.languages(), data_.languageCode(), *controls);
    if (!texts) {
        failed(texts.error());
        return;
    }
    texts_ = std::move(*texts);
    // The time's head says which time the log keeps: Label(11) "Hora UTC", or Label(22).
    auto local = texts_.labels.find(22);
    if (session_.logTime == LogTime::Local && local != texts_.labels.end())
        texts_.labels[11] = local->second;
    // Label 22 is always removed, whichever time the log keeps, so it never shows as a caption of
    // its own.
    texts_.labels.erase(22);
}

bool ContactListLogic::failed(const store::Error& error) {
    sink_.showWarning(kWindow, lang::errorText(data_.languages(), data_.languageCode(), error));
    return false;
}

bool ContactListLogic::CargarListaContactos(const std::string& callSign) {
    // The call sign is kept in its key form, and that form bounds every later walk of the contact
    // file, paging included.
    callSign_ = store::keyPart(store::kContactos, {callSign});
    // A new call sign always starts at its first page of contacts.
    page_ = 0;
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    store::KeyedFile* indicativos = data_.keyedFile(store::kIndicativos);
    store::KeyedFile* ciudades = data_.keyedFile(store::kCiudades);
    if (!contactos || !indicativos || !ciudades) return failed(store::notOpen("INDICATIVOS.DAT"));
    // One walk gives the count, which limits paging, and the first and last dates. With no
    // contacts both dates stay empty.
    auto totals = contactTotals(*contactos, callSign_);
    if (!totals) return failed(totals.error());
    count_ = totals->count;
    FechaPrimerContacto = totals->count ? shownDate(totals->first) : "";
    FechaUltimoContacto = totals->count ? shownDate(totals->last) : "";
    NumeroContactos = " " + std::to_string(totals->count);

    // The call-sign record is searched even when there are no contacts, so the station block can
    // still show a station on file.
    auto found = indicativos->search(callSign_);
    if (!found) return failed(found.error());
    // A call sign with contacts but no station on file shows the call sign alone.
    store::Record station(*store::kIndicativos.layout);
    if (*found == store::kFound) station = indicativos->buffer();
    namespace i = store::indicativos;
    CodigoIndicativo = callSign_;
    NombreIndicativo = station.text(i::Nombre);
    CodigoPais = station.text(i::CodigoPais);
    CodigoRegion = station.text(i::CodigoRegion);
    CodigoProvincia = station.text(i::CodigoProvincia);
    NombreCiudad = station.text(i::NombreCiudad);
    Locator = station.text(i::Locator);
    // The names, distance and headings are cleared here so that nothing from the call sign shown
    // before survives when this one has no station or no position.
    NombrePais.clear();
    NombreRegion.clear();
    NombreProvincia.clear();
    Distancia.clear();
    RumboCorto.clear();
    RumboLargo.clear();
    posicionAproximada = false;
    bool cityFound = false;
    if (*found == store::kFound) {
        if (store::Status s = placeNames(data_, *this); !s) return failed(s.error());
        // The city key is the country, region and province codes followed by the city name, all as
        // read from the station record.
        auto city = ciudades->search(CodigoPais + CodigoRegion + CodigoProvincia + NombreCiudad);
        if (!city) return failed(city.error());
        cityFound = *city == store::kFound;
    }
    // The station's city; without it, its locator's square or its call sign's entity.
    auto fix = stationFix(data_, callSign_, Locator, cityFound ? &ciudades->buffer() : nullptr);
    if (!fix) return failed(fix.error());
    if (*fix) {
        const Distancias d = CalcularDistancias((*fix)->position, session_.home);
        Distancia = formatDistance(d.corta, separators_);
        // When both distances are zero, no heading is formatted and both heading labels stay
        // empty.
        if (d.corta > 0 || d.larga > 0) {
            const Rumbos r = CalcularRumbos((*fix)->position, session_.home);
            RumboCorto = formatHeading(r.corto);
            RumboLargo = formatHeading(r.largo);
        }
        posicionAproximada = (*fix)->approximate();
    }
    return fillRows();
}

bool ContactListLogic::fillRows() {
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    if (!contactos) return failed(store::notOpen("CONTACTOS.DAT"));
    namespace f = store::contactos;
    int index = 0;
    // With kRows 10, page 2 skips the first 20 contacts in key order and shows the 21st to 30th.
    const int skip = page_ * kRows;
    // Every row is blanked first, so a last page with fewer than ten contacts leaves the remaining
    // rows empty.
    rows.fill(ContactRow{});
    // The callback can only stop the walk, so an error reading the extras is carried out in this
    // optional and reported before the walk's own status.
    std::optional<store::Error> extrasFailure;
    store::Status s = contactos->walkRange(callSign_, [&](const store::Record& r, std::int32_t) {
        if (index < skip) {
            ++index;
            return true;
        }
        // Once the skipped contacts are passed, index - skip runs from 0 to kRows - 1, matching
        // the row being filled.
        ContactRow& row = rows[static_cast<std::size_t>(index - skip)];
        std::string_view hora = r.text(f::Hora);
        // What the record cannot hold: the true time of a second contact in one minute, a mode
        // of a file that no number names.
        store::ExtraFields kept;
        if (store::ExtrasFile* extras = data_.contactExtras()) {
            auto got = extras->get(r.integer(f::Numero));
            if (!got) {
                extrasFailure = got.error();
                return false;
            }
            kept = std::move(*got);
        }
        const std::string* trueTime = store::extraValue(kept, "TIME_ON");
        // The kept time only replaces the record's time when it has at least four characters and
        // the log keeps UTC.
        if (trueTime && trueTime->size() >= 4 && session_.logTime == LogTime::Utc) hora = *trueTime;
        // The selection button shows the contact's position over the whole list, starting at 1,
        // not its place on the page.
        row.BotonSeleccionar = std::to_string(index + 1);
        row.Fecha = shownDate(r.text(f::Fecha));
        row.Hora = std::string(hora.substr(0, 2)) + ":" + std::string(hora.substr(2, 2));
        row.Banda = bandOf(r.real(f::Frecuencia));
        row.Frecuencia = text::formatNumber(r.real(f::Frecuencia), "###,##0.000", separators_);
        const int mode = static_cast<int>(r.real(f::Modo));
        row.Modo = mode >= kFirstAdifMode ? std::string(adifModeName(mode))
                                          : std::string(text::trimRight(panel::modeName(mode)));
        // For stored mode 8 with a MODE extra, the row shows the SUBMODE extra when there is one,
        // otherwise MODE.
        if (const std::string* m = store::extraValue(kept, "MODE"); m && mode == 8) {
            const std::string* sub = store::extraValue(kept, "SUBMODE");
            row.Modo = text::cp1252::closest(sub ? *sub : *m);
        }
        row.MiRST = r.text(f::MiRST);
        row.SuRST = r.text(f::SuRST);
        row.QSLEnviada = r.text(f::QSLEnviada);
        row.QSLRecivida = r.text(f::QSLRecivida);
        row.Comentarios = r.text(f::Comentarios);
        // Returning false stops the walk once kRows rows are filled. For example, with skip 10 the
        // walk stops after index reaches 20.
        return ++index - skip < kRows;
    });
    if (extrasFailure) return failed(*extrasFailure);
    if (!s) return failed(s.error());
    return true;
}

void ContactListLogic::paginaSiguiente() {
    // No move past the last full or partial page. With 25 contacts, page 2 holds contacts 21 to
    // 25, and at page 2 the test (3 * 10 >= 25) refuses.
    if ((page_ + 1) * kRows >= count_) return;
    ++page_;
    fillRows();
}

void ContactListLogic::ultimaPagina() {
    // With 25 contacts the page is (25 - 1) / 10 = 2. With 20 it is 19 / 10 = 1, so a full last
    // page is not followed by an empty one.
    page_ = count_ > 0 ? (count_ - 1) / kRows : 0;
    fillRows();
}

void ContactListLogic::paginaAnterior() {
    if (page_ == 0) return;
    --page_;
    fillRows();
}

}  // namespace stationlog
