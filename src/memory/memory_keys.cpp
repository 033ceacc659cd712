// Key building of the memory file.
#include "memory/memory_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "panel/mode_table.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace memory {

std::optional<int> bankNumber(std::string_view boxText) {
    return bankNumber(text::numericValue(boxText));
}

std::optional<int> bankNumber(double value) {
    if (!std::isfinite(value) || value < 0 || value >= kLastBank + 1) return std::nullopt;
    return static_cast<int>(value);  // the fraction is dropped
}

std::string bankCode(int n) {
    return text::zeroPadded(std::clamp(n, 0, kLastBank), kBankWidth);
}

std::optional<std::string> frequencyField(double kHz) {
    // Whole hertz, rounding down; a product that misses a whole number by less than a microhertz
    // is that number, as in the frequency command (2.01 kHz is 2010 Hz).
    const double hertz = std::floor(kHz * 1000.0 + 1e-6);
    if (!(hertz >= 0) || hertz >= 1e10) return std::nullopt;  // also false for NaN
    return text::zeroPadded(static_cast<std::int64_t>(hertz), kFrequencyWidth);
}

double frequencyKHz(std::string_view field) {
    return text::numericValue(field) / 1000.0;
}

std::string bankKey(std::string_view bankCode) {
    return memoryKey(bankCode, kBankMode, kBankFrequency);
}

std::string memoryKey(std::string_view bankCode, std::string_view modeName,
                      std::string_view frequencyField) {
    return text::fixedWidth(bankCode, kBankWidth) + text::fixedWidth(modeName, kModeWidth) +
           text::fixedWidth(frequencyField, kFrequencyWidth);
}

std::string storedModeName(int mode) {
    return text::fixedWidth(panel::modeName(mode), kModeWidth);
}

int modeNumber(std::string_view name) {
    const std::string wanted = text::fixedWidth(name, kModeWidth);
    for (int mode = 1; mode <= 9; ++mode) {
        // Mode 8 has no button and no name: five blanks select nothing.
        if (panel::modeRow(mode) && storedModeName(mode) == wanted) return mode;
    }
    return 0;
}

}  // namespace memory
