// The prefixes window's procedures.
#include "geo/prefixes_window_logic.h"

#include "lang/messages.h"
#include "text/fixed_field.h"

namespace geo {

namespace {
namespace m = lang::messages::prefijos;
namespace f = store::prefijos;
}  // namespace

PrefixesWindowLogic::PrefixesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                                         const text::Separators& separators)
    : ReferenceWindow(data, sink, store::kPrefijos, kWindow, separators) {}

void PrefixesWindowLogic::Chequear() {
    // The options say: no lookup for an empty region, stop after a region failure, and no focus
    // move.
    checkPlace(*this, {.countryMessage = m::kNoSuchCountry,
                       .regionMessage = m::kNoSuchRegion,
                       .provinceMessage = m::kNoSuchProvince,
                       .emptyRegionLookedUp = false,
                       .regionFailureEnds = true,
                       .moveFocus = false});
}

// Chequear runs on every prefix shown, so one whose codes name no stored place posts its messages
// as it appears.
void PrefixesWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kPrefijos)->buffer();
    CodigoPais = r.text(f::CodigoPais);
    CodigoRegion = r.text(f::CodigoRegion);
    CodigoProvincia = r.text(f::CodigoProvincia);
    Codigo = r.text(f::Codigo);
    Comentario = r.text(f::Comentario);
    Chequear();
}

// Codigo is the key and is not written here. Alta sets it, and Actualizar keeps the shown prefix's
// own.
void PrefixesWindowLogic::Guardar(store::Record& r) const {
    r.setText(f::CodigoPais, CodigoPais);
    r.setText(f::CodigoRegion, CodigoRegion);
    r.setText(f::CodigoProvincia, CodigoProvincia);
    r.setText(f::Comentario, Comentario);
}

// The name labels are blanked because no record is left to fill them.
void PrefixesWindowLogic::Leer() {
    if (readByKey(store::composeKey(store::kPrefijos, {Codigo})) == store::kNotFound) {
        NombrePais.clear();
        NombreRegion.clear();
        NombreProvincia.clear();
        mensaje(m::kNoSuchPrefix);
    }
}

// An insert that gives no value posts nothing here. Only false, meaning an existing prefix, gives
// message 05.
void PrefixesWindowLogic::Alta() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kPrefijos.layout);
    record.setText(f::Codigo, Codigo);
    Guardar(record);
    auto added = insert(record);
    if (added && !*added) mensaje(m::kPrefixExists);
}

void PrefixesWindowLogic::Actualizar() {
    Chequear();
    if (errorState()) return;
    store::Record record(*store::kPrefijos.layout);
    Guardar(record);
    updateShown(record);
}

// The region and province codes and names belonged to the previous country, so they are blanked.
// The two lower lists are emptied before ComboRegiones is filled for the new country.
void PrefixesWindowLogic::ComboPaisesClick(int index) {
    if (!chooseCountry(*this, index)) return;
    CodigoRegion.clear();
    NombreRegion.clear();
    CodigoProvincia.clear();
    NombreProvincia.clear();
    lists.ComboRegiones.clear();
    lists.ComboProvincias.clear();
    if (store::Status s = lists.Ver_Regiones(CodigoPais); !s) failure(s.error());
}

// ComboProvincias is cleared before the fill. If the fill fails, the list stays empty.
void PrefixesWindowLogic::ComboRegionesClick(int index) {
    if (!chooseRegion(*this, index)) return;
    lists.ComboProvincias.clear();
    if (store::Status s = lists.Ver_Provincias(CodigoPais, CodigoRegion); !s) failure(s.error());
}

void PrefixesWindowLogic::ComboProvinciasClick(int index) {
    chooseProvince(*this, index);
}

}  // namespace geo
