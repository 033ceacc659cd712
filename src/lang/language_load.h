// The load of the language table from its six column files "IDIOMA01.CSV" .. "IDIOMA06.CSV":
// one line of each makes one text record, in the order of the lines, which must already be
// the order of the keys.
#pragma once

#include <filesystem>

#include "store/status.h"

namespace lang {

// Checks the six column files of `dir` and, when they are sound, writes a new "IDIOMAS.DAT"
// beside the old one and renames it into place. Refuses, naming the file and line, when a file
// is missing or empty, the files differ in their number of lines, the keys are not strictly
// ascending, a key holds a character that cannot be stored, a text length is outside 0..128 or
// a line holds a byte that is not a Windows-1252 character; the old file then stays whole.
// The access table is not touched: rebuild it after the load.
store::Status loadLanguageTable(const std::filesystem::path& dir);

}  // namespace lang
