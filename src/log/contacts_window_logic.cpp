// The contact window's procedures.
#include "log/contacts_window_logic.h"

#include <cmath>

#include "lang/messages.h"
#include "log/adif.h"
#include "log/adif_modes.h"
#include "log/call_sign.h"
#include "log/call_signs_window_logic.h"
#include "log/contact_log.h"
#include "log/contact_totals.h"
#include "log/place_names.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog {

namespace {
namespace m = lang::messages::contactos;
namespace f = store::contactos;
}  // namespace

ContactsWindowLogic::ContactsWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                                         const text::Separators& separators, LogSession& session)
    : ReferenceWindow(data, sink, store::kContactos, kWindow, separators), session_(session) {}

// Button 7 starts a new contact here. Every other index goes to the shared reference-window
// handling.
void ContactsWindowLogic::commandClick(int index) {
    if (index == 7)
        Nuevo();
    else
        ReferenceWindow::commandClick(index);
}

// Both orders pad to two-digit day and month and a four-digit year. Only the position of day and
// month changes.
std::string ContactsWindowLogic::typedDate(const text::Date& d) const {
    // In the operator's order, so that the date shown passes the check as it stands.
    if (session_.orden == text::DayMonthOrder::DayFirst) return text::formatDdMmYyyy(d);
    return text::zeroPadded(d.month, 2) + "/" + text::zeroPadded(d.day, 2) + "/" +
           text::zeroPadded(d.year, 4);
}

void ContactsWindowLogic::Chequear() {
    // Marks left by an earlier check are cleared first, so only this check's errors remain.
    clearError();
    auto date = text::parseTypedDate(Fecha, session_.orden);
    // Dates of contacts: 1930 (the oldest that ADIF takes) to 2099.
    if (date && (date->year < 1930 || date->year > 2099)) date.reset();
    if (!date) {
        mensaje(m::kBadDate);
        setError("Fecha");
    }
    if (!text::isValidHhmm(Hora)) {
        mensaje(m::kBadTime);
        setError("Hora");
    }
    // fechaValidada_ is set only when both the date and the hour passed. A bad hour therefore
    // leaves the date validated before unchanged.
    if (!errorState()) fechaValidada_ = text::formatYyyymmdd(*date);
}

// The error state is not cleared here, so this check adds to the marks that Chequear left and
// fails if either found an error.
bool ContactsWindowLogic::chequearDatos() {
    auto khz = text::parseNumberWithDot(Frecuencia, separators_);
    // From 1 kHz to 250 GHz: the bands that ADIF names.
    if (!khz || !std::isfinite(*khz) || *khz < 1 || *khz > 250e6) {
        mensaje(m::kBadFrequency);
        setError("Frecuencia");
    }
    std::string_view w = text::trim(Watios);
    // Watts must be at most five digits. Checking the length first means stol never sees an
    // out-of-range number: "123456" fails on length, "40000" fails on the 32767 limit, and an
    // empty box passes.
    bool whole = w.size() <= 5;
    for (char c : w) whole = whole && c >= '0' && c <= '9';
    if (!whole || (!w.empty() && std::stol(std::string(w)) > 32767)) {
        mensaje(m::kBadWatts);
        setError("Watios");
    }
    return !errorState();
}

std::string ContactsWindowLogic::key() const {
    auto call = splitCallSign(Indicativo);
    // A portable call sign is keyed by its home call, so all its contacts share the home call's
    // key range.
    return store::composeKey(store::kContactos,
                             {call ? call->home : Indicativo, fechaValidada_, Hora});
}

void ContactsWindowLogic::Leer() {
    // The call sign is uppercased before the check so that the key is built from the stored,
    // uppercase form.
    Indicativo = text::upperAscii(Indicativo);
    Chequear();
    if (errorState()) return;
    if (readByKey(key()) == store::kNotFound) mensaje(m::kNoSuchContact);
}

void ContactsWindowLogic::Guardar(store::Record& r) const {
    // The frequency is dereferenced without a check, so this relies on chequearDatos having
    // accepted it. The key fields (call, date and time) are not written here.
    r.setNumber(f::Frecuencia, *text::parseNumberWithDot(Frecuencia, separators_));
    r.setNumber(f::Modo, Modo);
    r.setText(f::MiRST, MiRST);
    r.setText(f::SuRST, SuRST);
    std::string_view w = text::trim(Watios);
    r.setNumber(f::Watios, w.empty() ? 0 : std::stoi(std::string(w)));
    r.setText(f::QSLEnviada, QSLEnviada);
    r.setText(f::QSLRecivida, QSLRecivida);
    r.setText(f::Comentarios, Comentarios);
}

std::optional<std::int32_t> ContactsWindowLogic::contador() {
    store::KeyedFile* file = own();
    if (!file) return std::nullopt;
    auto header = file->header();
    if (!header) {
        failure(header.error());
        return std::nullopt;
    }
    // The contact counter is held in the Frecuencia field of the contact file's header record.
    return static_cast<std::int32_t>(std::lround(header->number(f::Frecuencia)));
}

