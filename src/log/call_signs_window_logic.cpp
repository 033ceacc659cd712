// The call-sign window's procedures.
#include "log/call_signs_window_logic.h"

#include "geo/cities_window_logic.h"
#include "geo/prefix_resolver.h"
#include "lang/messages.h"
#include "log/contact_totals.h"
#include "log/place_names.h"
#include "text/fixed_field.h"

namespace stationlog {

namespace {
namespace m = lang::messages::indicativos;
namespace f = store::indicativos;
// The widths of a place code and of a city's name, as the city file holds them.
const std::size_t kCodeWidth = store::fieldWidth(store::kCiudades, store::ciudades::CodigoPais);
const std::size_t kCityWidth = store::fieldWidth(store::kCiudades, store::ciudades::NombreCiudad);
// A code counts as absent when it is empty or starts with a blank, as a blank-padded field with
// nothing in it does.
bool noCode(std::string_view code) {
    return code.empty() || code[0] == ' ';
}
}  // namespace

// Trailing blanks are dropped before the length check, so "EA4XYZ  " passes. Lower case passes
// too; Alta upper-cases Codigo before it asks. A slash fails, so portable forms such as "EA4XYZ/P"
// are refused.
bool isStorableCallSign(std::string_view callSign) {
    std::string_view c = text::trimRight(callSign);
    if (c.empty() || c.size() > 6) return false;
    for (char ch : c) {
        const bool plain =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!plain) return false;
    }
    return true;
}

CallSignsWindowLogic::CallSignsWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                                           const text::Separators& separators, LogSession& session)
    : ReferenceWindow(data, sink, store::kIndicativos, kWindow, separators), session_(session) {}

void CallSignsWindowLogic::commandClick(int index) {
    switch (index) {
        case 0:
            Salir();
            break;
        case 1:
            Leer();
            break;
        case 2:
            // The callbacks may be unset, and the command then does nothing.
            if (onIrContactos) onIrContactos();
            break;
        case 3:
            Siguiente();
            break;
        case 4:
            Anterior();
            break;
        case 5:
            Alta();
            break;
        case 6:
            Baja();
            break;
        case 7:
            Actualizar();
            break;
        case 8:
            Ver_Todas_Ciudades();
            break;
        case 9:
            if (onAltaCiudad) onAltaCiudad();
            break;
        default:
            break;
    }
}

// Mostrar calls this before its check, so a station read from the file shows its codes unlocked.
void CallSignsWindowLogic::unlock() {
    paisLocked = regionLocked = provinciaLocked = false;
}

void CallSignsWindowLogic::CodigoValidate() {
    Codigo = text::upperAscii(Codigo);
    store::KeyedFile* prefijos = file(store::kPrefijos);
    if (!prefijos) return;
    auto found = geo::ResolverPrefijo(*prefijos, Codigo);
    // A failed search is reported, and the codes, the lists and the check are left as they were.
    if (!found) {
        failure(found.error());
        return;
    }
    // Without a prefix record the boxes keep what the operator had, and Chequear is not run.
    if (*found != store::kFound) return;
    // ResolverPrefijo leaves the prefix record it found in the file's buffer, and takePrefix reads
    // it from there before anything else uses that file.
    if (takePrefix(prefijos->buffer())) Chequear();
}

bool CallSignsWindowLogic::takePrefix(const store::Record& r) {
    namespace p = store::prefijos;
    CodigoPais = r.text(p::CodigoPais);
    CodigoRegion = r.text(p::CodigoRegion);
    CodigoProvincia = r.text(p::CodigoProvincia);
    paisLocked = !noCode(CodigoPais);
    regionLocked = !noCode(CodigoRegion);
    provinciaLocked = !noCode(CodigoProvincia);
    // Each list is filled only when the one above it was filled without failure and its own code
    // is present. A prefix with a country and a blank region fills the regions and the country's
    // cities, and no provinces.
    store::Status s;
    if (paisLocked) s = lists.Ver_Regiones(CodigoPais);
    if (s && regionLocked) s = lists.Ver_Provincias(CodigoPais, CodigoRegion);
    // The cities of the finest level the prefix names: of its province, else those of its
    // region or country that lie in no province (many countries have no second level).
    if (s && paisLocked)
        s = lists.Ver_Ciudades(CodigoPais, regionLocked ? CodigoRegion : "",
                               provinciaLocked ? CodigoProvincia : "");
    if (!s) failure(s.error());
    return s.isOk();
}

