// What the band-plan panel shows: three rows of four texts around the current segment, and the
// current segment itself (the record the tuning controls work in).
#pragma once

#include <array>
#include <string>

namespace panel {

// A copy of one segment record of the band plan. Texts are Windows-1252 bytes without their
// trailing blanks; descriptions[k] is slot k (slot 0 is never filled).
struct BandSegment {
    int record = 0;  // record number in Frecs.DAT; the band-plan bar position is record - 1
    float start = 0;
    float end = 0;
    std::string band;
    std::array<std::string, 3> descriptions;
};

// One row of the panel: start, end, band name, description. A header or trailer row is four
// texts of a single blank.
using BandPlanRow = std::array<std::string, 4>;

struct BandPlanRows {
    std::array<BandPlanRow, 3> rows;
    BandSegment current;  // the middle row's record
};

}  // namespace panel
