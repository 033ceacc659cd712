// The names of a station's country, region and province for the log's windows, where a code
// that is not in the reference files shows "Pais no encontrado", "Region no encontrada" or
// "Provincia no encontrada" instead of a message.
#pragma once

#include <string>
#include <string_view>

#include "geo/reference_data.h"
#include "geo/reference_window.h"
#include "store/status.h"

namespace stationlog {

// The names of the codes in `boxes` into its name labels. A region or province code that is
// empty or begins with a blank names none: its name is empty. Fails when a reference file is not
// open or cannot be read.
store::Status placeNames(geo::ReferenceData& data, geo::PlaceBoxes& boxes);

}  // namespace stationlog
