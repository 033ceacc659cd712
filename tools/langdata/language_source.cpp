// Reading and checking the tab-separated source of the language table.
#include "language_source.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "text/cp1252.h"
#include "text/numeric.h"

namespace langdata {

namespace {

// Splits at every tab and keeps empty fields: n tabs give n + 1 fields, so "a\t\tb" gives "a", "",
// "b", and a trailing tab adds an empty last field that counts toward the five.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Empty when the name is acceptable, else why not.
std::string checkName(std::string_view what, std::string_view name, std::size_t width) {
    // The checks run in this order, so an overlong name with a bad character is reported as too
    // long. Only ASCII passes, so the width counts characters and bytes alike.
    if (name.empty()) return std::string(what) + " is empty";
    if (name.size() > width) {
        return std::string(what) + " \"" + std::string(name) + "\" is longer than " +
               std::to_string(width) + " characters";
    }
    for (char c : name) {
        if (!isNameCharacter(c)) {
            return std::string(what) + " \"" + std::string(name) +
                   "\" may hold only letters, digits and '_'";
        }
    }
    return {};
}

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    // Leads are compared from the top down: 0xE2 gives 3, 0xC3 gives 2, and a continuation byte
    // 0x80 to 0xBF gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whether `sequence` is one complete UTF-8 character of two to four bytes.
bool isWholeCharacter(std::string_view sequence) {
    auto lead = static_cast<unsigned char>(sequence.front());
    // Leads 0xC0 and 0xC1 only begin overlong encodings and leads above 0xF4 lie past U+10FFFF, so
    // these are refused along with continuation bytes standing as leads.
    if (lead < 0xC2 || lead > 0xF4 || sequence.size() != sequenceLength(lead)) return false;
    for (char c : sequence.substr(1)) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) return false;
    }
    return true;
}

// The first character of `utf8` that has no Windows-1252 byte, described for a message.
std::string firstUnmappable(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        // The length is clipped at the end of the text: a lead 0xE2 with two bytes left yields a
        // two-byte sequence, which isWholeCharacter then calls malformed.
        std::size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        std::string_view sequence = utf8.substr(at, length);
        if (!text::cp1252::fromUtf8(sequence)) {
            if (!isWholeCharacter(sequence)) return "a malformed UTF-8 sequence";
            return "\"" + std::string(sequence) + "\", which has no Windows-1252 character";
        }
        at += length;
    }
    return "a malformed UTF-8 sequence";
}

struct TextCheck {
    std::string bytes;
    std::string error;  // empty when the text is accepted
};

TextCheck checkText(std::string_view what, std::string_view utf8) {
    if (utf8.empty()) return {{}, std::string(what) + " text is empty"};
    std::optional<std::string> bytes = text::cp1252::fromUtf8(utf8);
    if (!bytes) {
        return {{}, std::string(what) + " text holds " + firstUnmappable(utf8)};
    }
    // Bytes below 0x20, DEL, and the five positions Windows-1252 leaves unassigned are refused.
    for (char c : *bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
            byte == 0x90 || byte == 0x9D) {
            return {{}, std::string(what) + " text holds a control character"};
        }
    }
    // The limit counts converted bytes, not UTF-8 bytes: 128 "é" take 256 bytes of UTF-8 but 128
    // of Windows-1252 and are accepted.
    if (bytes->size() > kTextWidth) {
        return {{},
                std::string(what) + " text is " + std::to_string(bytes->size()) +
                    " bytes long, more than " + std::to_string(kTextWidth)};
    }
    return {std::move(*bytes), {}};
}

bool isTwoDigits(std::string_view field) {
    return field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
           field[1] <= '9';
}

// The row of one source line, or why it is refused.
std::optional<std::string> parseRow(std::string_view line, SourceRow& row) {
    std::vector<std::string_view> fields = splitTabs(line);
    // Fields are checked in column order and the first failure becomes the message; empty lines
    // never get here, since parseSource skips them.
    if (fields.size() != 5) {
        return "expected 5 tab-separated fields (window, element, number, Spanish, English), "
               "found " +
               std::to_string(fields.size());
    }
    if (std::string e = checkName("window name", fields[0], kWindowWidth); !e.empty()) return e;
    if (std::string e = checkName("element", fields[1], kElementWidth); !e.empty()) return e;
    if (!isTwoDigits(fields[2])) {
        return "element number \"" + std::string(fields[2]) + "\" is not two digits";
    }
    TextCheck spanish = checkText("Spanish", fields[3]);
    if (!spanish.error.empty()) return spanish.error;
    TextCheck english = checkText("English", fields[4]);
    if (!english.error.empty()) return english.error;
    row.window = std::string(fields[0]);
    row.element = std::string(fields[1]);
    // Both characters were checked as digits above, so "07" gives 0 * 10 + 7 = 7.
    row.number = (fields[2][0] - '0') * 10 + (fields[2][1] - '0');
    row.spanish = std::move(spanish.bytes);
    row.english = std::move(english.bytes);
    return std::nullopt;
}

}  // namespace

SourceResult parseSource(std::string_view utf8) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Removed only at the very start; a mark anywhere else stays and is judged as part of its
    // line.
    if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());

    SourceResult result;
    // Maps each key to the line it first appeared on, so a duplicate's message can name both
    // lines.
    std::map<std::tuple<std::string, std::string, int>, int> firstLineOfKey;
    // Counts every line, skipped or not, so refusals name the line as it stands in the file.
    int lineNumber = 0;
    std::size_t start = 0;
    // A final newline leaves start equal to the size and ends the loop, adding no empty line;
    // without one, the last line runs to the end.
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        SourceRow row;
        row.line = lineNumber;
        if (std::optional<std::string> refusal = parseRow(line, row)) {
            return {{}, SourceError{lineNumber, *refusal}};
        }
        auto [at, inserted] =
            firstLineOfKey.try_emplace({row.window, row.element, row.number}, lineNumber);
        if (!inserted) {
            return {
                {},
                SourceError{lineNumber, "duplicate key " + row.window + " " + row.element + " " +
                                            text::zeroPadded(row.number, 2) +
                                            ", first given on line " + std::to_string(at->second)}};
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace langdata