void CallSignsWindowLogic::Chequear() {
    // This is reset first, so showPlace never uses a city record from an earlier check.
    cityFound_ = false;
    const bool pastCountry = checkPlace(*this, {.countryMessage = m::kNoSuchCountry,
                                                .regionMessage = m::kNoSuchRegion,
                                                .provinceMessage = m::kNoSuchProvince,
                                                .emptyRegionLookedUp = false,
                                                .regionFailureEnds = false,
                                                .moveFocus = false});
    // The city is looked up only when checkPlace returned true and a city name was given.
    if (!pastCountry || noCode(NombreCiudad)) return;
    store::KeyedFile* ciudades = file(store::kCiudades);
    if (!ciudades) return;
    const std::string key = store::composeKey(
        store::kCiudades, {CodigoPais, CodigoRegion, CodigoProvincia, NombreCiudad});
    auto found = ciudades->search(key);
    if (!found) {
        failure(found.error());
        return;
    }
    if (*found == store::kFound) {
        // The name is taken back as the file holds it. cityFound_ lets showPlace use this record,
        // which is still in the city file's buffer.
        NombreCiudad = ciudades->buffer().text(store::ciudades::NombreCiudad);
        cityFound_ = true;
    } else if (text::fixedWidth(NombreCiudad, kCityWidth) !=
               text::fixedWidth(cityShown_, kCityWidth)) {
        // Said once for the name typed; the station is stored with it all the same.
        mensaje(m::kNoSuchCity);
        // Both names are padded to the field's width before they are compared, so trailing blanks
        // alone make no difference. Keeping the name here stops the message from coming again for
        // the same typed name.
        cityShown_ = NombreCiudad;
    }
}

void CallSignsWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kIndicativos)->buffer();
    Codigo = r.text(f::Codigo);
    Nombre = r.text(f::Nombre);
    CodigoPais = r.text(f::CodigoPais);
    CodigoRegion = r.text(f::CodigoRegion);
    CodigoProvincia = r.text(f::CodigoProvincia);
    NombreCiudad = r.text(f::NombreCiudad);
    Locator = r.text(f::Locator);
    Transceptor1 = r.text(f::Transceptor1);
    Antena1 = r.text(f::Antena1);
    Microfono1 = r.text(f::Microfono1);
    Transceptor2 = r.text(f::Transceptor2);
    Antena2 = r.text(f::Antena2);
    Microfono2 = r.text(f::Microfono2);
    Comentarios = r.text(f::Comentarios);
    // The stored name counts as shown, not typed, so Chequear gives no message for it. unlock must
    // come before Chequear, and Chequear before Mostrar2, which relies on cityFound_.
    cityShown_ = NombreCiudad;
    ComentarioPrefijo.clear();
    unlock();
    Chequear();
    Mostrar2();
}

void CallSignsWindowLogic::showPosition(const StationFix& fix) {
    Distancias d = CalcularDistancias(fix.position, session_.home);
    DistanciaCorta = formatDistance(d.corta, separators_);
    DistanciaLarga = formatDistance(d.larga, separators_);
    const Rumbos r = CalcularRumbos(fix.position, session_.home);
    // Both distances zero means the station is at the home position, where no heading has a
    // meaning, so the heading labels stay empty.
    const bool home = d.corta == 0 && d.larga == 0;
    RumboCorto = home ? "" : formatHeading(r.corto);
    RumboLargo = home ? "" : formatHeading(r.largo);
    posicionAproximada = fix.approximate();
}

