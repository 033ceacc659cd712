// What the control port tells its clients about the transceiver: the protocol's names and bit
// values of the TS-870's modes, its frequency ranges, the S-meter's scale in decibels, and the
// capability dump a client reads when it opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "panel/receive_range.h"

namespace net {

// The protocol's name of the "MD" mode number ("USB" for 2, "RTTY" for 6); "" for numbers
// without a mode.
std::string_view modeName(int modeNumber);
// The "MD" mode number of a protocol mode name; nullopt for names the transceiver lacks.
std::optional<int> modeNumber(std::string_view name);
// True for the protocol's mode names this transceiver has no mode for ("PKTUSB", "WFM").
bool isOtherKnownMode(std::string_view name);

// The receiver's range, hertz: what a client may tune.
inline constexpr std::int64_t kLowestHertz = panel::kLowestHertz;
inline constexpr std::int64_t kHighestHertz = panel::kHighestHertz;

// An S-meter reading (0 .. 30; 15 is S9, 30 is S9 + 60 dB) in decibels over S9, as the
// protocol's STRENGTH level gives it: 3.6 dB a unit below S9 (S0 is -54 dB), 4 dB above it,
// rounded to the nearest decibel. Readings beyond the scale count as its ends.
int strengthDecibels(int reading);

// The answer to "\dump_state" without the extended form's header and end: protocol version,
// rig model, ITU region, the receive and transmit ranges, tuning steps, filters, RIT, the
// levels offered (STRENGTH only), the key=value lines and "done", each line ending in "\n".
const std::string& dumpState();

}  // namespace net
