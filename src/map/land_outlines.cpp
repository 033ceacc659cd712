// Reading TIERRA.TXT.
#include "map/land_outlines.h"

#include <charconv>

#include "store/record_file.h"

namespace map {

namespace {

// The next whole number of a line, blanks before it passed over; false at the line's end or on
// anything that is not a number that fits.
bool nextNumber(std::string_view line, std::size_t& at, long& value) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    // Only blanks were left: no number. So a ring line that ends early reads as a missing point.
    if (at == line.size()) return false;
    const char* first = line.data() + at;
    // from_chars takes a leading minus but not a plus sign; a value that does not fit a long sets
    // ec and is refused.
    const auto [end, ec] = std::from_chars(first, line.data() + line.size(), value);
    if (ec != std::errc() || end == first) return false;
    at = static_cast<std::size_t>(end - line.data());
    // The number must end at a blank or at the line's end, so "12x" is refused rather than read as
    // 12.
    return at == line.size() || line[at] == ' ' || line[at] == '\t';
}

std::string lineText(std::size_t line) {
    return "line " + std::to_string(line) + ": ";
}

}  // namespace

store::Result<LandOutlines> LandOutlines::load(const std::filesystem::path& dir) {
    auto text = store::readBoundedColumnText(dir, kFileName, kMaxFileBytes);
    if (!text) return text.error();
    return parse(*text, std::string(kFileName));
}

store::Result<LandOutlines> LandOutlines::parse(std::string_view text, const std::string& name) {
    // A cheap refusal before any line is split; the ring and point bounds below limit what is
    // actually held.
    if (text.size() > 2 * kMaxFileBytes) return store::refused(name, "the text is too long");
    std::size_t at = 0, number = 1;
    std::string_view line;
    if (!store::nextLine(text, at, line) || !line.starts_with("TIERRA "))
        return store::corrupt(name, lineText(1) + "\"TIERRA 1 RINGS POINTS\" expected");
    // 7 is the length of "TIERRA ", so the numbers are read from just after it.
    std::size_t cursor = 7;
    long version = 0, rings = 0, points = 0;
    // cursor must reach the line's end after the third number, so anything after it is refused,
    // trailing blanks included.
    if (!nextNumber(line, cursor, version) || version != 1 || !nextNumber(line, cursor, rings) ||
        !nextNumber(line, cursor, points) || cursor != line.size())
        return store::corrupt(name, lineText(1) + "\"TIERRA 1 RINGS POINTS\" expected");
    // In this order, neither count is negative when it is cast to size_t. points >= 3 * rings
    // leaves room for three points a ring: 126 rings need at least 378 points.
    if (rings < 1 || static_cast<std::size_t>(rings) > kMaxRings || points < 3 * rings ||
        static_cast<std::size_t>(points) > kMaxPoints) {
        return store::refused(name, lineText(1) + std::to_string(rings) + " rings of " +
                                        std::to_string(points) +
                                        " points are beyond what the "
                                        "map takes (1 to " +
                                        std::to_string(kMaxRings) + " rings, 3 to " +
                                        std::to_string(kMaxPoints) + " points, 3 a ring at least)");
    }
    LandOutlines land;
    // Reserved from the header's counts, which the checks above keep within kMaxPoints and
    // kMaxRings.
    land.points_.reserve(static_cast<std::size_t>(points));
    land.starts_.reserve(static_cast<std::size_t>(rings) + 1);
    // starts_ opens with offset 0 and gains one end offset per ring, so ringCount() is
    // starts_.size() - 1.
    land.starts_.push_back(0);
    while (store::nextLine(text, at, line)) {
        ++number;
        // An empty line at the very end of the text is the newline after the last ring. An empty
        // line anywhere else fails below as a ring without a count.
        if (line.empty() && at >= text.size()) break;  // the end of the last line
        if (land.ringCount() == static_cast<std::size_t>(rings))
            return store::corrupt(name, lineText(number) + "more rings than the first line says");
        cursor = 0;
        long count = 0;
        // A ring may not claim more than the points the header total leaves unclaimed, so points_
        // never grows past `points`. For the same reason, the subtraction cannot go below zero.
        if (!nextNumber(line, cursor, count) || count < 3 ||
            static_cast<std::size_t>(count) >
                static_cast<std::size_t>(points) - land.points_.size())
            return store::corrupt(name, lineText(number) +
                                            "a ring's point count (3 or more, within the total) "
                                            "expected first");
        // The running sums start again at 0 0 for each ring line, so each ring's first step is
        // from 0 0.
        long lat = 0, lon = 0;
        for (long k = 0; k < count; ++k) {
            long dLat = 0, dLon = 0;
            if (!nextNumber(line, cursor, dLat) || !nextNumber(line, cursor, dLon))
                return store::corrupt(name, lineText(number) + "point " + std::to_string(k + 1) +
                                                " of " + std::to_string(count) + " is missing");
            // Steps bounded first, so that no sum can overflow.
            if (dLat < -18000 || dLat > 18000 || dLon < -36000 || dLon > 36000)
                return store::corrupt(name, lineText(number) + "point " + std::to_string(k + 1) +
                                                " is off the earth");
            // The steps are bounded to ±18000 and ±36000, and the sums to ±9000 and ±18000 after
            // each step, so a sum stays within ±54000. Steps 4000 then 3000 give 7000, stored as
            // 70.00 degrees.
            lat += dLat;
            lon += dLon;
            if (lat < -9000 || lat > 9000 || lon < -18000 || lon > 18000)
                return store::corrupt(name, lineText(number) + "point " + std::to_string(k + 1) +
                                                " is off the earth");
            land.points_.push_back({lat / 100.0, lon / 100.0});
        }
        // Numbers left after the ring's last point, or blanks after it, refuse the line.
        if (cursor != line.size())
            return store::corrupt(name, lineText(number) + "more numbers than the ring's " +
                                            std::to_string(count) + " points");
        land.starts_.push_back(land.points_.size());
    }
    // Fewer rings or points than the header says can be caught only here, after the last line has
    // been read.
    if (land.ringCount() != static_cast<std::size_t>(rings) ||
        land.points_.size() != static_cast<std::size_t>(points)) {
        return store::corrupt(name, "the file holds " + std::to_string(land.ringCount()) +
                                        " rings of " + std::to_string(land.points_.size()) +
                                        " points, the first line says " + std::to_string(rings) +
                                        " of " + std::to_string(points));
    }
    return land;
}

}  // namespace map