void CallSignsWindowLogic::showPlace() {
    // All labels are cleared first, so a failure or a station with no position leaves them empty
    // instead of showing another station's values.
    DistanciaCorta.clear();
    DistanciaLarga.clear();
    RumboCorto.clear();
    RumboLargo.clear();
    posicionAproximada = false;
    // The city found by the check; without one, the locator's square or the call sign's entity.
    const store::Record* city = nullptr;
    // The city file's buffer is used only when the last check or choice found a city; otherwise
    // stationFix gets no city.
    store::KeyedFile* ciudades = cityFound_ ? file(store::kCiudades) : nullptr;
    if (ciudades) city = &ciudades->buffer();
    auto fix = stationFix(data_, Codigo, Locator, city);
    if (!fix) {
        failure(fix.error());
        return;
    }
    if (*fix) showPosition(**fix);
}

void CallSignsWindowLogic::Mostrar2() {
    showPlace();
    store::KeyedFile* contactos = file(store::kContactos);
    if (!contactos) return;
    auto totals = contactTotals(*contactos, Codigo);
    if (!totals) {
        failure(totals.error());
        return;
    }
    NumeroContactos = std::to_string(totals->count);
    // With no contacts, both dates are left empty.
    FechaPrimerContacto = totals->count ? shownDate(totals->first) : "";
    FechaUltimoContacto = totals->count ? shownDate(totals->last) : "";
}

void CallSignsWindowLogic::Leer() {
    if (readByKey(store::composeKey(store::kIndicativos, {Codigo})) == store::kNotFound)
        mensaje(m::kNoSuchCallSign);
}

void CallSignsWindowLogic::Siguiente() {
    stepToCallSign(true);
}

void CallSignsWindowLogic::Anterior() {
    stepToCallSign(false);
}

void CallSignsWindowLogic::stepToCallSign(bool forward) {
    clearError();
    store::KeyedFile* f = own();
    if (!f) return;
    // A step that lands on the end record (or the header) moves on once more: round the chain.
    for (int attempt = 0; attempt < 2; ++attempt) {
        forward ? ReferenceWindow::Siguiente() : ReferenceWindow::Anterior();
        if (errorState()) return;
        // A step counts only when it stopped on a data record that is the one now shown. Two
        // misses in a row end in message 07.
        if (f->isDataRecord(f->buffer()) && f->position() == shownRecord()) return;
    }
    mensaje(m::kNoCallSigns);
    setError("");
}

// Codigo is not written here: Alta sets the key itself before calling, and Actualizar passes a
// record without it to updateShown.
void CallSignsWindowLogic::Guardar(store::Record& r) const {
    r.setText(f::Nombre, Nombre);
    r.setText(f::CodigoPais, CodigoPais);
    r.setText(f::CodigoRegion, CodigoRegion);
    r.setText(f::CodigoProvincia, CodigoProvincia);
    r.setText(f::NombreCiudad, NombreCiudad);
    r.setText(f::Locator, Locator);
    r.setText(f::Transceptor1, Transceptor1);
    r.setText(f::Antena1, Antena1);
    r.setText(f::Microfono1, Microfono1);
    r.setText(f::Transceptor2, Transceptor2);
    r.setText(f::Antena2, Antena2);
    r.setText(f::Microfono2, Microfono2);
    r.setText(f::Comentarios, Comentarios);
}

