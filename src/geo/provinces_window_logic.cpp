// The provinces window's procedures.
#include "geo/provinces_window_logic.h"

#include "lang/messages.h"
#include "text/fixed_field.h"

namespace geo {

namespace {
namespace m = lang::messages::provincias;
namespace f = store::provincias;
}  // namespace

ProvincesWindowLogic::ProvincesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                                           const text::Separators& separators)
    : ReferenceWindow(data, sink, store::kProvincias, kWindow, separators) {}

void ProvincesWindowLogic::Chequear() {
    // No province message is set, since this window's own record is the province. An empty region
    // is still looked up, and the focus moves to the wrong box.
    checkPlace(*this, {.countryMessage = m::kNoSuchCountry,
                       .regionMessage = m::kNoSuchRegion,
                       .provinceMessage = std::nullopt,
                       .emptyRegionLookedUp = true,
                       .regionFailureEnds = true,
                       .moveFocus = true});
}

// The key is built from the three codes in the order country, region, province.
std::string ProvincesWindowLogic::key() const {
    return store::composeKey(store::kProvincias, {CodigoPais, CodigoRegion, CodigoProvincia});
}

// Chequear runs after each shown province, so codes naming no stored country or region post their
// messages.
void ProvincesWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kProvincias)->buffer();
    CodigoPais = r.text(f::CodigoPais);
    CodigoRegion = r.text(f::CodigoRegion);
    CodigoProvincia = r.text(f::CodigoProvincia);
    NombreProvincia = r.text(f::NombreProvincia);
    Chequear();
}

// Chequear runs first, so no read is tried with a country or region that failed. A missing
// province blanks its name and marks CodigoProvincia.
void ProvincesWindowLogic::Leer() {
    Chequear();
    if (errorState()) return;
    if (readByKey(key()) == store::kNotFound) {
        NombreProvincia.clear();
        mensaje(m::kNoSuchProvince);
        setError("CodigoProvincia");
    }
}

// All four fields are set here, and no Guardar is involved.
void ProvincesWindowLogic::Alta() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kProvincias.layout);
    record.setText(f::CodigoPais, CodigoPais);
    record.setText(f::CodigoRegion, CodigoRegion);
    record.setText(f::CodigoProvincia, CodigoProvincia);
    record.setText(f::NombreProvincia, NombreProvincia);
    auto added = insert(record);
    if (added && !*added) mensaje(m::kProvinceExists);
}

// Only the name goes into the record. The three codes form the key, and updateShown keeps the
// shown province's own key.
void ProvincesWindowLogic::Actualizar() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kProvincias.layout);
    record.setText(f::NombreProvincia, NombreProvincia);
    updateShown(record);
}

// A new country blanks the region and province codes and names, and ComboRegiones is refilled for
// it.
void ProvincesWindowLogic::ComboPaisesClick(int index) {
    if (!chooseCountry(*this, index)) return;
    lists.ComboRegiones.clear();
    CodigoRegion.clear();
    CodigoProvincia.clear();
    NombreRegion.clear();
    NombreProvincia.clear();
    if (store::Status s = lists.Ver_Regiones(CodigoPais); !s) failure(s.error());
}

// Choosing a region fills nothing further in this window, since the province is its own record.
void ProvincesWindowLogic::ComboRegionesClick(int index) {
    chooseRegion(*this, index);
}

}  // namespace geo
