// The regions window's procedures.
#include "geo/regions_window_logic.h"

#include "lang/messages.h"
#include "text/fixed_field.h"

namespace geo {

namespace {
namespace m = lang::messages::regiones;
namespace f = store::regiones;
}  // namespace

RegionsWindowLogic::RegionsWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                                       const text::Separators& separators)
    : ReferenceWindow(data, sink, store::kRegiones, kWindow, separators) {}

void RegionsWindowLogic::Chequear() {
    // Only the country part of the boxes matters here; no region or province message is given, so
    // checkPlace stops after the country.
    PlaceBoxes boxes{CodigoPais, {}, {}, NombrePais, {}, {}};
    checkPlace(boxes, {.countryMessage = m::kNoSuchCountry,
                       .regionMessage = std::nullopt,
                       .provinceMessage = std::nullopt,
                       .emptyRegionLookedUp = true,
                       .regionFailureEnds = true,
                       .moveFocus = true});
    // checkPlace changes only the label, so only NombrePais is copied back.
    NombrePais = boxes.NombrePais;
}

// The buffer's fields fill the boxes, and then Chequear refreshes the country label and the error
// state for the record just shown.
void RegionsWindowLogic::Mostrar() {
    const store::Record& r = data_.keyedFile(store::kRegiones)->buffer();
    CodigoPais = r.text(f::CodigoPais);
    Codigo = r.text(f::Codigo);
    NombreRegion = r.text(f::NombreRegion);
    Chequear();
}

void RegionsWindowLogic::Leer() {
    Chequear();
    if (errorState()) return;
    // An unknown country stops the search. A missing region empties the country label and shows
    // message 02; a file failure was already shown by readByKey.
    if (readByKey(store::composeKey(store::kRegiones, {CodigoPais, Codigo})) == store::kNotFound) {
        NombrePais.clear();
        mensaje(m::kNoSuchRegion);
    }
}

void RegionsWindowLogic::Alta() {
    store::Record record(*store::kRegiones.layout);
    record.setText(f::CodigoPais, CodigoPais);
    record.setText(f::Codigo, Codigo);
    record.setText(f::NombreRegion, NombreRegion);
    // An empty result means a failure already shown; false means the key exists.
    auto added = insert(record);
    if (added && !*added) mensaje(m::kRegionExists);
}

void RegionsWindowLogic::Actualizar() {
    store::Record record(*store::kRegiones.layout);
    // Only the name is filled, since updateShown writes the data fields into the record already
    // shown.
    record.setText(f::NombreRegion, NombreRegion);
    updateShown(record);
}

void RegionsWindowLogic::ComboPaisesClick(int index) {
    lists.ComboPaises.index = index;
    auto country = readChoice(store::kPaises, lists.ComboPaises, index);
    if (!country) return;
    CodigoPais = country->text(store::paises::Codigo);
    NombrePais = country->text(store::paises::Nombre);
    // The first region of the country becomes the region file's current record.
    store::KeyedFile* regions = own();
    if (!regions) return;
    // An empty region code gives the smallest key for the country, so the search stops at its
    // first region, if any. Comparing the country field with the formatted country code tells
    // whether that record belongs to the country. When it does not, no record is shown and the
    // region boxes get a single blank.
    auto found = regions->search(store::composeKey(store::kRegiones, {CodigoPais, ""}));
    if (!found) {
        failure(found.error());
        return;
    }
    const store::Record& r = regions->buffer();
    if (regions->isDataRecord(r) &&
        r.text(f::CodigoPais) == store::keyPart(store::kRegiones, {CodigoPais})) {
        show();
    } else {
        forget(regions->position());
        Codigo = " ";
        NombreRegion = " ";
    }
}

}  // namespace geo
