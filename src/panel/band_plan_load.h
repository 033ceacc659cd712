// The load of the band plan: the column files F1.CSV .. F5.CSV of the data directory become a
// new "Frecs.DAT" (header, one record per line, trailer).
#pragma once

#include <filesystem>

#include "store/status.h"

namespace panel {

// Reads F1.CSV (start, kHz), F2.CSV (end, kHz), F3.CSV (band name, "ND" for none), F4.CSV
// (Spanish description) and F5.CSV (English description) from `dataDir`, all names matched
// without regard to letter case, and replaces "Frecs.DAT" there with the plan they describe.
//
// Every line is checked before anything is written: all five files present; F2 .. F5 with at
// least as many lines as F1.CSV and no further lines other than blank ones; each start and end
// a number (the number in the first 5 characters of the line, which must begin with one);
// start and end within the transceiver's receive range (100 to 30000 kHz) and start <= end; at
// most 32765 lines. A refusal names the file and the line
// ("F2.CSV: line 7: ...") and leaves any old Frecs.DAT as it was; so does a failing write,
// because the new file is written beside the old one and renamed into place when complete.
// Blank lines at the end of F1.CSV are not segments.
store::Status loadBandPlan(const std::filesystem::path& dataDir);

}  // namespace panel
