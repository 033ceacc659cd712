// The amateur band of a frequency, by the band names and edges of the log exchange format.
#pragma once

#include <optional>
#include <string_view>

namespace stationlog {

// The band holding `khz` ("20m", "70cm"), edges included; "" when no band holds it.
std::string_view bandOf(double khz);

// The lower edge in kilohertz of the band named `band` (any case: "20M" is "20m"); nullopt
// when no band has that name.
std::optional<double> bandLowerEdge(std::string_view band);

}  // namespace stationlog
