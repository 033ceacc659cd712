// The amateur band of a frequency, by the band names and edges of the log exchange format.
#pragma once

#include <string_view>

namespace stationlog {

// The band holding `khz` ("20m", "70cm"), edges included; "" when no band holds it.
std::string_view bandOf(double khz);

}  // namespace stationlog
