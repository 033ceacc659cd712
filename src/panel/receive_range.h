// The transceiver's receive range, 100 kHz to 30 MHz: what the panel tunes and sends, what the
// segments of a band plan may span, and what a client of the control port may set.
#pragma once

#include <cstdint>

namespace panel {

inline constexpr std::int64_t kLowestHertz = 100'000;
inline constexpr std::int64_t kHighestHertz = 30'000'000;
inline constexpr double kLowestKHz = kLowestHertz / 1000.0;
inline constexpr double kHighestKHz = kHighestHertz / 1000.0;

// Whether the transceiver can be tuned to `kHz` (false for NaN).
inline bool inReceiveRange(double kHz) {
    return kHz >= kLowestKHz && kHz <= kHighestKHz;
}

}  // namespace panel
