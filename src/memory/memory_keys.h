// The keys of the memory file, built in one place for the memory panel, its tests and its tools:
// the bank code of a bank number, the ten-digit frequency field, the bank key and the memory key,
// and the stored mode names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace memory {

inline constexpr int kBankWidth = 3;
inline constexpr int kModeWidth = 5;
inline constexpr int kFrequencyWidth = 10;
inline constexpr int kKeyWidth = kBankWidth + kModeWidth + kFrequencyWidth;
inline constexpr int kCommentWidth = 30;
inline constexpr int kLastBank = 999;

// The mode and frequency fields of a bank record: "0" sorts before every mode name, so a bank
// record comes before the memories of its bank.
inline constexpr std::string_view kBankMode = "00000";
inline constexpr std::string_view kBankFrequency = "0000000000";

// The bank number of the text in the bank box: the number at its start (0 when it does not
// begin with one), its fraction dropped. nullopt when that number is outside 0 .. 999, which
// has no bank code.
std::optional<int> bankNumber(std::string_view boxText);
// The bank number of a value read otherwise: its fraction dropped; nullopt outside 0 .. 999.
std::optional<int> bankNumber(double value);

// The bank code of bank n (0 .. 999): three digits with leading zeros, "007". Numbers outside
// the range are clamped into it; callers check with bankNumber first.
std::string bankCode(int n);

// The frequency field of a frequency in kHz: its whole hertz as ten digits with leading zeros,
// "0014200000" for 14,200.000 kHz. Hertz are rounded down, as the frequency command does, so a
// memory holds the frequency that was sent. nullopt for a frequency that is negative, not a
// number, or needs more than ten digits (10,000,000 kHz and above).
std::optional<std::string> frequencyField(double kHz);

// The frequency in kHz of a frequency field (its leading digits; 0 when there are none).
double frequencyKHz(std::string_view field);

// The key of the bank record of `bankCode`: the code followed by fifteen zeros.
std::string bankKey(std::string_view bankCode);

// The key of a memory: bank code, mode name and frequency field, each cut or padded to its
// width, joined.
std::string memoryKey(std::string_view bankCode, std::string_view modeName,
                      std::string_view frequencyField);

// The mode name as the memory file stores it, padded to five characters: "FM   ". Mode 8 and
// numbers without a mode give five blanks.
std::string storedModeName(int mode);

// The mode number (1 .. 7, 9) whose stored name is `name` (cut or padded to five characters);
// 0 when no mode button has that name, as for an empty row or five blanks.
int modeNumber(std::string_view name);

}  // namespace memory
