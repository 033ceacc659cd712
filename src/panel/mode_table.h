// The operating modes of the transceiver as the panel knows them: name, the ranges of the
// filter and IF-offset bars, the DSP filter and IF values of each bar position, the picture.
#pragma once

#include <string_view>

#include "panel/passband.h"

namespace panel {

struct ModeRow {
    int mode = 0;                    // 1 .. 7, 9
    std::string_view name;           // "LSB", "USB", "CW", "FM", "AM", "FSK", "CS-R", "FSK-R"
    int filterSteps = 0;             // the filter bar runs 1 .. filterSteps
    int ifSteps = 0;                 // the IF-offset bar runs 1 .. ifSteps; 0: FM and FSK, no bar
    std::string_view filterPattern;  // how the filter label shows hertz ("##,##0", "#,##0")
    PassbandShape shape = PassbandShape::Ssb;
};

// The row of a mode that has a button; nullptr for mode 8 (the transceiver has no such button)
// and for numbers outside 1 .. 9. The rows are static constants.
const ModeRow* modeRow(int mode);

// The mode's name for the mode label; "" for mode 8 and numbers without a mode.
std::string_view modeName(int mode);

// The DSP filter value ("FW" parameter, units of 10 Hz) of filter position f (1 .. filterSteps).
// A position outside the range is taken as the nearest end; 0 for a mode without a row.
int filterValue(int mode, int filterPosition);

// The IF setting in hertz ("IS" parameter: high cut in LSB, USB and AM, shift in CW) of IF
// position i (1 .. ifSteps), the nearest end for a position outside; 0 for FM, FSK and modes
// without a row.
int ifValue(int mode, int ifPosition);

// The passband the mode's filter and IF positions give, hertz: the IF high cut less the DSP
// low cut in LSB, USB and AM, the DSP filter's width in CW, FM and FSK. 0 for modes without a
// row.
int passbandWidth(int mode, int filterPosition, int ifPosition);

}  // namespace panel
