// What a copy of the program says when another copy holds the data directory: the message of
// the main window in the operator's language, read from the files without writing anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The text (Windows-1252) for the data directory `dir` held by process `holder`: the message
// kDataDirInUse (kDataDirInUseUnknown without a holder) of the language table in the language of
// the configuration; the store's English line when the configuration or the table cannot be read
// (the other copy may be making them).
std::string dataDirInUseText(const std::filesystem::path& dir, std::optional<long> holder);

}  // namespace app
