// The six column files of the language table (IDIOMA01.CSV to IDIOMA06.CSV) made from the rows
// of the source: one record per key and language, in ascending key order, one line per record.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "language_source.h"

namespace langdata {

inline constexpr std::string_view kSpanish = "00";
inline constexpr std::string_view kEnglish = "01";

// File names of the columns, in column order: language code, window name, element, element
// number, text, text length.
inline constexpr std::array<std::string_view, 6> kColumnFileNames = {
    "IDIOMA01.CSV", "IDIOMA02.CSV", "IDIOMA03.CSV", "IDIOMA04.CSV", "IDIOMA05.CSV", "IDIOMA06.CSV"};

// One record of the language table: a text of one language, in Windows-1252 bytes.
struct TextRecord {
    std::string language;  // "00" or "01"
    std::string window;    // without padding
    std::string element;   // without padding
    int number = 0;        // 0 to 99
    std::string text;
};

// The 23-character key: language code, window name padded to 11, element padded to 8, element
// number in two digits.
std::string textKey(std::string_view language, std::string_view window, std::string_view element,
                    int number);
std::string textKey(const TextRecord& record);

// The element number as the loader reads it: three characters whose last two are the number
// ("100" for 0, "107" for 7). `number` is 0 to 99.
std::string numberColumn(int number);

// The text length as the loader reads it: length + 1000 in four digits ("1000" for an empty
// text, "1128" for 128 bytes). `length` is 0 to 128.
std::string lengthColumn(std::size_t length);

// The records of both languages, sorted ascending by key in plain byte order, so that every
// Spanish record comes before every English one.
std::vector<TextRecord> buildRecords(const std::vector<SourceRow>& rows);

// The contents of the six files, in the order of kColumnFileNames: one line per record, each
// ended by CR LF, all files with the same number of lines.
std::array<std::string, 6> columnFiles(const std::vector<TextRecord>& records);

}  // namespace langdata