void CallSignsWindowLogic::Alta() {
    // Capitals come before the check and the key, so "ea4xyz" is stored as "EA4XYZ".
    Codigo = text::upperAscii(Codigo);
    Chequear();
    if (errorState()) return;
    if (!isStorableCallSign(Codigo)) {
        mensaje(m::kBadCallSign);
        setError("Codigo");
        return;
    }
    store::Record record(*store::kIndicativos.layout);
    record.setText(f::Codigo, Codigo);
    Guardar(record);
    auto added = insert(record);
    // A failed insert ends here with no further message. A false result means the key is already
    // on file.
    if (!added) return;
    if (!*added) {
        mensaje(m::kCallSignExists);
        return;
    }
    // The box is padded to the key's width, as a record read from the file would fill it, before
    // the totals are counted for that call sign.
    Codigo = text::fixedWidth(Codigo, store::fieldWidth(store::kIndicativos, f::Codigo));
    Mostrar2();
}

void CallSignsWindowLogic::Actualizar() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kIndicativos.layout);
    Guardar(record);
    updateShown(record);
}

void CallSignsWindowLogic::Baja() {
    store::KeyedFile* f = own();
    if (!f) return;
    clearError();
    ReferenceWindow::Baja();
    if (errorState()) return;
    // Deleting the last station leaves the end record in the buffer. The forward step then wraps
    // to the first station, or shows 07 when none is left.
    if (!f->isDataRecord(f->buffer())) stepToCallSign(true);
}

void CallSignsWindowLogic::Ver_Todas_Ciudades() {
    if (store::Status s = lists.Ver_Todas_Ciudades(CodigoPais); !s) failure(s.error());
}

void CallSignsWindowLogic::ComboPaisesClick(int index) {
    // A country locked by the prefix ignores the list. A new country clears every level below it,
    // since those lists and codes belonged to the old one.
    if (paisLocked || !chooseCountry(*this, index)) return;
    lists.ComboRegiones.clear();
    lists.ComboProvincias.clear();
    lists.ComboCiudades.clear();
    CodigoRegion.clear();
    CodigoProvincia.clear();
    NombreRegion.clear();
    NombreProvincia.clear();
    store::Status s = lists.Ver_Regiones(CodigoPais);
    // The cities of the country that lie in no region, until a region is chosen.
    if (s) s = lists.Ver_Ciudades(CodigoPais, "", "");
    if (!s) failure(s.error());
}

void CallSignsWindowLogic::ComboRegionesClick(int index) {
    if (regionLocked || !chooseRegion(*this, index)) return;
    lists.ComboProvincias.clear();
    lists.ComboCiudades.clear();
    store::Status s = lists.Ver_Provincias(CodigoPais, CodigoRegion);
    // The cities of the region that lie in no province, until a province is chosen.
    if (s) s = lists.Ver_Ciudades(CodigoPais, CodigoRegion, "");
    if (!s) failure(s.error());
}

void CallSignsWindowLogic::ComboProvinciasClick(int index) {
    if (provinciaLocked || !chooseProvince(*this, index)) return;
    lists.ComboCiudades.clear();
    if (store::Status s = lists.Ver_Ciudades(CodigoPais, CodigoRegion, CodigoProvincia); !s)
        failure(s.error());
}

void CallSignsWindowLogic::ComboCiudadesClick(int index) {
    lists.ComboCiudades.index = index;
    auto r = readChoice(store::kCiudades, lists.ComboCiudades, index);
    if (!r) return;
    NombreCiudad = r->text(store::ciudades::NombreCiudad);
    cityShown_ = NombreCiudad;
    cityFound_ = true;
    // The locator is recomputed from the city's position and replaces whatever the box held.
    showPosition({positionOf(*r), PositionSource::City});
    Locator = CalcularLocator(positionOf(*r));
}

void CallSignsWindowLogic::ALtaCiudad(geo::CitiesWindowLogic& ciudades) {
    ciudades.desdeIndicativos = true;
    ciudades.CodigoPais = CodigoPais;
    ciudades.CodigoRegion = CodigoRegion;
    ciudades.CodigoProvincia = CodigoProvincia;
    ciudades.NombreCiudad = NombreCiudad;
    // The position boxes are emptied, so none of the city window's earlier coordinates go into the
    // new city.
    for (std::string* box :
         {&ciudades.GradosLatitud, &ciudades.MinutosLatitud, &ciudades.CodigoLatitud,
          &ciudades.GradosLongitud, &ciudades.MinutosLongitud, &ciudades.CodigoLongitud})
        box->clear();
    ciudades.shown();
}

