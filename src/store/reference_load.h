// The bulk loads of the five geographic reference files from their column files ("PAIS01.CSV"
// .. "PRE05.CSV"): line k of every column file of a set makes data record k + 1, chained in the
// order of the lines between a header and an end record.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/keyed_files.h"
#include "store/status.h"

namespace store {

// How one line of a column file becomes its field.
enum class ColumnConversion : std::uint8_t {
    Text,    // cut to the column's width (the field's width at most), padded to the field's
    Number,  // the first 20 characters read as a number; whole-number fields round half to even
    Tenths,  // as Number, then divided by 10 (the time difference is kept in tenths of hours)
};

struct ColumnFile {
    std::string_view name;  // "CIUDAD02.CSV"
    int field;              // layout index of the field it fills
    ColumnConversion conversion;
    int width;  // Text: the line is cut to this many characters (0: the field's width)
    // A line that begins with this text stores a blank field ("VAC", "VACIO", "888"); empty
    // for none.
    std::string_view blankMarker;
};

// The column files of `spec` in the order they are read; empty for a file that has no bulk
// load.
std::vector<ColumnFile> columnFiles(const KeyedFileSpec& spec);
std::vector<std::string> columnFileNames(const KeyedFileSpec& spec);

// The five reference files that have a bulk load, in the order of the menu "Inicializacion".
std::vector<const KeyedFileSpec*> loadableReferenceFiles();

// Checks the column files of `spec` in `dir` and, when they are sound, writes a new data file
// beside the old one and renames it into place; the access table is not touched (rebuild it
// after the load). Refuses, naming the column file and the line ("CIUDAD05.CSV: line 7: ..."),
// when a file is missing or has no line, the files differ in their number of lines, a line
// holds a control character, a byte Windows-1252 leaves undefined or looks like UTF-8, a number
// column holds anything but a number (an empty line reads as 0), a number does not fit its
// field or lies outside its column's range (latitude 0 to 90 degrees, longitude 0 to 180,
// minutes 0 to 60), a hemisphere column holds anything but its letters (N or S, E or W), a key
// holds a character that cannot be stored, or the keys are not strictly ascending. A refused or
// failed load leaves the old file byte for byte as it was.
Status loadReferenceFile(const KeyedFileSpec& spec, const std::filesystem::path& dir);

}  // namespace store
