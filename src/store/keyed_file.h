// A keyed record file: fixed-length records chained in ascending key order between a header
// (record 1) and an end record, searched through its access table, with inserts, deletions,
// updates in place and steps that keep the chain, the record count and the table right.
//
// Writes in an order a stop cannot harm (power failure, the program killed); an operation is
// acknowledged when it returns, after its last sync:
//  - insert: (1) the new record n = count + 1, links set, past the count; sync. (2) the header's
//    count n. (3) the successor's back link, then the predecessor's forward link; sync.
//    Stopped in (1): a record past the count that nothing links to; the file is sound and the
//    next insert overwrites it (the repair takes it in whole: its bytes were synced). Stopped
//    inside (1) (a full disk): a partial record past the count, which opening drops. Stopped
//    after (2): a counted record not yet (or half) linked; the repair links it by its key.
//  - delete: (1) the predecessor's forward link and the successor's back link pass the record
//    by; (2) the record takes the deleted form (blank key, links 0); sync; then the table.
//    Stopped in (1): the forward chain is already sound and the record still holds its key, so
//    the repair links it back (the delete is absent). Stopped after (2): done but for the table,
//    whose entries are only hints (a deleted record named there is never followed).
//  - update: one record written in place (its key and links kept); sync.
// The repair (repair.h, `tsfrec-data repair NAME`) makes the chain again from the keys, so every
// state a stop can leave is recovered to the state before or after the interrupted operation.
//
// Searching large files. The access table has a fixed number of entries (1000 for most files),
// so a search that starts at its entry walks about count / 2000 records: 500 in a file of a
// million cities. Above `ChainIndexPolicy::recordsPerEntry` records per table entry the file
// also keeps a finer index in memory (chain_index.h): a sample every `spacing` records in key
// order, with its key and record number, and the size of each sample's group. The spacing is
// a power of two chosen so that the samples fit `budgetBytes` (2 MiB: a spacing of 32 and
// 1.6 MB for a million 44-byte keys), at least `minSpacing`. The index is built by one walk of
// the chain on the first search that wants it (never at opening, so start-up does not pay for
// it), and kept right by this program's own inserts (a group past twice the spacing splits)
// and deletes (a deleted sample's group joins the one before). The files do not change: the
// ".IND" table is written, rebuilt and read exactly as before, and a search through the index
// stops at the record, with the status, that the table's search gives.
// The index is only a starting point and is checked on every use: the sample must still hold
// its key in the chain, and every step of the walk from it must be linked back to the record
// it came from. A file changed by another program while open fails those checks; the index is
// then dropped (built again on a later search) and the search runs from the table, which
// reports a broken chain as it always has. A chain found out of key order or broken while
// building turns the index off until the file is opened again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/access_table.h"
#include "store/chain_index.h"
#include "store/keyed_files.h"
#include "store/record.h"
#include "store/record_file.h"
#include "store/status.h"

namespace store {

// When keyed files keep a chain index, and how fine it is (see above). Process-wide; tests and
// benchmarks change it before opening files.
struct ChainIndexPolicy {
    bool enabled = true;
    int recordsPerEntry = 16;           // records per access-table entry from which it is kept
    int minSpacing = 4;                 // the finest spacing (a power of two)
    std::size_t budgetBytes = 2 << 20;  // the samples of a file fit this when built
};
void setChainIndexPolicy(const ChainIndexPolicy& policy);
const ChainIndexPolicy& chainIndexPolicy();

// The one rule of key characters: a key holds no control character and neither sentinel's
// byte, so that every key sorts between the header's and the end record's.
constexpr bool isStorableKeyChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u < 254;
}
// The first character of `key` that breaks the rule; nullptr when there is none.
inline const char* unstorableKeyChar(std::string_view key) {
    for (const char& c : key)
        if (!isStorableKeyChar(c)) return &c;
    return nullptr;
}

// A leading part of a key of `spec`: each component cut or padded to the width of its key field
// (at most the key's fields), not padded further.
std::string keyPart(const KeyedFileSpec& spec, std::initializer_list<std::string_view> components);
// A whole key of `spec`: keyPart padded with blanks to the key's width.
std::string composeKey(const KeyedFileSpec& spec,
                       std::initializer_list<std::string_view> components);
// The width of field `field` of the records of `spec`.
inline std::size_t fieldWidth(const KeyedFileSpec& spec, int field) {
    return static_cast<std::size_t>(spec.layout->fields[static_cast<std::size_t>(field)].width);
}

