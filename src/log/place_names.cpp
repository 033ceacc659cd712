// Place names without messages.
#include "log/place_names.h"

#include "text/fixed_field.h"

namespace stationlog {

namespace {
// The field `nameField` of the record of `spec` with `key`; `missing` when there is none.
store::Result<std::string> nameOf(geo::ReferenceData& data, const store::KeyedFileSpec& spec,
                                  const std::string& key, int nameField, const char* missing) {
    // Only a closed file or a failed search is an error; a key that is not on file gives the
    // `missing` text as the name, so the window shows that text instead of a message.
    store::KeyedFile* f = data.keyedFile(spec);
    if (!f) return store::notOpen(std::string(spec.fileName));
    auto found = f->search(key);
    if (!found) return found.error();
    if (*found != store::kFound) return std::string(missing);
    return std::string(f->buffer().text(nameField));
}
bool none(std::string_view code) {
    return code.empty() || code[0] == ' ';
}
}  // namespace

store::Status placeNames(geo::ReferenceData& data, geo::PlaceBoxes& b) {
    // p is the country's part of the province key; r is the key built from country and region with
    // p's length cut off, so it holds only the region's part as it sits after p. The region key is
    // then p + r, and the province key is composed from p, r and the province code.
    const std::string p = store::keyPart(store::kProvincias, {b.CodigoPais}),
                      r = store::keyPart(store::kProvincias, {b.CodigoPais, b.CodigoRegion})
                              .substr(p.size());
    auto country = nameOf(data, store::kPaises, p, store::paises::Nombre, "Pais no encontrado");
    if (!country) return country.status();
    b.NombrePais = *country;
    // Cleared before the lookups so that a blank region or province code leaves an empty name
    // instead of the previous station's.
    b.NombreRegion.clear();
    b.NombreProvincia.clear();
    if (!none(b.CodigoRegion)) {
        auto name = nameOf(data, store::kRegiones, p + r, store::regiones::NombreRegion,
                           "Region no encontrada");
        if (!name) return name.status();
        b.NombreRegion = *name;
    }
    if (!none(b.CodigoProvincia)) {
        auto name = nameOf(data, store::kProvincias,
                           store::composeKey(store::kProvincias, {p, r, b.CodigoProvincia}),
                           store::provincias::NombreProvincia, "Provincia no encontrada");
        if (!name) return name.status();
        b.NombreProvincia = *name;
    }
    return {};
}

}  // namespace stationlog
