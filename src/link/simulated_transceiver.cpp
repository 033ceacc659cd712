// The simulated TS-870: command splitting, the settings it keeps and the answers it gives.
#include "link/simulated_transceiver.h"

#include <array>
#include <optional>
#include <utility>

#include "text/numeric.h"

namespace catlink {
namespace {

// Answer to any command that is unknown, has the wrong width, characters or range, or overflows
// kLongestCommand.
constexpr std::string_view kError = "?;";
constexpr std::string_view kModelId = "ID015;";

// Settings written and read as a fixed number of digits: "AG090;" sets, "AG;" reads.
struct DigitSetting {
    std::string_view name;
    // Exact digit count a set command must carry and a read answer is padded to, so "AG90;" and
    // "AG0900;" are both refused while "AG;" answers "AG090;".
    int digits;
    // Inclusive bounds checked after parsing; a value outside them gives kError and leaves the
    // field as it was.
    int low;
    int high;
    // Member pointer into TransceiverState, so one loop in execute reads and writes every entry.
    int TransceiverState::*field;
};

// Searched by name in execute before any other command.
constexpr std::array<DigitSetting, 15> kDigitSettings = {{
    {"MD", 1, 1, 9, &TransceiverState::mode},
    {"FW", 4, 0, 9999, &TransceiverState::dspFilter},
    {"AG", 3, 0, 255, &TransceiverState::afGain},
    {"CG", 3, 0, 255, &TransceiverState::carrierGain},
    {"MG", 3, 0, 255, &TransceiverState::micGain},
    {"NL", 3, 0, 255, &TransceiverState::noiseBlankerLevel},
    {"PC", 3, 5, 100, &TransceiverState::power},
    {"NB", 1, 0, 1, &TransceiverState::noiseBlanker},
    {"NT", 1, 0, 1, &TransceiverState::autoNotch},
    {"BC", 1, 0, 1, &TransceiverState::beatCancel},
    {"NR", 1, 0, 1, &TransceiverState::noiseReduction},
    {"AI", 1, 0, 1, &TransceiverState::autoInformation},
    {"FR", 1, 0, 2, &TransceiverState::receiveVfo},
    {"FT", 1, 0, 2, &TransceiverState::transmitVfo},
    {"PS", 1, 0, 1, &TransceiverState::powerOn},
}};

// The 64 extended-menu items and their factory values.
constexpr std::array<std::pair<int, int>, 64> kFactoryMenu = {{
    {1, 0},  {2, 7},  {3, 12}, {4, 14}, {5, 5},  {6, 1},  {7, 1},  {8, 0},  {9, 1},  {10, 0},
    {11, 0}, {12, 1}, {13, 1}, {14, 4}, {15, 3}, {16, 2}, {17, 2}, {18, 1}, {19, 0}, {20, 2},
    {21, 4}, {22, 1}, {23, 1}, {24, 8}, {25, 1}, {26, 3}, {27, 0}, {28, 4}, {29, 2}, {30, 3},
    {31, 0}, {32, 1}, {33, 0}, {34, 0}, {35, 1}, {36, 1}, {37, 1}, {38, 4}, {39, 0}, {40, 4},
    {41, 1}, {42, 0}, {43, 2}, {44, 1}, {49, 0}, {50, 1}, {51, 1}, {52, 2}, {53, 0}, {54, 0},
    {55, 0}, {56, 4}, {57, 7}, {58, 1}, {59, 0}, {60, 1}, {61, 0}, {62, 0}, {63, 0}, {64, 1},
    {65, 0}, {66, 0}, {67, 1}, {68, 0},
}};

// The value of exactly `width` decimal digits; nullopt for any other text.
std::optional<std::int64_t> digitsValue(std::string_view text, std::size_t width) {
    // Width is checked first; an empty text passes only for width zero. Callers ask for at most 11
    // digits, which fits in int64.
    if (text.size() != width) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string answer(std::string_view name, std::int64_t value, int digits) {
    return std::string(name) + text::zeroPadded(value, digits) + ';';
}

}  // namespace

// The menu is filled from kFactoryMenu, so EX accepts exactly the listed items and rejects any
// other.
SimulatedTransceiver::SimulatedTransceiver(std::uint32_t seed) : meter_(seed) {
    for (const auto& [item, value] : kFactoryMenu) state_.menu[item] = value;
}

bool SimulatedTransceiver::connect() {
    // A second connect while held fails and changes nothing; disconnect releases the line without
    // a check.
    if (connected_) return false;
    connected_ = true;
    return true;
}

std::string SimulatedTransceiver::receive(std::string_view bytes) {
    std::string answers;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') continue;
        // A ";" completes the command: it is recorded with the terminator, executed without it,
        // and the buffer emptied, so a command split across calls is joined in partial_.
        if (c == ';') {
            commands_.push_back(partial_ + ';');
            answers += execute(partial_);
            partial_.clear();
            continue;
        }
        partial_ += c;
        // The buffer is dropped when it reaches kLongestCommand characters without a ";", so a
        // command body holds at most 63; the characters that follow start a new command.
        if (partial_.size() >= kLongestCommand) {
            partial_.clear();
            answers += kError;
        }
    }
    return answers;
}

std::string SimulatedTransceiver::execute(std::string_view command) {
    // Every command name is two characters, so anything shorter, including a bare ";", is an
    // error.
    if (command.size() < 2) return std::string(kError);
    const std::string_view name = command.substr(0, 2);
    const std::string_view parameters = command.substr(2);

    for (const auto& setting : kDigitSettings) {
        if (name != setting.name) continue;
        // No parameters means a read of the stored value.
        if (parameters.empty()) return answer(name, state_.*setting.field, setting.digits);
        const auto value = digitsValue(parameters, static_cast<std::size_t>(setting.digits));
        // MD8 is no mode of this transceiver.
        if (!value || *value < setting.low || *value > setting.high ||
            (name == "MD" && *value == 8)) {
            return std::string(kError);
        }
        // Reached only after every check passes; a set answers nothing.
        state_.*setting.field = static_cast<int>(*value);
        return {};
    }

    if (name == "FA" || name == "FB") {
        // The chosen VFO is taken by reference so the read and write share one path; frequencies
        // are always 11 digits of hertz.
        std::int64_t& vfo = name == "FA" ? state_.vfoAHertz : state_.vfoBHertz;
        if (parameters.empty()) return answer(name, vfo, 11);
        const auto hertz = digitsValue(parameters, 11);
        if (!hertz) return std::string(kError);
        vfo = *hertz;
        return {};
    }
    if (name == "IS") {
        if (parameters.empty()) {
            const int shift = state_.ifSetting;
            // Sign, then four digits of magnitude: -300 gives "IS-0300;", the default 2600 gives
            // "IS+2600;".
            return std::string("IS") + (shift < 0 ? '-' : '+') +
                   text::zeroPadded(shift < 0 ? -shift : shift, 4) + ';';
        }
        const char sign = parameters.front();
        const auto hertz = digitsValue(parameters.substr(1), 4);
        if ((sign != '+' && sign != '-') || !hertz) return std::string(kError);
        state_.ifSetting = static_cast<int>(sign == '-' ? -*hertz : *hertz);
        return {};
    }
    if (name == "EX") {
        // Fewer than three characters or an unknown item gives kError before the value is looked
        // at.
        const auto item = digitsValue(parameters.substr(0, 3), 3);
        if (!item || !state_.menu.contains(static_cast<int>(*item))) return std::string(kError);
        const std::string_view valueDigits = parameters.substr(3);
        // Read answer: item in three digits, value in four, e.g. item 2 at factory value 7 gives
        // "EX0020007;".
        if (valueDigits.empty()) {
            return "EX" + text::zeroPadded(*item, 3) +
                   text::zeroPadded(state_.menu[static_cast<int>(*item)], 4) + ';';
        }
        // A written value may have three or four digits and is stored without a range check.
        auto value = digitsValue(valueDigits, 3);
        if (!value) value = digitsValue(valueDigits, 4);
        if (!value) return std::string(kError);
        state_.menu[static_cast<int>(*item)] = static_cast<int>(*value);
        return {};
    }

    // The remaining commands take no parameters.
    if (!parameters.empty()) return std::string(kError);
    if (name == "RX" || name == "TX") {
        state_.transmitting = name == "TX" ? 1 : 0;
        return {};
    }
    // Each read draws the next value from the seeded model, so successive reads can differ.
    if (name == "SM") return answer("SM", meter_.next(), 4);
    if (name == "ID") return std::string(kModelId);
    if (name == "IF") return statusReply();
    // Any other name, including a known name not handled above, is unknown here.
    return std::string(kError);
}

// VFO B's frequency is shown only when receiveVfo is 1; for 0 and for memory (2) VFO A's is shown.
std::string SimulatedTransceiver::statusReply() const {
    // 38 bytes: frequency, 5 unused, RIT/XIT offset, RIT, XIT, unused, memory channel, RX/TX,
    // mode, function, scan, split, tone, tone number, unused, ";".
    const std::int64_t hertz = state_.receiveVfo == 1 ? state_.vfoBHertz : state_.vfoAHertz;
    const bool split = state_.receiveVfo != state_.transmitVfo;
    // Only transmitting, mode, receiveVfo and split vary; every other position is a fixed filler
    // such as the zero offset "+0000".
    std::string reply = "IF" + text::zeroPadded(hertz, 11) + "     " + "+0000" + "0" + "0" + " " +
                        "00" + std::to_string(state_.transmitting) +
                        text::zeroPadded(state_.mode, 1) + std::to_string(state_.receiveVfo) + "0" +
                        (split ? "1" : "0") + "0" + "00" + " " + ";";
    return reply;
}

}  // namespace catlink
