// Key-range walks behind the selection lists.
#include "geo/place_lists.h"

#include <algorithm>

#include "store/keyed_files.h"
#include "text/fixed_field.h"

namespace geo {

// The record number n is kept beside the name, so a later choice in the list leads back to its
// record.
store::Result<CountryList> CargarListaPaises(store::KeyedFile& paises) {
    CountryList list;
    store::Status walked = paises.walkAll([&](const store::Record& r, std::int32_t n) {
        list.push_back({std::string(r.text(store::paises::Nombre)), n});
        return true;
    });
    if (!walked) return walked.error();
    return list;
}

// The walk's order is the file's key order, and the entries keep it.
store::Result<std::vector<PlaceEntry>> placesInRange(store::KeyedFile& file,
                                                     std::string_view prefix, int nameField) {
    std::vector<PlaceEntry> out;
    store::Status walked = file.walkRange(prefix, [&](const store::Record& r, std::int32_t n) {
        out.push_back({std::string(r.text(nameField)), n});
        return true;
    });
    if (!walked) return walked.error();
    return out;
}

store::Result<std::vector<PlaceEntry>> allCitiesByName(store::KeyedFile& ciudades,
                                                       std::string_view codigoPais) {
    // The key part holds only the country code, so the range covers every region and province of
    // that country.
    auto cities = placesInRange(ciudades, store::keyPart(store::kCiudades, {codigoPais}),
                                store::ciudades::NombreCiudad);
    if (!cities) return cities;
    // Names compare as plain character codes, as keys do.
    std::stable_sort(cities->begin(), cities->end(),
                     [](const PlaceEntry& a, const PlaceEntry& b) { return a.name < b.name; });
    return cities;
}

// The country list is copied from the shared one. The lower lists are emptied because no country
// has been chosen yet.
void PlaceLists::load() {
    ComboPaises.clear();
    ComboPaises.entries = data_.countryList();
    ComboRegiones.clear();
    ComboProvincias.clear();
    ComboCiudades.clear();
}

// The list is cleared first, so an unopened file or a failed walk leaves it empty rather than
// holding the previous choice's entries.
store::Status PlaceLists::fill(SelectionList& list, const store::KeyedFileSpec& spec,
                               std::initializer_list<std::string_view> codes, int nameField) {
    list.clear();
    store::KeyedFile* file = data_.keyedFile(spec);
    if (!file) return store::notOpen(std::string(spec.fileName));
    const std::string prefix = store::keyPart(spec, codes);
    auto entries = placesInRange(*file, prefix, nameField);
    if (!entries) return entries.error();
    list.entries = std::move(*entries);
    return {};
}

store::Status PlaceLists::Ver_Regiones(std::string_view pais) {
    return fill(ComboRegiones, store::kRegiones, {pais}, store::regiones::NombreRegion);
}

store::Status PlaceLists::Ver_Provincias(std::string_view pais, std::string_view region) {
    return fill(ComboProvincias, store::kProvincias, {pais, region},
                store::provincias::NombreProvincia);
}

store::Status PlaceLists::Ver_Ciudades(std::string_view pais, std::string_view region,
                                       std::string_view provincia) {
    return fill(ComboCiudades, store::kCiudades, {pais, region, provincia},
                store::ciudades::NombreCiudad);
}

// Like fill, this clears first, so a failure leaves ComboCiudades empty.
store::Status PlaceLists::Ver_Todas_Ciudades(std::string_view pais) {
    ComboCiudades.clear();
    store::KeyedFile* file = data_.keyedFile(store::kCiudades);
    if (!file) return store::notOpen(std::string(store::kCiudades.fileName));
    auto entries = allCitiesByName(*file, pais);
    if (!entries) return entries.error();
    ComboCiudades.entries = std::move(*entries);
    return {};
}

}  // namespace geo
