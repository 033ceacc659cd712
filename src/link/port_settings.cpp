// Parsing and formatting of the port settings text.
#include "link/port_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace catlink {
namespace {

// The only speeds parse accepts, matched exactly: 9600 passes, 9601 fails.
constexpr std::array<int, 12> kUsualSpeeds = {110,  300,   600,   1200,  2400,  4800,
                                              9600, 14400, 19200, 38400, 57600, 115200};

PortStatus refused(std::string what) {
    return PortStatus::failure(kInvalidPropertyValue, "Invalid property value: " + what);
}

// Only spaces are removed, and only at the two ends: "9600,n,8,1   " gives "9600,n,8,1", but a tab
// stays.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Fields are split at every comma and not trimmed. "9600,,8,1" gives four fields with an empty
// second one, a trailing comma gives an empty last field, and empty text gives one empty field.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

// Whole decimal number made of digits only, nothing else.
bool readDigits(std::string_view field, int& value) {
    // Nine digits at most keep the value below 1000000000, inside int, so from_chars cannot
    // overflow and its unchecked result is always complete. Leading zeros pass: "09600" reads
    // 9600.
    if (field.empty() || field.size() > 9) return false;
    if (!std::all_of(field.begin(), field.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    std::from_chars(field.data(), field.data() + field.size(), value);
    return true;
}

}  // namespace

Result<PortSettings> PortSettings::parse(std::string_view text) {
    const auto fields = splitFields(trimBlanks(text));
    // Too few or too many commas fail here, before any field is looked at; the message quotes the
    // text as given, blanks included.
    if (fields.size() != 4) {
        return refused("settings \"" + std::string(text) + "\" need speed,parity,data,stop");
    }
    PortSettings settings;

    // A blank next to a comma ("9600 ,n,8,1") is no digit, so the speed fails.
    if (!readDigits(fields[0], settings.speed) ||
        std::find(kUsualSpeeds.begin(), kUsualSpeeds.end(), settings.speed) == kUsualSpeeds.end()) {
        return refused("speed \"" + std::string(fields[0]) + "\"");
    }

    const std::string_view parity = fields[1];
    // Any parity field that is not exactly one character becomes '\0' and fails the check below.
    // "E" is stored as 'e', so format() writes it in lower case.
    const char letter = parity.size() == 1
                            ? static_cast<char>(std::tolower(static_cast<unsigned char>(parity[0])))
                            : '\0';
    if (letter != 'n' && letter != 'e' && letter != 'o' && letter != 'm' && letter != 's') {
        return refused("parity \"" + std::string(parity) + "\"");
    }
    settings.parity = letter;

    // The range is checked only after the digits read; "4" and "9" fail it.
    if (!readDigits(fields[2], settings.dataBits) || settings.dataBits < 5 ||
        settings.dataBits > 8) {
        return refused("data bits \"" + std::string(fields[2]) + "\"");
    }

    const std::string_view stop = fields[3];
    // Exact text match: "1.0" or "2 " fails.
    if (stop == "1") {
        settings.stopBits = StopBits::One;
    } else if (stop == "1.5") {
        settings.stopBits = StopBits::OneAndHalf;
    } else if (stop == "2") {
        settings.stopBits = StopBits::Two;
    } else {
        return refused("stop bits \"" + std::string(stop) + "\"");
    }
    return settings;
}

// Example: 4800, 'e', 7 and OneAndHalf give "4800,e,7,1.5"; parse() of that text gives equal
// settings back.
std::string PortSettings::format() const {
    std::string stop = "1";
    if (stopBits == StopBits::OneAndHalf) stop = "1.5";
    if (stopBits == StopBits::Two) stop = "2";
    return std::to_string(speed) + ',' + parity + ',' + std::to_string(dataBits) + ',' + stop;
}

}  // namespace catlink