void ContactsWindowLogic::Alta() {
    Indicativo = text::upperAscii(Indicativo);
    Chequear();
    if (errorState() || !chequearDatos()) return;
    auto call = splitCallSign(Indicativo);
    // Only the home part of the call sign has to be storable, since it is what goes into the
    // record and the key.
    if (!call || !isStorableCallSign(call->home)) {
        mensaje(m::kBadCallSign);
        setError("Indicativo");
        return;
    }
    store::KeyedFile* contactos = own();
    store::KeyedFile* indicativos = file(store::kIndicativos);
    if (!contactos || !indicativos) return;
    store::Record record(*store::kContactos.layout);
    record.setText(f::Indicativo, call->home);
    record.setText(f::Fecha, fechaValidada_);
    record.setText(f::Hora, Hora);
    Guardar(record);
    if (store::Status s = oneLineFields(record); !s) {
        failure(s.error());
        return;
    }
    // A portable call sign is kept whole beside the record of its home call.
    store::ExtraFields kept;
    if (call->full != call->home) kept.push_back({"CALL", call->full});
    // No prefix file is passed, so ContactLog places no new station here.
    ContactLog log(*contactos, *indicativos, data_.contactExtras(), nullptr);
    auto added = log.add(record, kept);
    if (!added) {
        failure(added.error());
        return;
    }
    // A result of 0 means a contact with the same call, date and time is on file, and nothing was
    // written.
    if (*added == 0) {
        mensaje(m::kContactExists);
        return;
    }
    show();
}

store::ExtraFields ContactsWindowLogic::extras(std::int32_t number) {
    store::ExtrasFile* file = data_.contactExtras();
    if (!file) return {};
    auto kept = file->get(number);
    if (!kept) {
        failure(kept.error());
        return {};
    }
    return *kept;
}

void ContactsWindowLogic::Actualizar() {
    // The call sign is not uppercased here, and the record built below carries no key fields, so
    // an update cannot move a contact to another key.
    Chequear();
    if (errorState() || !chequearDatos()) return;
    store::KeyedFile* file = own();
    if (!file) return;
    // The stored number stays: it numbers the contact in the order it was logged.
    store::Record record(*store::kContactos.layout);
    record.setNumber(f::Numero, shownNumber_);
    Guardar(record);
    // Fields read from a file that the edit changed go: what the operator typed wins. Kept
    // first, so that a stop between the two writes cannot bring an edited field back.
    if (store::ExtrasFile* kept = data_.contactExtras(); kept && shownRecord() != 0) {
        store::Record before(*store::kContactos.layout);
        // The stored record is read again so that the extras are compared against what is on file,
        // not against what the boxes showed.
        if (store::Status s = file->read(shownRecord()); !s) {
            failure(s.error());
            return;
        }
        before = file->buffer();
        // after is the stored record with only the edited boxes applied, so the two field sets
        // differ only in what the operator changed.
        store::Record after = before;
        Guardar(after);
        const store::ExtraFields old = extras(shownNumber_);
        const store::ExtraFields now =
            adif::afterEdit(old, adif::recordFields(before, nullptr, session_.logTime),
                            adif::recordFields(after, nullptr, session_.logTime));
        // The extras file is written only when the edit removed a kept field.
        if (now != old) {
            if (store::Status s = kept->put(shownNumber_, now); !s) {
                failure(s.error());
                return;
            }
        }
    }
    updateShown(record);
}

void ContactsWindowLogic::Baja() {
    // The number and whether a record is shown are captured before the base Baja runs, so the
    // extras of the deleted contact can still be found afterwards.
    const std::int32_t number = shownNumber_;
    const bool shown = shownRecord() != 0;
    clearError();
    ReferenceWindow::Baja();
    // When the record's deletion failed or nothing was shown, the extras are kept.
    if (errorState() || !shown) return;
    if (store::ExtrasFile* kept = data_.contactExtras()) {
        if (store::Status s = kept->remove(number); !s) failure(s.error());
    }
}

void ContactsWindowLogic::MostrarContacto() {
    store::KeyedFile* file = own();
    if (!file) return;
    const store::Record r = file->buffer();
    Indicativo = r.text(f::Indicativo);
    Fecha = shownDate(r.text(f::Fecha));
    // The stored date is first shown as dd/mm/yyyy. When it parses, it is redisplayed in the
    // operator's order so that it passes Chequear unchanged.
    if (auto d = text::parseYyyymmdd(r.text(f::Fecha))) Fecha = typedDate(*d);
    Hora = r.text(f::Hora);
    shownNumber_ = r.integer(f::Numero);
    Numero = std::to_string(shownNumber_);
    Frecuencia = text::formatPlain(r.real(f::Frecuencia), separators_);
    Modo = static_cast<int>(std::lround(r.real(f::Modo)));
    const store::ExtraFields kept = extras(shownNumber_);
    // A kept CALL extra, the whole portable call sign, replaces the home call read from the
    // record.
    if (const std::string* call = store::extraValue(kept, "CALL"))
        Indicativo = text::cp1252::closest(*call);
    NombreModo = std::string(adifModeName(Modo));
    if (const std::string* mode = store::extraValue(kept, "MODE"); mode && Modo == 8) {
        const std::string* sub = store::extraValue(kept, "SUBMODE");
        NombreModo = text::cp1252::closest(sub ? *sub : *mode);
    }
    soloBanda = false;
    // soloBanda is set when any kept FREQ extra has no value.
    for (const store::ExtraField& e : kept)
        if (e.name == "FREQ" && !e.value) soloBanda = true;
    MiRST = r.text(f::MiRST);
    SuRST = r.text(f::SuRST);
    Watios = std::to_string(r.integer(f::Watios));
    QSLEnviada = r.text(f::QSLEnviada);
    QSLRecivida = r.text(f::QSLRecivida);
    Comentarios = r.text(f::Comentarios);
    showPlace();
    // This snapshot of the boxes lets mostrarAnadido tell whether the operator has typed anything
    // since the contact was shown.
    shownBoxes_ = boxes();
}

