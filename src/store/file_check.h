// A full check of a keyed record file and its access table, for the data command: every
// fault found is reported as one line of text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/keyed_files.h"
#include "store/status.h"

namespace store {

// The faults of the file of `spec` in `dir` and of its ".IND" file; empty when both are sound.
// An error (file missing or unreadable) is returned as the error, not as a fault.
Result<std::vector<std::string>> checkKeyedFile(const KeyedFileSpec& spec,
                                                const std::filesystem::path& dir);

}  // namespace store
