// Repair of a keyed record file from what its records hold: the key order makes the chain
// again. This is also the recovery after a stop in the middle of a write: an interrupted insert
// is taken in whole (its record was synced before the count), an interrupted delete either
// keeps its record (not yet in the deleted form) or completes, so no write that had returned
// is ever lost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/keyed_files.h"
#include "store/status.h"

namespace store {

struct RepairReport {
    bool changed = false;            // false: the file was sound and is left as it was
    std::vector<std::string> lines;  // what was changed, one line each, for the operator
};

// Rebuilds the file of `spec` in `dir` when `checkKeyedFile` finds a fault: every record
// whose key fields hold a storable key (not the deleted form, not a sentinel) is a data record,
// including records past the header's count; of a key found twice the copy with the lower
// record number is kept and the others take the deleted form; the chain follows the key order
// from the header (record 1) to the end record, which keeps its place (the record holding the
// high sentinel, else a new one at the end); the count is the number of records. The new file
// is written beside the old one and renamed into place; the old one is kept as NAME.DAT.bak;
// the access table is rebuilt. Refused, before anything is written, when the data directory's
// file system has not the room for the repaired file, the copy and the table: the refusal says
// how much room is needed and how much is free. An error when the file cannot be read or
// written.
Result<RepairReport> repairKeyedFile(const KeyedFileSpec& spec, const std::filesystem::path& dir);

}  // namespace store