std::vector<std::string> ContactsWindowLogic::boxes() const {
    return {Indicativo, Fecha,      Hora,        Frecuencia,  MiRST,      SuRST,
            Watios,     QSLEnviada, QSLRecivida, Comentarios, NombreModo, std::to_string(Modo)};
}

bool ContactsWindowLogic::mostrarAnadido(std::int32_t n, std::string_view homeCall) {
    // A new contact replaces the one shown only when a record is shown, its boxes are untouched
    // and its home call matches the one just added. Otherwise the operator's typing is left alone.
    if (shownRecord() == 0 || boxes() != shownBoxes_) return false;
    auto call = splitCallSign(text::trim(Indicativo));
    if (!call || call->home != homeCall) return false;
    mostrarRegistro(n);
    return true;
}

void ContactsWindowLogic::showPlace() {
    // Every place code and name is reset first, so a call sign without a station on file shows no
    // leftover place.
    static_cast<geo::PlaceBoxes&>(*this) = {};
    NombreCiudad.clear();
    Distancia.clear();
    store::KeyedFile* indicativos = file(store::kIndicativos);
    if (!indicativos) return;
    // The station of the home call of a portable call sign.
    auto call = splitCallSign(Indicativo);
    auto found = indicativos->search(
        store::composeKey(store::kIndicativos, {call ? call->home : Indicativo}));
    if (!found) {
        failure(found.error());
        return;
    }
    // A station that is not on file has no place: the names stay empty.
    if (*found != store::kFound) return;
    namespace i = store::indicativos;
    const store::Record station = indicativos->buffer();
    NombreCiudad = station.text(i::NombreCiudad);
    CodigoPais = station.text(i::CodigoPais);
    CodigoRegion = station.text(i::CodigoRegion);
    CodigoProvincia = station.text(i::CodigoProvincia);
    if (store::Status s = placeNames(data_, *this); !s) failure(s.error());
}

void ContactsWindowLogic::mostrarRegistro(std::int32_t n) {
    store::KeyedFile* file = own();
    if (!file) return;
    if (store::Status s = file->read(n); !s) {
        failure(s.error());
        return;
    }
    // The read record is shown only when the file reports it as a data record.
    if (file->isDataRecord(file->buffer())) show();
}

void ContactsWindowLogic::translated(lang::WindowTexts& texts) {
    // Label 16 stands in for label 2 when the log keeps local time. It is always removed
    // afterwards so that it never shows as a caption of its own.
    auto local = texts.labels.find(16);
    if (session_.logTime == LogTime::Local && local != texts.labels.end())
        texts.labels[2] = local->second;
    texts.labels.erase(16);
}

void ContactsWindowLogic::Nuevo() {
    LogMoment when = session_.now();
    // The session's contact date and time are used only when a date is set and the time is a valid
    // hhmm. Otherwise the current moment is used.
    if (session_.fechaContacto && text::isValidHhmm(session_.horaContacto)) {
        when.date = *session_.fechaContacto;
        when.hour = std::stoi(session_.horaContacto.substr(0, 2));
        when.minute = std::stoi(session_.horaContacto.substr(2, 2));
    }
    nuevo(session_.codigoIndicativo, when);
}

void ContactsWindowLogic::nuevo(const std::string& callSign, const LogMoment& when) {
    // The frequency and mode come from the panel's current tuning.
    const PanelTuning tuned = session_.tuned();
    Indicativo = text::upperAscii(callSign);
    NombreModo.clear();
    soloBanda = false;
    Fecha = typedDate(when.date);
    Hora = when.hhmm();
    Numero.clear();
    Frecuencia = text::formatPlain(tuned.frecuencia, separators_);
    Modo = tuned.modo;
    for (std::string* box : {&MiRST, &SuRST, &QSLEnviada, &QSLRecivida, &Comentarios}) box->clear();
    // Watts start at "0", which passes the watt check and is stored as 0.
    Watios = "0";
    // The boxes no longer show the contact read before: Actualizar and Baja refuse until one is
    // shown again; the steps go on from it.
    forget(shownRecord());
    clearError();
    // The station's place is shown from the new call sign straight away, before the contact
    // exists.
    showPlace();
}

}  // namespace stationlog
