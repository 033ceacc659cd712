// Reading and searching the prefix positions of PRE06.CSV and PRE07.CSV.
#include "geo/entity_positions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "store/record_file.h"
#include "text/fixed_field.h"

namespace geo {

namespace {

// PRE01.CSV holds the prefixes. Line k of each of the other two files belongs to line k of this
// one.
constexpr std::string_view kPrefixFile = "PRE01.CSV";
constexpr std::string_view kLatitudeFile = "PRE06.CSV";
constexpr std::string_view kLongitudeFile = "PRE07.CSV";

std::string lineText(std::size_t line) {
    return "line " + std::to_string(line + 1) + ": ";
}

// A decimal number written out in digits ("-12.43", "41", "+0.5"), blanks around it allowed,
// from -limit to limit.
std::optional<double> decimal(std::string_view text, double limit) {
    // A hand scan first allows only an optional sign, digits and an optional fraction, with at
    // least one digit in all. It rejects exponents, inner blanks, letters and anything over 32
    // characters. from_chars then parses from after the sign, and the sign is applied afterwards.
    // For example, "-12.43" starts parsing at index 1, reads 12.43 and becomes -12.43. The range
    // test includes its ends, so 90 passes and 90.01 does not.
    text = text::trim(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digitsStart = i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits || i != text.size() || text.size() > 32) return std::nullopt;
    double value = 0;
    const char* first = text.data() + digitsStart;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    if (text[0] == '-') value = -value;
    if (value < -limit || value > limit) return std::nullopt;
    return value;
}

}  // namespace

// Only trailing blanks are dropped, and leading ones stay part of the key. For example, "EA8   "
// trims to "EA8" and is padded back to "EA8   ". Seven characters left after trimming give
// nothing.
std::optional<EntityPositions::Key> EntityPositions::keyOf(std::string_view prefix) {
    while (!prefix.empty() && prefix.back() == ' ') prefix.remove_suffix(1);
    if (prefix.empty() || prefix.size() > 6) return std::nullopt;
    Key key;
    key.fill(' ');
    std::copy(prefix.begin(), prefix.end(), key.begin());
    return key;
}

// All three files are read and their line counts checked before any line is parsed, so a count
// mismatch is reported before any bad value.
store::Result<EntityPositions> EntityPositions::load(const std::filesystem::path& dir) {
    struct Column {
        std::string_view name;
        std::string text;
        std::size_t at = 0;
    };
    Column columns[3] = {{kPrefixFile, {}}, {kLatitudeFile, {}}, {kLongitudeFile, {}}};
    std::size_t lines = 0;
    for (Column& column : columns) {
        auto text = store::readBoundedColumnText(dir, column.name, kMaxFileBytes);
        if (!text) return text.error();
        column.text = std::move(*text);
        const std::size_t count = store::countLines(column.text);
        if (count > kMaxLines) {
            return store::refused(std::string(column.name),
                                  "more than " + std::to_string(kMaxLines) + " lines");
        }
        // From the second file on, lines holds the count of the file before. Since each must
        // match, that is PRE01.CSV's count.
        if (&column != &columns[0] && count != lines) {
            return store::corrupt(std::string(column.name),
                                  "the file has " + std::to_string(count) + " lines but " +
                                      std::string(kPrefixFile) + " has " + std::to_string(lines));
        }
        lines = count;
    }

    EntityPositions table;
    table.entries_.reserve(lines);
    std::string_view prefix, latitude, longitude;
    for (std::size_t line = 0; line < lines; ++line) {
        // Each nextLine advances its own column's position, so the three views always hold the
        // same line number.
        store::nextLine(columns[0].text, columns[0].at, prefix);
        store::nextLine(columns[1].text, columns[1].at, latitude);
        store::nextLine(columns[2].text, columns[2].at, longitude);
        // As the load stores it: cut to the field's six characters.
        const std::string_view stored = prefix.substr(0, 6);
        const bool control = std::any_of(stored.begin(), stored.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u < 32 || u == 127;
        });
        const auto key = keyOf(stored);
        // After the cut to six, keyOf can fail only on a prefix that is empty once trailing blanks
        // go, which is why that case is named "empty".
        if (!key || control) {
            return store::corrupt(std::string(kPrefixFile),
                                  lineText(line) + (control ? "the prefix holds a control character"
                                                            : "the prefix is empty"));
        }
        const auto lat = decimal(latitude, 90);
        if (!lat) {
            return store::corrupt(std::string(kLatitudeFile),
                                  lineText(line) + "\"" + std::string(latitude.substr(0, 40)) +
                                      "\" is not a latitude in degrees (-90 to 90)");
        }
        const auto lon = decimal(longitude, 180);
        if (!lon) {
            return store::corrupt(std::string(kLongitudeFile),
                                  lineText(line) + "\"" + std::string(longitude.substr(0, 40)) +
                                      "\" is not a longitude in degrees (-180 to 180)");
        }
        table.entries_.push_back({*key, {*lat, *lon}});
    }
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // The sort is stable so that equal keys stay in file order. std::unique then keeps the first
    // of each run, which is the first line's position.
    std::stable_sort(table.entries_.begin(), table.entries_.end(), byKey);
    auto sameKey = [](const Entry& a, const Entry& b) { return a.key == b.key; };
    table.entries_.erase(std::unique(table.entries_.begin(), table.entries_.end(), sameKey),
                         table.entries_.end());
    return table;
}

std::optional<GeoPoint> EntityPositions::find(std::string_view prefix) const {
    const auto key = keyOf(prefix);
    if (!key) return std::nullopt;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), *key,
                               [](const Entry& e, const Key& k) { return e.key < k; });
    // lower_bound gives the first entry not below the key, so an exact match must still be
    // checked.
    if (it == entries_.end() || it->key != *key) return std::nullopt;
    return it->position;
}

}  // namespace geo
