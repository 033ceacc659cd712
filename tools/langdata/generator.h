// The language-data generator as a whole: from the text of the source to the six column files,
// and the command that reads the source and writes the files into a folder.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "language_source.h"

namespace langdata {

// Exit statuses of the command.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitFileError = 1;  // the source cannot be read or a file not written
inline constexpr int kExitRefused = 2;    // wrong arguments, or the source was refused

// The contents of IDIOMA01.CSV to IDIOMA06.CSV for a source given as UTF-8 text, or the first
// refusal of the source.
std::variant<std::array<std::string, 6>, SourceError> generate(std::string_view sourceUtf8);

// Reads `source`, and writes the six column files into `outDir` (which must exist), each first
// under a temporary name and then renamed, so that a failure leaves no half-written file behind.
// A refusal writes nothing and reports one line "SOURCE:LINE: reason" on `err`. Returns one of
// the exit statuses above.
int runGenerator(const std::filesystem::path& source, const std::filesystem::path& outDir,
                 std::ostream& err);

}  // namespace langdata
