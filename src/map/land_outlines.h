// The land outlines of the map, read from TIERRA.TXT in the shipped data folder (Natural Earth's
// 1:110m land, written by tools/geodata from the npm package world-atlas; see data/README.md).
//
// The file is ASCII text, any line ends. Line 1: "TIERRA 1 RINGS POINTS" (the format's version,
// the number of rings and of points). Then one line per ring: its point count (at least 3), then
// for each point its latitude and longitude in hundredths of a degree (north and east positive)
// as the step from the point before, the first point's from 0 0. Rings are closed implicitly and
// follow the sphere: a ring may cross the 180th meridian, and Antarctica's goes round the pole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geo/entity_positions.h"
#include "store/status.h"

namespace map {

class LandOutlines {
  public:
    static constexpr std::string_view kFileName = "TIERRA.TXT";
    // Bounds far above the shipped file (126 rings, 4,995 points, 36 KB): what is read
    // is refused beyond them before it is held.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr std::size_t kMaxRings = 20000;
    static constexpr std::size_t kMaxPoints = 500000;

    // No land: nothing is drawn.
    LandOutlines() = default;

    // Reads kFileName from `dir` (name matched without regard to letter case). Anything that is
    // not the format above, a count beyond the bounds, a point outside -90..90 or -180..180, is
    // an error naming the file and the line; nothing is thrown.
    static store::Result<LandOutlines> load(const std::filesystem::path& dir);
    // The same from the file's text; `name` names it in errors.
    static store::Result<LandOutlines> parse(std::string_view text, const std::string& name);

    std::size_t ringCount() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::size_t pointCount() const { return points_.size(); }
    std::span<const geo::GeoPoint> ring(std::size_t i) const {
        return {points_.data() + starts_[i], starts_[i + 1] - starts_[i]};
    }

  private:
    std::vector<geo::GeoPoint> points_;
    std::vector<std::size_t> starts_;  // ring i is points_[starts_[i]] .. points_[starts_[i+1]]
};

}  // namespace map
