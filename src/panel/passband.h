// The 30-cell picture of the DSP passband under the mode buttons: which cells are yellow for a
// mode's kind of picture and the positions of the filter and IF-offset bars.
#pragma once

#include <array>

#include "panel/rgb.h"

namespace panel {

inline constexpr int kPassbandCells = 30;

// The kinds of picture; modes that share filter tables share a picture (CW and CW reverse,
// FSK and FSK reverse, LSB and USB).
enum class PassbandShape { Ssb, Cw, Fm, Am, Fsk };

// Cell n (1 .. 30, left to right) at index n - 1: every cell is painted, yellow inside the
// passband, dark grey outside. Positions outside the shape's bar ranges are taken as the
// nearest end of the range. Cells that a CW picture would place left of cell 1 or right of
// cell 30 are not shown, so such a passband shows fewer yellow cells.
std::array<Rgb, kPassbandCells> passbandPicture(PassbandShape shape, int filterPosition,
                                                int ifPosition);

// The bar positions of mode `mode` whose passband is nearest `hertz`, from the positions
// `filterPosition` and `ifPosition` shown now: the IF high cut sets the width in LSB, USB and AM
// (only the IF position moves), the DSP filter elsewhere (only the filter position moves); the
// first of two equally near, and the present positions when none is nearer. An unknown mode
// keeps the present positions.
struct BarPositions {
    int filter = 0;
    int ifOffset = 0;
    friend bool operator==(const BarPositions&, const BarPositions&) = default;
};
BarPositions nearestPassband(int mode, int hertz, BarPositions now);

}  // namespace panel
