// The band table, lower and upper edge in megahertz.
#include "log/bands.h"

namespace stationlog {

namespace {
// Edges are in megahertz, as the table lists them; both functions multiply them by 1000 to work in
// kilohertz.
struct Band {
    std::string_view name;
    double low, high;
};
// The bands are searched in this order and the first one that holds a frequency wins. 54000 kHz is
// therefore 6m, since 6m comes first and 5m begins above it.
constexpr Band kBands[] = {
    {"2190m", .1357, .1378}, {"630m", .472, .479},    {"560m", .501, .504},
    {"160m", 1.8, 2.0},      {"80m", 3.5, 4.0},       {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},       {"30m", 10.1, 10.15},    {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168}, {"15m", 21.0, 21.45},    {"12m", 24.890, 24.99},
    {"10m", 28.0, 29.7},     {"8m", 40, 45},          {"6m", 50, 54},
    {"5m", 54.000001, 69.9}, {"4m", 70, 71},          {"2m", 144, 148},
    {"1.25m", 222, 225},     {"70cm", 420, 450},      {"33cm", 902, 928},
    {"23cm", 1240, 1300},    {"13cm", 2300, 2450},    {"9cm", 3300, 3500},
    {"6cm", 5650, 5925},     {"3cm", 10000, 10500},   {"1.25cm", 24000, 24250},
    {"6mm", 47000, 47200},   {"4mm", 75500, 81000},   {"2.5mm", 119980, 123000},
    {"2mm", 134000, 149000}, {"1mm", 241000, 250000}, {"submm", 300000, 7500000},
};
}  // namespace

std::string_view bandOf(double khz) {
    // Compared in kilohertz, rounded to the hertz, so that 14000 kHz is exactly the edge.
    for (const Band& b : kBands) {
        // The half-hertz margin covers the rounding of the product in doubles: 18.068 * 1000 need
        // not come out as exactly 18068, yet 18068 kHz still lands in 17m.
        if (khz >= b.low * 1000 - 0.0005 && khz <= b.high * 1000 + 0.0005) return b.name;
    }
    return "";
}

std::optional<double> bandLowerEdge(std::string_view band) {
    for (const Band& b : kBands) {
        if (b.name.size() != band.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < band.size() && same; ++i) {
            // Only ASCII capitals are lowered, by adding 32. The table's names are all lower case,
            // so "20M" and "SUBMM" match and the result for "20m" is 14000.
            const char c =
                band[i] >= 'A' && band[i] <= 'Z' ? static_cast<char>(band[i] + 32) : band[i];
            same = c == b.name[i];
        }
        if (same) return b.low * 1000;
    }
    return std::nullopt;
}

}  // namespace stationlog
