// Writing TIERRA.TXT: a header line, then each ring on one line as its point count, its first
// point and the steps from each point to the next, in hundredths of a degree.
#include "land_outlines_gen.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

namespace geodata {

namespace {

// Coordinates are held as integers to keep them exact: 12.34 degrees is 1234.
struct Point {
    int latitude;  // hundredths of a degree
    int longitude;
};

// "-59.57" as -5957: an optional minus, digits, a point and exactly two digits.
std::optional<int> hundredths(const std::string& text, int limit) {
    // `i` is the index of the first digit, skipping one leading minus.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    // The point must have a digit before it, be followed by exactly two digits, and have at most
    // three digits before it. For "-59.57", i=1, point=3 and size=6, so the text is accepted and
    // becomes -5957. "5.5", "-.50" and "1234.00" are refused.
    if (point == std::string::npos || point == i || point + 3 != text.size() || point - i > 3)
        return std::nullopt;
    int value = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (k == point) continue;
        // Any other character is refused, including a second minus or a second point.
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        value = value * 10 + (text[k] - '0');
    }
    // The limit bounds the magnitude, so 90.00 and -90.00 both pass while 90.01 (9001) does not.
    if (value > limit) return std::nullopt;
    return i ? -value : value;
}

}  // namespace

bool writeLandOutlines(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "tsfrec-geodata: cannot read " << source << "\n";
        return false;
    }
    std::vector<std::vector<Point>> rings;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto refuse = [&](const std::string& why) {
            std::cerr << source << ":" << number << ": " << why << "\n";
            return false;
        };
        // The line needs exactly two tabs: missing ones and a third one are both refused.
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos || line.find('\t', b + 1) != line.npos)
            return refuse("three fields separated by tabs expected");
        const std::string ring = line.substr(0, a);
        const auto lat = hundredths(line.substr(a + 1, b - a - 1), 9000);
        const auto lon = hundredths(line.substr(b + 1), 18000);
        if (!lat || !lon) return refuse("a latitude and a longitude with two decimals expected");
        // A line either continues the current ring or starts the next one. With two rings read,
        // "2" continues and "3" starts a new ring, while "1" or "4" is refused. The previous
        // ring's size is checked only when the next ring starts.
        if (ring == std::to_string(rings.size() + 1)) {
            if (!rings.empty() && rings.back().size() < 3)
                return refuse("a ring of fewer than 3 points");
            rings.emplace_back();
        } else if (ring != std::to_string(rings.size())) {
            return refuse("ring " + std::to_string(rings.size()) + " or " +
                          std::to_string(rings.size() + 1) + " expected");
        }
        rings.back().push_back({*lat, *lon});
    }
    // The last ring has no following ring to trigger the check above, so it is checked here.
    if (rings.empty() || rings.back().size() < 3) {
        std::cerr << source << ": no rings, or a last ring of fewer than 3 points\n";
        return false;
    }
    std::size_t points = 0;
    for (const auto& ring : rings) points += ring.size();
    std::string out =
        "TIERRA 1 " + std::to_string(rings.size()) + " " + std::to_string(points) + "\r\n";
    for (const auto& ring : rings) {
        out += std::to_string(ring.size());
        // The first step is measured from (0,0), so it is the ring's absolute first point. Points
        // (100,200) and (150,190) are written as "2 100 200 50 -10".
        Point at{0, 0};
        for (const Point& p : ring) {
            out += " " + std::to_string(p.latitude - at.latitude) + " " +
                   std::to_string(p.longitude - at.longitude);
            at = p;
        }
        out += "\r\n";
    }
    // Flushing surfaces a failed open or a failed write as a false stream state.
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "tsfrec-geodata: cannot write " << target << "\n";
        return false;
    }
    return true;
}

}  // namespace geodata
