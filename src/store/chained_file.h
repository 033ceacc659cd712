// A keyed file written whole, its records in key order: the header (low-sentinel key, the
// record count), the data records chained in file order, the end record (high-sentinel key,
// linked back to the last record). The bulk loads and the initialisations of every keyed file
// are written this way, and replace the old file only when complete (`replaceFile`).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "store/keyed_file.h"

namespace store {

class ChainedFile {
  public:
    // `expected`: how many data records will come (room is reserved for them).
    explicit ChainedFile(const KeyedFileSpec& spec, std::size_t expected = 0);

    // The next data record, in ascending key order; its links are set here.
    void append(Record record);
    // Records so far, the header and the end record included.
    std::int32_t count() const { return static_cast<std::int32_t>(records_ + 2); }

    // The file's bytes. `initial`: the count written as an initialisation writes it (into the
    // end record too where the file's form asks); `endData`: a record whose data fields the end
    // record keeps (nullptr: blank).
    std::string bytes(bool initial = false, const Record* endData = nullptr) const;

  private:
    const KeyedFileSpec& spec_;
    std::string data_;  // the data records, as appended
    std::size_t records_ = 0;
};

// Writes `bytes` as the whole of file `name` in `dir` (its name matched without regard to
// case): a new file beside the old one, renamed over it when complete.
Status replaceFile(const std::filesystem::path& dir, std::string_view name,
                   const std::string& bytes);

}  // namespace store
