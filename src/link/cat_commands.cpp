// Builders of the CAT commands and the S-meter reply reader.
#include "link/cat_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "text/numeric.h"

namespace catlink::cat {
namespace {

// The width goes to text::zeroPadded and the ";" closes the command, so each builder is one
// prefix, one width and one value.
std::string numeric(std::string_view prefix, std::int64_t value, int digits) {
    return std::string(prefix) + text::zeroPadded(value, digits) + ';';
}

std::string onOff(std::string_view prefix, bool on) {
    return std::string(prefix) + (on ? "1;" : "0;");
}

// This is the largest number that fits in the eleven digits of "FA".
constexpr std::int64_t kMaxHertz = 99'999'999'999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// For example, 14150 kHz gives floor(14150000.000001), which is 14150000 Hz. A negative or NaN
// input returns 0, and an infinite one returns kMaxHertz.
std::int64_t frequencyHertz(double kilohertz) {
    // Whole hertz, rounding down; a product that misses a whole number by less than a
    // microhertz is that number (2.01 kHz is 2009.9999999... Hz in binary, and means 2010 Hz).
    const double hertz = std::floor(kilohertz * 1000.0 + 1e-6);
    // Both range checks happen on the double, before the cast, so a value too large for int64 is
    // never converted.
    if (hertz >= static_cast<double>(kMaxHertz)) return kMaxHertz;
    if (hertz > 0) return static_cast<std::int64_t>(hertz);  // also false for NaN
    return 0;
}

std::string vfoAFrequency(double kilohertz) {
    return vfoAFrequencyHertz(frequencyHertz(kilohertz));
}

std::string vfoAFrequencyHertz(std::int64_t hertz) {
    return numeric("FA", std::clamp<std::int64_t>(hertz, 0, kMaxHertz), 11);
}

std::string mode(int modeNumber) {
    return numeric("MD", modeNumber, 1);
}
std::string dspFilter(int value) {
    return numeric("FW", value, 4);
}
std::string ifSetting(int hertz) {
    return numeric("IS+", hertz, 4);
}
std::string afGain(int value) {
    return numeric("AG", value, 3);
}
std::string carrierGain(int value) {
    return numeric("CG", value, 3);
}
std::string micGain(int value) {
    return numeric("MG", value, 3);
}
std::string noiseBlankerLevel(int value) {
    return numeric("NL", value, 3);
}
std::string power(int watts) {
    return numeric("PC", watts, 3);
}

std::string noiseBlanker(bool on) {
    return onOff("NB", on);
}
std::string autoNotch(bool on) {
    return onOff("NT", on);
}
std::string beatCancel(bool on) {
    return onOff("BC", on);
}
std::string noiseReduction(bool on) {
    return onOff("NR", on);
}

std::string receive() {
    return "RX;";
}
std::string transmit() {
    return "TX;";
}
std::string readSMeter() {
    return "SM;";
}

std::string extendedMenu(int item, int value, MenuForm form) {
    // For example, extendedMenu(5, 1, MenuForm::Activation) pads 5 to three digits and 1 to three
    // digits, while MenuForm::Page pads the value to four.
    const int valueDigits = form == MenuForm::Activation ? 3 : 4;
    return "EX" + text::zeroPadded(item, 3) + text::zeroPadded(value, valueDigits) + ';';
}

std::optional<int> sMeterReading(std::string_view reply) {
    const auto end = reply.find(';');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view body = reply.substr(0, end);
    // rfind takes the last "SM" of the body, so noise before it is skipped. The size check
    // requires exactly four characters after it; for instance "xxSM0015" has start 2 and 8 - 2 =
    // 6.
    const auto start = body.rfind("SM");
    if (start == std::string_view::npos || body.size() - start != 6) return std::nullopt;
    int reading = 0;
    // At most four digits are read, so the reading stays within 0..9999 and cannot overflow.
    for (const char c : body.substr(start + 2)) {
        if (!isDigit(c)) return std::nullopt;
        reading = reading * 10 + (c - '0');
    }
    return reading;
}

}  // namespace catlink::cat
