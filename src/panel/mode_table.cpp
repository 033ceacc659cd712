// The per-mode tables of the operating controls: modes 7 and 9 use the tables of 3 and 6.
#include "panel/mode_table.h"

#include <algorithm>
#include <array>
#include <span>

namespace panel {
namespace {

// Rows are found by mode number, not by index, and mode 8 has no row. CS-R and FSK-R carry the CW
// and FSK shapes and the same step counts, and every lookup below goes by shape, so they share
// those modes' tables.
constexpr std::array<ModeRow, 8> kRows = {{
    {1, "LSB", 10, 12, "##,##0", PassbandShape::Ssb},
    {2, "USB", 10, 12, "##,##0", PassbandShape::Ssb},
    {3, "CW", 6, 13, "#,##0", PassbandShape::Cw},
    {4, "FM", 6, 0, "#,##0", PassbandShape::Fm},
    {5, "AM", 4, 6, "##,##0", PassbandShape::Am},
    {6, "FSK", 4, 0, "##,##0", PassbandShape::Fsk},
    {7, "CS-R", 6, 13, "#,##0", PassbandShape::Cw},
    {9, "FSK-R", 4, 0, "##,##0", PassbandShape::Fsk},
}};

// "FW" values by filter position, units of 10 Hz.
constexpr int kSsbFilter[] = {0, 5, 10, 20, 30, 40, 50, 60, 80, 100};
// Each filter table holds exactly filterSteps entries for its modes (SSB 10, CW 6, FM 6, AM 4, FSK
// 4), so position p reads entry p - 1.
constexpr int kCwFilter[] = {5, 10, 20, 40, 60, 100};
constexpr int kFmFilter[] = {500, 600, 800, 1000, 1200, 1400};
constexpr int kAmFilter[] = {0, 10, 20, 50};
constexpr int kFskFilter[] = {25, 50, 100, 150};

// IF values by IF position, hertz: the high cut falls as the position rises.
constexpr int kSsbHighCut[] = {6000, 4600, 3400, 3000, 2800, 2600,
                               2400, 2200, 2000, 1800, 1600, 1400};
// Like the SSB table (12 entries), this one holds ifSteps entries (6 for AM). CW has no table: its
// shift is 400 + 50 x (position - 1), so 400 .. 1000 Hz over its 13 positions.
constexpr int kAmHighCut[] = {7000, 6000, 5000, 4000, 3000, 2500};
constexpr int kCwShiftFirst = 400;
constexpr int kCwShiftStep = 50;

// The clamp turns any position into a valid index: position 0 reads the first entry, and position
// 9 of the four AM filters reads the last (50).
int at(std::span<const int> table, int position) {
    const int index = std::clamp(position, 1, static_cast<int>(table.size())) - 1;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

const ModeRow* modeRow(int mode) {
    const auto* row = std::find_if(kRows.begin(), kRows.end(),
                                   [mode](const ModeRow& r) { return r.mode == mode; });
    return row == kRows.end() ? nullptr : row;
}

std::string_view modeName(int mode) {
    const ModeRow* row = modeRow(mode);
    return row ? row->name : std::string_view{};
}

int filterValue(int mode, int filterPosition) {
    const ModeRow* row = modeRow(mode);
    if (!row) return 0;
    switch (row->shape) {
        case PassbandShape::Ssb:
            return at(kSsbFilter, filterPosition);
        case PassbandShape::Cw:
            return at(kCwFilter, filterPosition);
        case PassbandShape::Fm:
            return at(kFmFilter, filterPosition);
        case PassbandShape::Am:
            return at(kAmFilter, filterPosition);
        case PassbandShape::Fsk:
            return at(kFskFilter, filterPosition);
    }
    return 0;
}

int ifValue(int mode, int ifPosition) {
    const ModeRow* row = modeRow(mode);
    if (!row) return 0;
    switch (row->shape) {
        case PassbandShape::Ssb:
            return at(kSsbHighCut, ifPosition);
        case PassbandShape::Am:
            return at(kAmHighCut, ifPosition);
        case PassbandShape::Cw:
            // CW clamps to the row's ifSteps because there is no table size to clamp to.
            return kCwShiftFirst + kCwShiftStep * (std::clamp(ifPosition, 1, row->ifSteps) - 1);
        case PassbandShape::Fm:
        case PassbandShape::Fsk:
            return 0;
    }
    return 0;
}

int passbandWidth(int mode, int filterPosition, int ifPosition) {
    const ModeRow* row = modeRow(mode);
    if (!row) return 0;
    // filterValue is in units of 10 Hz; times 10 gives hertz.
    const int filterHertz = filterValue(mode, filterPosition) * 10;
    switch (row->shape) {
        case PassbandShape::Ssb:
        case PassbandShape::Am:
            // LSB at filter position 2 and IF position 1: 6000 - 5 x 10 = 5950 Hz.
            return ifValue(mode, ifPosition) - filterHertz;
        case PassbandShape::Cw:
        case PassbandShape::Fm:
        case PassbandShape::Fsk:
            // CW at filter position 3: 20 x 10 = 200 Hz; the IF position plays no part.
            return filterHertz;
    }
    return 0;
}

}  // namespace panel
