// The readable source of the language table: one tab-separated row per text key with its Spanish
// and its English text, read and checked row by row before any column file is written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace langdata {

// Widths of the key fields and of the text field of a language record.
inline constexpr std::size_t kWindowWidth = 11;
inline constexpr std::size_t kElementWidth = 8;
inline constexpr std::size_t kTextWidth = 128;

// One row of the source: the texts of one window, element and element number in both
// languages. Window and element are held without padding, the texts as Windows-1252 bytes.
struct SourceRow {
    int line = 0;  // line of the source the row came from, from 1
    std::string window;
    std::string element;
    int number = 0;  // 0 to 99
    std::string spanish;
    std::string english;
};

// Why the source was refused, and on which line (from 1).
struct SourceError {
    int line = 0;
    std::string message;
};

// The rows of a source in source order, or the first refusal (then `rows` is empty).
struct SourceResult {
    std::vector<SourceRow> rows;
    std::optional<SourceError> error;
};

// Reads a source given as UTF-8 text. Lines that are empty or start with '#' are passed over; a
// leading byte-order mark and a CR before each line end are ignored. Every other line must hold
// exactly five tab-separated fields: window (1 to 11 letters, digits or '_'), element (1 to 8 of
// the same), element number (two digits) and two non-empty texts, each at most 128 Windows-1252
// bytes, with no control character and no character outside Windows-1252. A second row for the
// same window, element and number is refused.
SourceResult parseSource(std::string_view utf8);

}  // namespace langdata
