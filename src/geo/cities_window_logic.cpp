// The cities window's procedures.
#include "geo/cities_window_logic.h"

#include "lang/messages.h"
#include "text/fixed_field.h"

namespace geo {

namespace {
namespace m = lang::messages::ciudades;
namespace f = store::ciudades;
}  // namespace

// Ties the shared reference-window logic to the cities file and to this window's identity.
CitiesWindowLogic::CitiesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                                     const text::Separators& separators)
    : ReferenceWindow(data, sink, store::kCiudades, kWindow, separators) {}

// Button 7 lists every city of the current country, and every other button goes to the shared
// reference-window handling.
void CitiesWindowLogic::commandClick(int index) {
    if (index == 7)
        Ver_Todas_Ciudades();
    else
        ReferenceWindow::commandClick(index);
}

// Validates the country, region and province codes with this window's messages, turning off three
// options of the shared check: looking up an empty region, stopping on a region failure, and
// moving focus.
void CitiesWindowLogic::Chequear1() {
    checkPlace(*this, {.countryMessage = m::kNoSuchCountry,
                       .regionMessage = m::kNoSuchRegion,
                       .provinceMessage = m::kNoSuchProvince,
                       .emptyRegionLookedUp = false,
                       .regionFailureEnds = false,
                       .moveFocus = false});
}

// Runs the place check, then six coordinate tests. Every test runs even after an earlier one
// fails, each failing test posting its message and marking its box. Ranges are inclusive: "60"
// minutes passes, while "61" or "-1" fails. The letters must match exactly, so "n" fails.
void CitiesWindowLogic::Chequear2() {
    Chequear1();
    auto test = [&](bool wrong, lang::MessageNumber message, const char* box) {
        if (!wrong) return;
        mensaje(message);
        setError(box);
    };
    auto outside = [&](const std::string& box, double high) {
        double v = numberOf(box);
        return v < 0 || v > high;
    };
    test(CodigoLatitud != "N" && CodigoLatitud != "S", m::kLatitudeLetter, "CodigoLatitud");
    test(outside(GradosLatitud, 90), m::kLatitudeDegrees, "GradosLatitud");
    test(outside(MinutosLatitud, 60), m::kMinutes, "MinutosLatitud");
    test(outside(GradosLongitud, 180), m::kLongitudeDegrees, "GradosLongitud");
    test(outside(MinutosLongitud, 60), m::kMinutes, "MinutosLongitud");
    test(CodigoLongitud != "E" && CodigoLongitud != "W", m::kLongitudeLetter, "CodigoLongitud");
}

// The key is built in the order country, region, province, city name, which matches the order of
// the cascading lists.
std::string CitiesWindowLogic::key() const {
    return store::composeKey(store::kCiudades,
                             {CodigoPais, CodigoRegion, CodigoProvincia, NombreCiudad});
}

// Fills the boxes from the file's record buffer, turning numbers into text through plain. It then
// runs Chequear2, so a stored record with bad coordinates is flagged as soon as it is shown.
void CitiesWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kCiudades)->buffer();
    CodigoPais = r.text(f::CodigoPais);
    CodigoRegion = r.text(f::CodigoRegion);
    CodigoProvincia = r.text(f::CodigoProvincia);
    NombreCiudad = r.text(f::NombreCiudad);
    GradosLatitud = plain(r.real(f::GradosLatitud));
    MinutosLatitud = plain(r.real(f::MinutosLatitud));
    CodigoLatitud = r.text(f::CodigoLatitud);
    GradosLongitud = plain(r.real(f::GradosLongitud));
    MinutosLongitud = plain(r.real(f::MinutosLongitud));
    CodigoLongitud = r.text(f::CodigoLongitud);
    Chequear2();
}

// Writes only the coordinate fields, with each letter cut to its first character. Alta adds the
// key fields itself, while Actualizar hands this partial record to updateShown.
void CitiesWindowLogic::Guardar(store::Record& r) const {
    r.setReal(f::GradosLongitud, numberOf(GradosLongitud));
    r.setReal(f::MinutosLongitud, numberOf(MinutosLongitud));
    r.setText(f::CodigoLongitud, CodigoLongitud.substr(0, 1));
    r.setReal(f::GradosLatitud, numberOf(GradosLatitud));
    r.setReal(f::MinutosLatitud, numberOf(MinutosLatitud));
    r.setText(f::CodigoLatitud, CodigoLatitud.substr(0, 1));
}