void CallSignsWindowLogic::ciudadAnadida(const geo::CitiesWindowLogic& ciudades) {
    clearError();
    // The codes held before the city window's codes are taken in, padded so that blank padding
    // alone does not count as a change.
    const std::string region = text::fixedWidth(CodigoRegion, kCodeWidth);
    const std::string provincia = text::fixedWidth(CodigoProvincia, kCodeWidth);
    // Codes locked by the prefix are kept, whatever the city window holds.
    if (!paisLocked) CodigoPais = ciudades.CodigoPais;
    if (!regionLocked) CodigoRegion = ciudades.CodigoRegion;
    if (!provinciaLocked) CodigoProvincia = ciudades.CodigoProvincia;
    NombreCiudad = ciudades.NombreCiudad;
    cityShown_ = NombreCiudad;
    // The lists the operator chose from stay as they are unless the city window changed the
    // codes they stand for; the city list is filled again to hold the new city.
    store::Status s;
    // Regions are filled again only when the region code changed, and provinces only when it
    // changed to a code that is present.
    const bool regionChanged = text::fixedWidth(CodigoRegion, kCodeWidth) != region;
    if (regionChanged) s = lists.Ver_Regiones(CodigoPais);
    if (s && regionChanged && !noCode(CodigoRegion))
        s = lists.Ver_Provincias(CodigoPais, CodigoRegion);
    // A changed province leaves no entry of the province list chosen.
    if (s && text::fixedWidth(CodigoProvincia, kCodeWidth) != provincia)
        lists.ComboProvincias.index = -1;
    if (s) s = lists.Ver_Ciudades(CodigoPais, CodigoRegion, CodigoProvincia);
    if (!s) {
        failure(s.error());
        return;
    }
    const std::string name = text::fixedWidth(NombreCiudad, kCityWidth);
    const auto& entries = lists.ComboCiudades.entries;
    // The name is sought in the refilled list. Choosing it shows the name, the locator and the
    // distances, just as a click would.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (text::fixedWidth(entries[i].name, kCityWidth) == name) {
            ComboCiudadesClick(static_cast<int>(i));
            return;
        }
    }
    // Not added after all: the name stays as text; the position as the locator or the call
    // sign tells.
    cityFound_ = false;
    showPlace();
}

void CallSignsWindowLogic::prepararNuevo(const std::string& callSign,
                                         const store::Record& prefijo) {
    Codigo = callSign;
    ComentarioPrefijo = prefijo.text(store::prefijos::Comentario);
    for (std::string* box : {&Nombre, &NombreCiudad, &Locator, &Transceptor1, &Antena1, &Microfono1,
                             &Transceptor2, &Antena2, &Microfono2, &Comentarios, &DistanciaCorta,
                             &DistanciaLarga, &FechaPrimerContacto, &FechaUltimoContacto})
        box->clear();
    NumeroContactos = "0";
    cityShown_.clear();
    lists.ComboRegiones.clear();
    lists.ComboProvincias.clear();
    lists.ComboCiudades.clear();
    // No station is shown: Actualizar and Baja have nothing to work on until a read or a step.
    forget(0);
    cityFound_ = false;
    clearError();
    // A file failure in takePrefix has already been reported, and the place names are not filled
    // then.
    if (!takePrefix(prefijo)) return;
    if (store::Status s = placeNames(data_, *this); !s) {
        failure(s.error());
        return;
    }
    // Where the station is as far as its call sign tells: its entity, approximate.
    showPlace();
}

}  // namespace stationlog
