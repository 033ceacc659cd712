// The access table of a keyed record file: a sorted sample of (key, record number) pairs that
// lets a search start close to its key, held in memory and in a ".IND" text file beside the
// records (two CR LF lines per entry: the key at full width, then the number after one blank).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/keyed_files.h"
#include "store/status.h"

namespace store {

class AccessTable {
  public:
    struct Entry {
        std::string key;  // full key width; empty for an entry the file holds as two empty lines
        std::int32_t record = 0;
        bool empty() const { return key.empty(); }
    };

    // A table holding only the low-sentinel entry (record 1) and end entries naming
    // `endRecord` up to the file's fill limit; any further entries are empty.
    AccessTable(const KeyedFileSpec& spec, std::int32_t endRecord);

    const KeyedFileSpec& spec() const { return *spec_; }
    // Entries 0..N; entry 0 is never used.
    const Entry& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    void setEntry(int i, std::string key, std::int32_t record);
    int size() const { return spec_->tableEntries; }

    // Binary search over entries 1..searchEntries-1: the index of the last entry whose key is
    // not greater than `key` (at least 1).
    int search(std::string_view key) const;

    // Removes entry k: the entries after it move up by one and the last entry becomes an end
    // entry naming `endRecord`.
    void removeEntry(int k, std::int32_t endRecord);

    // The ".IND" bytes: lines of entries 1..N, each ending CR LF.
    std::string serialize() const;

    // Reads ".IND" bytes. Corrupt (naming `displayName`) when the text has fewer than 2N lines
    // or a number line is not a record number.
    static Result<AccessTable> parse(const KeyedFileSpec& spec, std::string_view bytes,
                                     const std::string& displayName);

  private:
    const KeyedFileSpec* spec_;
    std::vector<Entry> entries_;
};

}  // namespace store