// Reading stops if the place check failed. A key that is not found shows the message and marks
// CodigoPais.
void CitiesWindowLogic::Leer() {
    Chequear1();
    if (errorState()) return;
    if (readByKey(key()) == store::kNotFound) {
        mensaje(m::kNoSuchCity);
        setError("CodigoPais");
    }
}

// insert's result is tested twice: an empty result gives no message here, while a false value
// means the key already exists.
void CitiesWindowLogic::Alta() {
    Chequear2();
    if (errorState()) return;
    store::Record record(*store::kCiudades.layout);
    record.setText(f::CodigoPais, CodigoPais);
    record.setText(f::CodigoRegion, CodigoRegion);
    record.setText(f::CodigoProvincia, CodigoProvincia);
    record.setText(f::NombreCiudad, NombreCiudad);
    Guardar(record);
    auto added = insert(record);
    if (added && !*added) mensaje(m::kCityExists);
}

void CitiesWindowLogic::Actualizar() {
    Chequear2();
    if (errorState()) return;
    store::Record record(*store::kCiudades.layout);
    Guardar(record);
    updateShown(record);
}

// Resets only the coordinates, to "0" and empty letters, and leaves the codes and names alone.
void CitiesWindowLogic::Limpiar() {
    GradosLatitud = MinutosLatitud = GradosLongitud = MinutosLongitud = "0";
    CodigoLatitud.clear();
    CodigoLongitud.clear();
}

// Lists every city of the current country, and a failure goes to the shared failure report.
void CitiesWindowLogic::Ver_Todas_Ciudades() {
    if (store::Status s = lists.Ver_Todas_Ciudades(CodigoPais); !s) failure(s.error());
}

// If chooseCountry refuses, nothing changes. Otherwise everything below country level is cleared
// and the region list is refilled for the new country.
void CitiesWindowLogic::ComboPaisesClick(int index) {
    if (!chooseCountry(*this, index)) return;
    lists.ComboRegiones.clear();
    lists.ComboProvincias.clear();
    lists.ComboCiudades.clear();
    CodigoRegion.clear();
    CodigoProvincia.clear();
    NombreRegion.clear();
    NombreProvincia.clear();
    NombreCiudad.clear();
    Limpiar();
    if (store::Status s = lists.Ver_Regiones(CodigoPais); !s) failure(s.error());
}

// Keeps the country and region, clears the city and its coordinates, and refills the province
// list.
void CitiesWindowLogic::ComboRegionesClick(int index) {
    if (!chooseRegion(*this, index)) return;
    NombreCiudad.clear();
    Limpiar();
    lists.ComboProvincias.clear();
    lists.ComboCiudades.clear();
    if (store::Status s = lists.Ver_Provincias(CodigoPais, CodigoRegion); !s) failure(s.error());
}

// Clears the city and coordinates and refills the city list for the chosen province.
void CitiesWindowLogic::ComboProvinciasClick(int index) {
    if (!chooseProvince(*this, index)) return;
    NombreCiudad.clear();
    Limpiar();
    lists.ComboCiudades.clear();
    if (store::Status s = lists.Ver_Ciudades(CodigoPais, CodigoRegion, CodigoProvincia); !s)
        failure(s.error());
}

// The index is stored before the read, so the list keeps the choice even when the read fails and
// nothing is shown.
void CitiesWindowLogic::ComboCiudadesClick(int index) {
    lists.ComboCiudades.index = index;
    if (readChoice(store::kCiudades, lists.ComboCiudades, index)) show();
}

// The flag is cleared before onVuelta runs, so only the first exit after arriving from the
// call-sign window calls it back.
void CitiesWindowLogic::Salir() {
    ReferenceWindow::Salir();
    if (!desdeIndicativos) return;
    desdeIndicativos = false;
    if (onVuelta) onVuelta();
}

}  // namespace geo
