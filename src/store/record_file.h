// A random-access file of fixed-length records, read and written by record number (from 1).
// An opened file is read through a shared mapping of its bytes (file_mapping.h), so reading a
// record costs no system call; where the system gives no mapping, reads go through a block
// cache, so walking a chain does not cost a system call per record either. Writes go straight
// to the file (and into the cache); the mapping shows them at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_mapping.h"
#include "store/record.h"
#include "store/status.h"

namespace store {

class RecordFile {
  public:
    // Opens an existing file for reading and writing (or, with `writable` false, for reading
    // only: every write then fails). `displayName` names it in errors.
    static Result<std::unique_ptr<RecordFile>> open(const std::filesystem::path& path,
                                                    const RecordLayout& layout,
                                                    std::string displayName, bool writable = true);
    // Creates (truncates) a file for writing from scratch.
    static Result<std::unique_ptr<RecordFile>> create(const std::filesystem::path& path,
                                                      const RecordLayout& layout,
                                                      std::string displayName);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const RecordLayout& layout() const { return *layout_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }

    // Whole records in the file (a partial record at the end is not counted).
    std::int64_t recordsOnDisk() const { return size_ / layout_->length; }
    std::int64_t sizeInBytes() const { return size_; }

    // Reads record n into `out` (whose layout must be this file's). Corrupt when n is outside
    // the records on disk.
    Status read(std::int64_t n, Record& out);
    // Points `out` at the bytes of record n without copying them: into the mapping, the read
    // cache, or a scratch buffer for a record that straddles two cache blocks. Valid until the
    // next call on this file. Call `checkReads` once the bytes have been used: a page that
    // another program cut off the file reads as zeros.
    Status peek(std::int64_t n, const char*& out);
    // Corrupt when a read through the mapping met a page the file no longer has (another
    // program shortened it while it was open); reads then go through system calls.
    Status checkReads();
    // Writes record n; n may be one past the last record (the file grows).
    Status write(std::int64_t n, const Record& record);
    // Makes every write so far durable (fdatasync).
    Status sync();
    // Cuts off a partial record at the end of the file, leaving the whole records; synced.
    Status dropPartialRecord();
    // The file's size as the system has it now, which another program may have changed; -1 when
    // it cannot be read.
    std::int64_t sizeOnDisk() const;
    // Reads record n as the file holds it now, past the read cache: what another program wrote
    // meanwhile is seen.
    Status readFresh(std::int64_t n, Record& out);

  private:
    RecordFile(int fd, std::filesystem::path path, const RecordLayout& layout, std::string name,
               std::int64_t size);

    int fd_;
    std::filesystem::path path_;
    const RecordLayout* layout_;
    std::string name_;
    std::int64_t size_;

    std::unique_ptr<FileMapping> mapping_;
    void mapFile();

    std::string scratch_;
    struct Block;
    std::vector<std::unique_ptr<Block>> cache_;
    const char* cachedRange(std::int64_t offset, int length);
    void updateCache(std::int64_t offset, const std::string& bytes);
};

// Crash tests: after `writes` more writes that change a file on disk (a record written, a file
// replaced), every further one fails as if the program had stopped there; nullopt ends that.
// With `partialBytes`, the first record write that fails puts that many of its bytes on disk
// before it fails, as a full disk does.
void stopWritingAfter(std::optional<long> writes, int partialBytes = 0);

// Whether sync() and ReplacingWriter::commit() flush to the disk. On by default; tests that
// make thousands of writes turn it off, as nothing there outlives the process.
void setDurableWrites(bool on);

// What lies where a new file is to be put: nothing, a regular file that may be written, one
// that nobody may write (no write permission; for the superuser, no write bit at all), or
// something else (`kind` names it: "a folder", "a pipe", "a device", "a socket", "a symbolic
// link"). Links are not followed: a new file would replace the link, not what it names.
struct WriteTarget {
    enum class State { Missing, Writable, ReadOnly, NotRegular };
    State state = State::Missing;
    std::string kind;
};
WriteTarget inspectWriteTarget(const std::filesystem::path& target);

// Writes a new file beside `target` (same folder, temporary name) and renames it over the
// target only when commit() is called, after syncing; a writer destroyed without commit()
// removes its temporary file and leaves the target as it was. Temporary files that an
// interrupted replacement of the same target left behind ("NAME.new-PID-N", of a process that
// has ended) are removed when the writer is made; no other file is touched.
// A target that is read-only, or not a regular file, is never replaced.
class ReplacingWriter {
  public:
    explicit ReplacingWriter(std::filesystem::path target);
    ~ReplacingWriter();
    const std::filesystem::path& tempPath() const { return temp_; }
    const std::filesystem::path& target() const { return target_; }
    // Syncs the temporary file, renames it over the target and syncs the folder.
    Status commit(const std::string& displayName);

  private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool committed_ = false;
};

// Text files of the data directory: lines ending CR LF (a lone LF is accepted on reading).
// Reading: the lines without their line ends. NotFound when the file is missing.
Result<std::vector<std::string>> readLines(const std::filesystem::path& path,
                                           const std::string& displayName);
// The whole file as it is on disk. NotFound when the file is missing; a folder, pipe or
// device in its place is an error naming it (never a wait).
Result<std::string> readText(const std::filesystem::path& path, const std::string& displayName);
// A column file as people save it: Windows-1252, or UTF-8 (with or without a byte-order mark)
// turned into Windows-1252 (a character without a Windows-1252 form is refused, naming its
// line); line ends CR LF, LF or CR alone, all given back as CR LF.
Result<std::string> readColumnText(const std::filesystem::path& path,
                                   const std::string& displayName);
// The column file `name` of `dir` (found as resolveFile finds it) as readColumnText gives it,
// refused before it is read when it is larger than `maxBytes`, and when it grew past twice that
// while it was read. Errors name the file as `name`.
Result<std::string> readBoundedColumnText(const std::filesystem::path& dir, std::string_view name,
                                          std::uintmax_t maxBytes);
// The line of `text` that starts at `at`, without its line end; `at` moves past it. False at
// the end of the text. A text after the last line end is a line too.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line);
// How many lines nextLine finds in `text`.
std::size_t countLines(std::string_view text);
// Writes the lines, each followed by CR LF, to a new file beside `path` and renames it into
// place, so a failure leaves any old file whole.
Status writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                  const std::string& displayName);

// The same rules for the other files of the store (the log's extra fields): a write that
// changes a file on disk passes the crash tests' stop first; syncs honour setDurableWrites; a
// file is opened without blocking and must be a regular file (the descriptor, or the error
// naming it).
Status crashStop(const std::string& displayName);
bool durableWrites();
Result<int> openRegularFile(const std::filesystem::path& path, int flags,
                            const std::string& displayName);

}  // namespace store
