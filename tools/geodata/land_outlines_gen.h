// The map's land outlines, data/TIERRA.TXT, from their readable source land.tsv (one point a
// line: ring number from 1, latitude and longitude in degrees with two decimals). The format
// is the one map::LandOutlines reads (src/map/land_outlines.h).
#pragma once

#include <string>

namespace geodata {

// Reads `source`, checks every line (rings numbered 1, 2, ... in order, at least three points
// each, degrees written with exactly two decimals, latitude -90 to 90, longitude -180 to 180)
// and writes `target`. False, with a line on standard error naming the file and line, when the
// source is refused or the target cannot be written.
bool writeLandOutlines(const std::string& source, const std::string& target);

}  // namespace geodata
