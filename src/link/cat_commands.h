// Every CAT command the program sends to the TS-870, built as one complete text with its ";",
// and the reading of the one reply it reads, the S-meter's "SMnnnn;".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace catlink::cat {

// Numeric parameters are fixed-width digits with leading zeros; a value outside the width's
// range is clamped into it (0 .. 10^n - 1), so every command has its exact length.

// "FA" + 11 digits of hertz + ";": hertz is the integer part of kilohertz * 1000, rounded
// toward minus infinity (14150 -> "FA00014150000;").
std::string vfoAFrequency(double kilohertz);
// The whole hertz vfoAFrequency sends for `kilohertz`, before the clamp to 11 digits.
std::int64_t frequencyHertz(double kilohertz);
// "FA" + 11 digits of exactly `hertz` + ";", clamped into 0 .. 99,999,999,999.
std::string vfoAFrequencyHertz(std::int64_t hertz);
// "MD" + mode number 1..9 (1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R) + ";".
std::string mode(int modeNumber);
// "FW" + 4 digits, the DSP filter value in units of 10 Hz.
std::string dspFilter(int value);
// "IS+" + 4 digits of hertz: the IF high cut or CW shift. Always "+".
std::string ifSetting(int hertz);
// "AG", "CG", "MG", "NL" + 3 digits (0..255); "PC" + 3 digits (watts).
std::string afGain(int value);
std::string carrierGain(int value);
std::string micGain(int value);
std::string noiseBlankerLevel(int value);
std::string power(int watts);
// "NB", "NT", "BC", "NR" + "0" (off) or "1" (on) + ";".
std::string noiseBlanker(bool on);
std::string autoNotch(bool on);
std::string beatCancel(bool on);
std::string noiseReduction(bool on);
// "RX;", "TX;", "SM;".
std::string receive();
std::string transmit();
std::string readSMeter();

// The two forms of the extended-menu command: three value digits when a whole menu set is
// activated, four when a menu page sends one item.
enum class MenuForm { Activation, Page };
// "EX" + 3-digit item number + 3 or 4 value digits + ";".
std::string extendedMenu(int item, int value, MenuForm form);

// The S-meter reading of a collected reply: the text up to its first ";" must end in "SM",
// four digits, ";" (anything before "SM" is line noise and is ignored). The value is returned
// as sent: the transceiver's scale is 0..30, larger values are passed on for the caller to
// clamp. nullopt for anything else: no ";", "SM;", fewer or more digits, other replies ("?;").
std::optional<int> sMeterReading(std::string_view reply);

}  // namespace catlink::cat
