// The passband picture: dark cells on the left, the yellow passband, dark cells on the right.
#include "panel/passband.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "panel/mode_table.h"

namespace panel {
namespace {

// Tables indexed by bar position - 1. Out-of-range positions read the nearest entry.
int at(std::span<const int> table, int position) {
    const int index = std::clamp(position, 1, static_cast<int>(table.size())) - 1;
    return table[static_cast<std::size_t>(index)];
}

constexpr int kSsbLeft[] = {0, 1, 3, 5, 7, 8, 9, 10, 12, 13};            // by filter position
constexpr int kSsbRight[] = {0, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // by IF position
constexpr int kAmLeft[] = {0, 2, 5, 9};
constexpr int kAmRight[] = {0, 2, 4, 6, 8, 10};
constexpr int kFskSides[] = {13, 11, 7, 3};  // the FSK passband stays centred
constexpr int kFmLeft[] = {10, 9, 7, 5, 3, 1};
constexpr int kFmWidth[] = {10, 12, 16, 20, 24, 28};
constexpr int kCwBase[] = {6, 5, 4, 3, 1, 0};
constexpr int kCwWidth[] = {2, 4, 6, 8, 12, 20};
constexpr int kCwShiftSteps = 13;
constexpr int kCwWidestFilter = 6;

// Dark cells 1 .. left, yellow cells left + 1 .. left + width, dark the rest; cells outside
// 1 .. 30 are dropped.
std::array<Rgb, kPassbandCells> paint(int left, int width) {
    std::array<Rgb, kPassbandCells> cells;
    for (int n = 1; n <= kPassbandCells; ++n) {
        const bool inside = n > left && n <= left + width;
        cells[static_cast<std::size_t>(n - 1)] = inside ? kYellow : kDarkGrey;
    }
    return cells;
}

}  // namespace

std::array<Rgb, kPassbandCells> passbandPicture(PassbandShape shape, int filterPosition,
                                                int ifPosition) {
    switch (shape) {
        case PassbandShape::Ssb: {
            const int left = at(kSsbLeft, filterPosition);
            return paint(left, kPassbandCells - left - at(kSsbRight, ifPosition));
        }
        case PassbandShape::Am: {
            const int left = at(kAmLeft, filterPosition);
            return paint(left, kPassbandCells - left - at(kAmRight, ifPosition));
        }
        case PassbandShape::Fsk: {
            const int side = at(kFskSides, filterPosition);
            return paint(side, kPassbandCells - 2 * side);
        }
        case PassbandShape::Fm:
            return paint(at(kFmLeft, filterPosition), at(kFmWidth, filterPosition));
        case PassbandShape::Cw: {
            // The shift moves the passband one cell per 50 Hz; the widest filter is drawn three
            // cells further left so that it stays on the strip, and may start left of cell 1.
            const int f = std::clamp(filterPosition, 1, kCwWidestFilter);
            const int shift = std::clamp(ifPosition, 1, kCwShiftSteps);
            const int offset = f == kCwWidestFilter ? shift - 3 : shift;
            return paint(at(kCwBase, f) + offset - 1, at(kCwWidth, f));
        }
    }
    return paint(0, 0);
}

}  // namespace panel

namespace panel {

BarPositions nearestPassband(int mode, int hertz, BarPositions now) {
    const ModeRow* row = modeRow(mode);
    if (!row) return now;
    const bool byIf = row->shape == PassbandShape::Ssb || row->shape == PassbandShape::Am;
    const int steps = byIf ? row->ifSteps : row->filterSteps;
    BarPositions best = now;
    int bestDistance = std::abs(passbandWidth(mode, now.filter, now.ifOffset) - hertz);
    for (int position = 1; position <= steps; ++position) {
        const BarPositions tried =
            byIf ? BarPositions{now.filter, position} : BarPositions{position, now.ifOffset};
        const int distance = std::abs(passbandWidth(mode, tried.filter, tried.ifOffset) - hertz);
        if (distance < bestDistance) {
            best = tried;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace panel
