// The colour of each band's points on the map and in its legend, as 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string_view>

namespace map {

// Fixed colours for the bands of the log's band table, told apart at a glance on the HF bands
// (the warm colours for the low bands, the cool ones for the high); stations never worked and
// bands without a colour of their own are grey.
std::uint32_t bandColour(std::string_view band, bool worked = true);

}  // namespace map