enum class TableLoad {
    Required,  // a missing or short ".IND" is an error
    Optional,  // a missing ".IND" gives a table that starts every search at the header
};

enum class Access {
    ReadWrite,  // the process holds the data directory's lock (or is alone with the file)
    ReadOnly,   // a reader beside a running program: nothing is written, not even a mend
};

class KeyedFile {
  public:
    // Opens the file of `spec` in `dir` (name matched without regard to case), reads the
    // record count from the header and loads the access table.
    // A partial record at the end, past the count, is what a write that never finished (a full
    // disk, a stop) leaves: by the order of the writes nothing counts it, so it never refuses
    // the file. Opened ReadWrite the file is cut back to its whole records; opened ReadOnly the
    // bytes stay (the writer may be writing them) and are never read. partialRecordNotice()
    // says so for the status line or standard error.
    static Result<std::unique_ptr<KeyedFile>> open(const KeyedFileSpec& spec,
                                                   const std::filesystem::path& dir,
                                                   TableLoad tableLoad = TableLoad::Required,
                                                   Access access = Access::ReadWrite);

    // Writes an empty file (header record 1, end record 2) and its fresh access table, each
    // beside the old file and renamed into place, so a failure leaves the old files whole.
    // The operator's initialisation commands exist for the files marked
    // initialisable; start-up also makes empty reference files this way. Open the file again
    // afterwards.
    static Status initialise(const KeyedFileSpec& spec, const std::filesystem::path& dir);

    const KeyedFileSpec& spec() const { return *spec_; }
    // The bytes of a partial record found at the end when the file was opened (0: none), and
    // whether they were cut off.
    std::int64_t partialRecordBytes() const { return partialRecord_; }
    bool partialRecordDropped() const { return partialDropped_; }
    // One line naming the file about that partial record; empty when there was none.
    std::string partialRecordNotice() const;
    const std::string& name() const { return file_->name(); }
    std::int32_t recordCount() const { return count_; }
    const AccessTable& table() const { return table_; }

    // The shared record buffer and the number of the record it holds (0: none).
    const Record& buffer() const { return buffer_; }
    std::int32_t position() const { return position_; }

    // The key of a record: its key fields joined.
    std::string keyOf(const Record& record) const;
    // A search key from components, each cut or padded to its key field's width.
    std::string composeKey(std::initializer_list<std::string_view> components) const;
    std::string composeKey(const std::vector<std::string>& components) const;

    bool isHeader(const Record& r) const;
    bool isEnd(const Record& r) const;
    bool isDeleted(const Record& r) const;  // both links 0
    bool isDataRecord(const Record& r) const { return !isHeader(r) && !isEnd(r) && !isDeleted(r); }

    // Searches for `key` (cut or padded to the key width): kFound (1) or kNotFound (2). Either way
    // the buffer holds the record where the search stopped (the match, or the first record
    // with a greater key, the end record at worst). Starts from the chain index when the file
    // keeps one, else from the access table.
    Result<SearchStatus> search(std::string_view key);
    // The same search, always from the access table (the index is not used or changed).
    Result<SearchStatus> tableSearch(std::string_view key);

    // The chain index as it stands: null when the file keeps none (too small, turned off, or
    // dropped until the next search).
    const ChainIndex* chainIndex() const { return index_.get(); }

    // Adds `record` (its key fields and data fields; links are set here). Returns the new
    // record's number, now in the buffer, or 0 when a record with that key exists already
    // (nothing written). Refused when the key holds characters below the blank or of code 254
    // and above, when the file is full, or when another program changed the file's count or
    // size since it was opened (the new record would go over its records); nothing is
    // written then.
    // With `sync` false the writes are not flushed to the disk: call sync() after the last one
    // (a bulk import makes its whole batch durable once).
    Result<std::int32_t> insert(const Record& record, bool sync = true);

    // The header record (record 1) as the file holds it; the buffer is not touched.
    Result<Record> header();
    // Writes `value` into data field `field` of the header (the contact counter); refused for
    // its key, count and link fields. The buffer is not touched.
    Status setHeaderNumber(int field, double value, bool sync = true);
    // Makes every write so far durable.
    Status sync();

    // Deletes data record `recordNumber`, which must still hold `expectedKey` (the record the
    // window shows). Afterwards the buffer holds the record that followed it (it may be the
    // end record). Refused for anything but that data record, and, as insert, when another
    // program changed the file since it was opened.
    Status remove(std::int32_t recordNumber, std::string_view expectedKey);

