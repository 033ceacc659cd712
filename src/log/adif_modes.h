// The contact's mode number beyond the transceiver's: every mode and submode of ADIF has a fixed
// number of its own above the transceiver's 1 to 9, from a table that is never renumbered (new
// ADIF modes are appended), so that a contact logged in FT8 or PSK31 keeps its mode in the
// record's mode field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace stationlog {

struct AdifMode {
    int number;
    std::string_view mode;
    std::string_view submode;  // empty: the mode alone
};

// The first number of the table; 1 to 9 are the transceiver's modes (8: none).
inline constexpr int kFirstAdifMode = 10;

std::span<const AdifMode> adifModes();

// The mode number of a MODE and SUBMODE read from a file (any case): the transceiver's mode
// where it is one (SSB with LSB or USB, or by `khz` below or above 10 MHz without a submode; CW;
// FM; AM; RTTY and FSK), else the table's pair; a submode written in MODE, as some writers do,
// is read as its pair. nullopt when neither is known.
std::optional<int> modeNumber(std::string_view mode, std::string_view submode, double khz);

// The ADIF MODE and SUBMODE of a mode number: LSB and USB are SSB with that submode, CW reverse
// ("CS-R") is CW, FSK and its reverse are RTTY, a table number its pair. Empty for 8 and
// numbers nobody knows.
std::pair<std::string, std::string> adifPair(int number);

// The name a window shows for a number of the table: its submode, else its mode ("FT4",
// "FT8"); empty for the transceiver's modes and unknown numbers.
std::string_view adifModeName(int number);

}  // namespace stationlog
