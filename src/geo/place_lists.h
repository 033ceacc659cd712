// The cascading selection lists of the reference windows: the country list, and the regions of
// a country, the provinces of a region and the cities of a province, each filled by one walk of
// a key range of its file; "Todas" lists all cities of a country sorted by name. Every window's
// lists are filled here; each window keeps its own lists, so a choice always names the record
// that window listed.
#pragma once

#include <string_view>
#include <vector>

#include "geo/reference_data.h"
#include "store/keyed_file.h"

namespace geo {

// CargarListaPaises: every country of the country file in code order (the end record is not an
// entry: choosing it would name no country).
store::Result<CountryList> CargarListaPaises(store::KeyedFile& paises);

// The entries of every record of `file` whose key begins with `prefix` (each component already
// cut or padded to its width), in key order: its field `nameField` and its record number.
store::Result<std::vector<PlaceEntry>> placesInRange(store::KeyedFile& file,
                                                     std::string_view prefix, int nameField);

// Every city of country `codigoPais`, whatever its region and province, sorted by name; cities
// of equal names keep their key order.
store::Result<std::vector<PlaceEntry>> allCitiesByName(store::KeyedFile& ciudades,
                                                       std::string_view codigoPais);

// A drop-down list of a window: its entries and the chosen position (-1: none).
struct SelectionList {
    std::vector<PlaceEntry> entries;
    int index = -1;

    void clear() {
        entries.clear();
        index = -1;
    }
    // The record number behind entry `i`; 0 when there is no such entry.
    std::int32_t recordAt(int i) const {
        return i >= 0 && i < static_cast<int>(entries.size())
                   ? entries[static_cast<std::size_t>(i)].record
                   : 0;
    }
};

// The four lists of a window and the fills of the lower three from the code boxes.
class PlaceLists {
  public:
    explicit PlaceLists(ReferenceData& data) : data_(data) {}

    SelectionList ComboPaises, ComboRegiones, ComboProvincias, ComboCiudades;

    // Window loading: the country list into ComboPaises, the lower lists emptied.
    void load();
    // Ver_Regiones, Ver_Provincias, Ver_Ciudades: the regions of the country, the provinces of
    // the country and region, the cities of the country, region and province (codes as typed,
    // each cut or padded to 3). Ver_Todas_Ciudades: all cities of the country by name.
    store::Status Ver_Regiones(std::string_view pais);
    store::Status Ver_Provincias(std::string_view pais, std::string_view region);
    store::Status Ver_Ciudades(std::string_view pais, std::string_view region,
                               std::string_view provincia);
    store::Status Ver_Todas_Ciudades(std::string_view pais);

  private:
    store::Status fill(SelectionList& list, const store::KeyedFileSpec& spec,
                       std::initializer_list<std::string_view> codes, int nameField);

    ReferenceData& data_;
};

}  // namespace geo
