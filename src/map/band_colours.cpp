// The band palette.
#include "map/band_colours.h"

namespace map {

namespace {
// One band name and its colour as 0xRRGGBB; `band` points at a string literal, so the table needs
// no storage of its own.
struct BandColour {
    std::string_view band;
    std::uint32_t rgb;
};
// Searched in order by exact text, so a band gets its colour only when its name matches an entry
// letter for letter ("20m", not "20M").
constexpr BandColour kColours[] = {
    {"160m", 0x7f3b08}, {"80m", 0xd7301f}, {"60m", 0xf16913}, {"40m", 0xfdae37},  {"30m", 0xc7b500},
    {"20m", 0x31a354},  {"17m", 0x17becf}, {"15m", 0x2171b5}, {"12m", 0x6a51a3},  {"10m", 0xd4449a},
    {"6m", 0x8c564b},   {"4m", 0x637939},  {"2m", 0x393b79},  {"70cm", 0x843c39},
};
constexpr std::uint32_t kNotWorked = 0x8c8c8c;
constexpr std::uint32_t kOtherBand = 0x525252;
}  // namespace

std::uint32_t bandColour(std::string_view band, bool worked) {
    // Not being worked wins over the band: a station never worked gets kNotWorked whatever its
    // band, even one with a colour of its own.
    if (!worked) return kNotWorked;
    for (const BandColour& c : kColours)
        if (c.band == band) return c.rgb;
    return kOtherBand;
}

}  // namespace map
