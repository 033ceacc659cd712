// The countries window's procedures.
#include "geo/countries_window_logic.h"

#include <cmath>
#include <limits>

#include "lang/messages.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace geo {

namespace {
namespace m = lang::messages::paises;
namespace f = store::paises;
}  // namespace

CountriesWindowLogic::CountriesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                                           const text::Separators& separators)
    : ReferenceWindow(data, sink, store::kPaises, kWindow, separators) {}

// Mostrar copies into the boxes whatever record the last read left in the file's buffer. The three
// whole numbers are grouped by the thousands separator of separators_, and the reals pass through
// plain().
void CountriesWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kPaises)->buffer();
    Codigo = r.text(f::Codigo);
    Nombre = r.text(f::Nombre);
    Regimen = r.text(f::Regimen);
    Gobernante = r.text(f::Gobernante);
    Presidente = r.text(f::Presidente);
    Capital = r.text(f::Capital);
    Lengua = r.text(f::Lengua);
    Religion = r.text(f::Religion);
    Moneda = r.text(f::Moneda);
    Superficie = text::formatNumber(r.integer(f::Superficie), "###,###,##0", separators_);
    PoblacionEn = text::formatNumber(r.integer(f::PoblacionEn), "#,##0", separators_);
    Poblacion = text::formatNumber(r.integer(f::Poblacion), "###,###,##0", separators_);
    Latitud = plain(r.real(f::Latitud));
    CodigoLatitud = r.text(f::CodigoLatitud);
    Longitud = plain(r.real(f::Longitud));
    CodigoLongitud = r.text(f::CodigoLongitud);
    DiferenciaHoraria = plain(r.real(f::DiferenciaHoraria));
}

// The error state is cleared first, so after this call it reflects only this run. Every test is
// evaluated when the array is built, before any message is posted.
void CountriesWindowLogic::Chequear() {
    clearError();
    struct Test {
        bool wrong;
        lang::MessageNumber message;
        const char* box;
    } tests[] = {
        {CodigoLatitud != "N" && CodigoLatitud != "S", m::kLatitudeLetter, "CodigoLatitud"},
        {numberOf(Latitud) < 0 || numberOf(Latitud) > 90, m::kLatitudeRange, "Latitud"},
        {CodigoLongitud != "E" && CodigoLongitud != "W", m::kLongitudeLetter, "CodigoLongitud"},
        {numberOf(Longitud) < 0 || numberOf(Longitud) > 180, m::kLongitudeRange, "Longitud"},
    };
    // No test stops the loop, so one call can post all four messages. Each wrong box is marked in
    // turn, and the last one marked is the one left marked.
    for (const Test& t : tests) {
        if (!t.wrong) continue;
        mensaje(t.message);
        setError(t.box);
    }
    // A number beyond its field would be stored as another number.
    struct Whole {
        // A reference to the member string itself, so the table is valid only during this call.
        const std::string& box;
        const char* name;
        double limit;
    } wholes[] = {{Superficie, "Superficie", std::numeric_limits<std::int32_t>::max()},
                  {PoblacionEn, "PoblacionEn", std::numeric_limits<std::int16_t>::max()},
                  {Poblacion, "Poblacion", std::numeric_limits<std::int32_t>::max()}};
    for (const Whole& w : wholes) {
        // An empty box counts as typed. The value is rounded before the range test: for
        // PoblacionEn, 32767.4 rounds to 32767 and passes, while 32767.6 rounds to 32768 and fails
        // against the int16 limit 32767.
        bool typed = text::trim(w.box).empty() || text::parseNumber(w.box, separators_);
        double value = std::round(numberOf(w.box));
        if (!typed || value < 0 || value > w.limit) {
            mensaje(m::kBadFigures);
            setError(w.name);
        }
    }
}

// Codigo is not written here. Alta sets it before calling, and Actualizar leaves the key to
// updateShown. The hemisphere letters keep only their first character, so "North" is stored as
// "N". The int32 casts depend on Chequear having held the numbers within their limits.
void CountriesWindowLogic::Guardar(store::Record& r) const {
    r.setText(f::Nombre, Nombre);
    r.setText(f::Regimen, Regimen);
    r.setText(f::Gobernante, Gobernante);
    r.setText(f::Presidente, Presidente);
    r.setText(f::Capital, Capital);
    r.setText(f::Lengua, Lengua);
    r.setText(f::Religion, Religion);
    r.setText(f::Moneda, Moneda);
    r.setInteger(f::Superficie,
                 static_cast<std::int32_t>(text::roundHalfEven(numberOf(Superficie))));
    r.setInteger(f::PoblacionEn,
                 static_cast<std::int32_t>(text::roundHalfEven(numberOf(PoblacionEn))));
    r.setInteger(f::Poblacion, static_cast<std::int32_t>(text::roundHalfEven(numberOf(Poblacion))));
    r.setReal(f::Latitud, numberOf(Latitud));
    r.setText(f::CodigoLatitud, CodigoLatitud.substr(0, 1));
    r.setReal(f::Longitud, numberOf(Longitud));
    r.setText(f::CodigoLongitud, CodigoLongitud.substr(0, 1));
    r.setReal(f::DiferenciaHoraria, numberOf(DiferenciaHoraria));
}

// Only kNotFound posts a message here. Any other outcome of readByKey is left to readByKey.
void CountriesWindowLogic::Leer() {
    if (readByKey(store::composeKey(store::kPaises, {Codigo})) == store::kNotFound)
        mensaje(m::kNoSuchCountry);
}

// The order is Chequear, a new record with the code, then Guardar and insert. When insert gives no
// value, Alta returns with no message of its own. When it gives false, the code already exists.
void CountriesWindowLogic::Alta() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kPaises.layout);
    record.setText(f::Codigo, Codigo);
    Guardar(record);
    auto added = insert(record);
    if (!added) return;
    if (!*added) {
        mensaje(m::kCountryExists);
        return;
    }
    // The new country joins the country list; the lists of open windows keep theirs.
    auto list = CargarListaPaises(*data_.keyedFile(store::kPaises));
    if (!list) {
        failure(list.error());
        return;
    }
    // PlaceLists::load copies this list, so windows that loaded earlier keep their old copy until
    // they load again.
    data_.countryList() = std::move(*list);
}

// The record carries only the data fields. updateShown writes them into the country the window
// shows.
void CountriesWindowLogic::Actualizar() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kPaises.layout);
    Guardar(record);
    updateShown(record);
}

}  // namespace geo