    // Writes the data fields of `data` into data record `recordNumber`, which must still hold
    // `expectedKey`; its key fields and links stay as they are. The buffer holds the result.
    Status update(std::int32_t recordNumber, std::string_view expectedKey, const Record& data);

    // Steps to the next / previous data record in key order from record `from` (0: from the
    // record in the buffer), wrapping round. True when the buffer then holds a data record to
    // show; false when the step landed on the end record (forward) or the file is empty.
    Result<bool> stepForward(std::int32_t from = 0);
    Result<bool> stepBack(std::int32_t from = 0);

    // Calls `visit` for every data record whose key begins with `prefix`, in key order; stops
    // early when `visit` returns false.
    Status walkRange(std::string_view prefix,
                     const std::function<bool(const Record&, std::int32_t)>& visit);

    // Calls `visit` for every data record in chain order.
    Status walkAll(const std::function<bool(const Record&, std::int32_t)>& visit);

    // Samples the chain into a new access table and writes it to the ".IND" file. Afterwards
    // the buffer holds the header and the position is 0.
    Status rebuildTable();

    // Reads record n into the buffer (position n).
    Status read(std::int32_t n);

  private:
    KeyedFile(const KeyedFileSpec& spec, std::filesystem::path dir,
              std::unique_ptr<RecordFile> file, std::int32_t count);

    Status readInto(std::int32_t n, Record& out);
    // Refused when the header's count or the file's size on disk is no longer what this object
    // knows: another program wrote to the file since it was opened.
    Status requireUnchanged();
    // The search from record `start` (a table entry or an index sample): the walk to the first
    // record whose key is not below `key`. With `doubted` (a walk from the index), every step
    // must also be linked back to the record it came from; a step that is not, or any fault of
    // the chain, sets *doubted and the index is not to be trusted.
    Result<SearchStatus> walkFrom(std::string_view key, std::int32_t start, bool* doubted);
    // Builds the chain index when the file is large enough and has none.
    void ensureIndex();
    void dropIndex(bool forGood = false);
    // After an insert into group `group`, or a delete from it: the group's size follows, and a
    // group grown past twice the spacing splits.
    void indexInserted(std::size_t group);
    void indexRemoved(std::size_t group, std::int32_t recordNumber);
    void splitGroup(std::size_t group);
    Status write(std::int32_t n, const Record& r);
    Status checkLink(std::int32_t from, std::int32_t to) const;
    Status writeTable();
    Status writeCount(std::int32_t count);
    Status requireShownRecord(std::int32_t recordNumber, std::string_view expectedKey, Record& out);
    std::int32_t link(const Record& r, bool next) const;
    // The same link, and the deleted form, read in place from record bytes (a walk's view of
    // the file, without copying the record).
    std::int32_t linkIn(const char* p, bool next) const {
        const Field& f =
            spec_->layout->fields[std::size_t(next ? spec_->nextField() : spec_->prevField())];
        return f.width == 2 ? readInt16(p + f.offset) : readInt32(p + f.offset);
    }
    bool deletedIn(const char* p) const { return linkIn(p, true) == 0 && linkIn(p, false) == 0; }
    void setLink(Record& r, bool next, std::int32_t value) const;

    const KeyedFileSpec* spec_;
    std::filesystem::path dir_;
    std::unique_ptr<RecordFile> file_;
    std::int32_t count_;
    AccessTable table_;
    Record buffer_;
    std::int32_t position_ = 0;
    std::int64_t partialRecord_ = 0;
    bool partialDropped_ = false;

    // Drops the index when an operation that changes the chain returns before `done`.
    struct IndexKeeper {
        explicit IndexKeeper(KeyedFile& file) : file(file) {}
        ~IndexKeeper() {
            if (!done) file.dropIndex();
        }
        KeyedFile& file;
        bool done = false;
    };
    enum class IndexState { Unbuilt, Ready, Off };
    std::unique_ptr<ChainIndex> index_;
    IndexState indexState_ = IndexState::Unbuilt;
    // The group where the last search started, when it went through the index.
    std::optional<std::size_t> searchGroup_;
    std::string searchKey_;
};

// The record count as the header of `spec` holds it.
std::int32_t readCount(const KeyedFileSpec& spec, const Record& header);
// Puts `count` into the header in the file's form; `initial` gives the form written by an
// initialisation.
void writeCountField(const KeyedFileSpec& spec, Record& header, std::int32_t count,
                     bool initial = false);

// Reads and parses the ".IND" file of `spec` in `dir`.
Result<AccessTable> loadTable(const KeyedFileSpec& spec, const std::filesystem::path& dir);

}  // namespace store
