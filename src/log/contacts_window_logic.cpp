// The contact window's procedures.
#include "log/contacts_window_logic.h"

#include <cmath>

#include "log/call_signs_window_logic.h"
#include "log/contact_totals.h"
#include "log/place_names.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog {

namespace {
namespace f = store::contactos;
}

ContactsWindowLogic::ContactsWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                                         text::Separators separators, LogSession& session)
    : ReferenceWindow(data, sink, store::kContactos, kWindow, std::move(separators)),
      session_(session) {}

void ContactsWindowLogic::commandClick(int index) {
    if (index == 7)
        Nuevo();
    else
        ReferenceWindow::commandClick(index);
}

std::string ContactsWindowLogic::typedDate(const text::Date& d) const {
    // In the operator's order, so that the date shown passes the check as it stands.
    if (session_.orden == text::DayMonthOrder::DayFirst) return text::formatDdMmYyyy(d);
    return text::zeroPadded(d.month, 2) + "/" + text::zeroPadded(d.day, 2) + "/" +
           text::zeroPadded(d.year, 4);
}

void ContactsWindowLogic::Chequear() {
    clearError();
    auto date = text::parseTypedDate(Fecha, session_.orden);
    if (!date) {
        mensaje(1);
        setError("Fecha");
    }
    if (!text::isValidHhmm(Hora)) {
        mensaje(2);
        setError("Hora");
    }
    if (!errorState()) fechaValidada_ = text::formatYyyymmdd(*date);
}

bool ContactsWindowLogic::chequearDatos() {
    auto khz = text::parseNumberWithDot(Frecuencia, separators_);
    if (!khz || !(*khz > 0) || !std::isfinite(*khz)) {
        mensaje(5);
        setError("Frecuencia");
    }
    std::string_view w = text::trim(Watios);
    bool whole = w.size() <= 5;
    for (char c : w) whole = whole && c >= '0' && c <= '9';
    if (!whole || (!w.empty() && std::stol(std::string(w)) > 32767)) {
        mensaje(6);
        setError("Watios");
    }
    return !errorState();
}

std::string ContactsWindowLogic::key() const {
    return text::fixedWidth(Indicativo, 6) + fechaValidada_ + text::fixedWidth(Hora, 4);
}

void ContactsWindowLogic::Leer() {
    Indicativo = text::upperAscii(Indicativo);
    Chequear();
    if (errorState()) return;
    if (readByKey(key()) == 2) mensaje(4);
}

void ContactsWindowLogic::Guardar(store::Record& r) const {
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
    return static_cast<std::int32_t>(std::lround(header->number(f::Frecuencia)));
}

void ContactsWindowLogic::Alta() {
    Indicativo = text::upperAscii(Indicativo);
    Chequear();
    if (errorState() || !chequearDatos()) return;
    if (!isStorableCallSign(Indicativo)) {
        mensaje(7);
        setError("Indicativo");
        return;
    }
    auto counter = contador();
    if (!counter) return;
    store::Record record(*store::kContactos.layout);
    record.setText(f::Indicativo, Indicativo);
    record.setText(f::Fecha, fechaValidada_);
    record.setText(f::Hora, Hora);
    record.setNumber(f::Numero, *counter + 1);
    Guardar(record);
    auto added = insert(record);
    if (!added) return;
    if (!*added) {
        mensaje(3);
        return;
    }
    if (store::Status s = own()->setHeaderNumber(f::Frecuencia, *counter + 1); !s) {
        failure(s.error());
        return;
    }
    MostrarContacto();
}

void ContactsWindowLogic::Actualizar() {
    Chequear();
    if (errorState() || !chequearDatos()) return;
    store::KeyedFile* file = own();
    if (!file) return;
    // The stored number stays: it numbers the contact in the order it was logged.
    store::Record record(*store::kContactos.layout);
    record.setNumber(f::Numero, shownNumber_);
    Guardar(record);
    updateShown(record);
}

void ContactsWindowLogic::MostrarContacto() {
    store::KeyedFile* file = own();
    if (!file) return;
    const store::Record r = file->buffer();
    Indicativo = r.text(f::Indicativo);
    Fecha = shownDate(r.text(f::Fecha));
    if (auto d = text::parseYyyymmdd(r.text(f::Fecha))) Fecha = typedDate(*d);
    Hora = r.text(f::Hora);
    shownNumber_ = r.integer(f::Numero);
    Numero = std::to_string(shownNumber_);
    Frecuencia = text::formatPlain(r.real(f::Frecuencia), separators_);
    Modo = static_cast<int>(std::lround(r.real(f::Modo)));
    MiRST = r.text(f::MiRST);
    SuRST = r.text(f::SuRST);
    Watios = std::to_string(r.integer(f::Watios));
    QSLEnviada = r.text(f::QSLEnviada);
    QSLRecivida = r.text(f::QSLRecivida);
    Comentarios = r.text(f::Comentarios);
    showPlace();
}

void ContactsWindowLogic::showPlace() {
    static_cast<geo::PlaceBoxes&>(*this) = {};
    NombreCiudad.clear();
    Distancia.clear();
    store::KeyedFile* indicativos = file(store::kIndicativos);
    if (!indicativos) return;
    auto found = indicativos->search(text::fixedWidth(Indicativo, 6));
    if (!found) {
        failure(found.error());
        return;
    }
    // A station that is not on file has no place: the names stay empty.
    if (*found != 1) return;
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
    if (file->isDataRecord(file->buffer())) show();
}

void ContactsWindowLogic::translated(lang::WindowTexts& texts) {
    auto local = texts.labels.find(16);
    if (session_.logTime == LogTime::Local && local != texts.labels.end())
        texts.labels[2] = local->second;
    texts.labels.erase(16);
}

void ContactsWindowLogic::Nuevo() {
    LogMoment when = session_.now();
    if (session_.fechaContacto && text::isValidHhmm(session_.horaContacto)) {
        when.date = *session_.fechaContacto;
        when.hour = std::stoi(session_.horaContacto.substr(0, 2));
        when.minute = std::stoi(session_.horaContacto.substr(2, 2));
    }
    nuevo(session_.codigoIndicativo, when);
}

void ContactsWindowLogic::nuevo(const std::string& callSign, const LogMoment& when) {
    const PanelTuning tuned = session_.tuned();
    Indicativo = text::upperAscii(callSign);
    Fecha = typedDate(when.date);
    Hora = when.hhmm();
    Numero.clear();
    Frecuencia = text::formatPlain(tuned.frecuencia, separators_);
    Modo = tuned.modo;
    for (std::string* box : {&MiRST, &SuRST, &QSLEnviada, &QSLRecivida, &Comentarios}) box->clear();
    Watios = "0";
    // The boxes no longer show the contact read before: Actualizar and Baja refuse until one is
    // shown again; the steps go on from it.
    forget(shownRecord());
    clearError();
    showPlace();
}

}  // namespace stationlog
