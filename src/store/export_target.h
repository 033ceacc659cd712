// Where the program may write a file for the operator (an ADIF export): never over a data file of
// the data directory, a read-only file or anything that is not a regular file. The data command
// and the windows ask the same check before they write.
#pragma once

#include <filesystem>
#include <string_view>

#include "store/status.h"

namespace store {

// Whether `name` names a data file in a data directory: a record file, an access table or a
// column file (".DAT", ".IND", ".CSV", in any letter case), "TSFREC.INI" or the lock file.
bool isDataFileName(std::string_view name);

// Ok when `target` may be written (or made) as an export of the data directory `dataDir`.
// Refused, naming `target` as given, when it is a data file of `dataDir` (by name in that
// folder, or another name of one: a hard link), when it exists and is not a regular file (a
// folder, device, pipe, socket or symbolic link), or when it is read-only. Nothing is written.
Status checkExportTarget(const std::filesystem::path& target, const std::filesystem::path& dataDir);

}  // namespace store
