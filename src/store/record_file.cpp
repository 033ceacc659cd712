// Random-access record files with a read cache, replacing writers and CR LF text files.
#include "store/record_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "store/data_dir.h"
#include "text/cp1252.h"

namespace store {

namespace {
constexpr std::int64_t kBlockSize = 64 * 1024;
// Slots are picked by block index modulo this count, so blocks 3 and 259 share a slot and evict
// each other.
constexpr std::size_t kCacheSlots = 256;  // at most 16 MiB of cached file per open file

// Process-wide switch read by sync(), ReplacingWriter::commit() and durableWrites(); atomic so any
// thread may read or flip it.
std::atomic<bool> durable{true};

std::string errnoText() {
    return std::strerror(errno);
}

// Loops because pwrite may write fewer bytes than asked or be interrupted by a signal; data, size
// and offset advance together so a short write resumes exactly where it stopped. On any other
// error it returns false, leaving the bytes already written on disk.
bool fullWrite(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Returns the bytes actually read, fewer than `size` only when pread reports end of file, or -1 on
// an error other than EINTR. For example, asking for 100 bytes at offset 950 of a 1000-byte file
// gives 50.
ssize_t fullRead(int fd, char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // A zero return is end of file: the loop stops here rather than spinning on it.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// The crash tests' stop: writes left before every further one fails; off when empty.
std::optional<long> writesLeft;
// Bytes that the first stopped record write still puts on disk (a full disk's partial write).
int partialOfStopped = 0;

// Every write that changes a file on disk passes here first.
Status writePoint(const std::string& displayName) {
    // With no stop set, writes pass and nothing is counted.
    if (!writesLeft) return {};
    if (*writesLeft <= 0) return ioError(displayName, "writing stopped (crash test)");
    // For example, stopWritingAfter(2) lets two writes through; the third and every later one fail
    // here.
    --*writesLeft;
    return {};
}

// Describes for error messages what stands where a regular file was expected; a symbolic link can
// only be seen through lstat, since fstat on an open descriptor sees the link's target.
std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Opens `path` without ever blocking (a pipe in a file's place would wait for a writer for
// ever) and makes sure it is a regular file. Returns the descriptor, or the error naming it.
Result<int> openRegular(const std::filesystem::path& path, int flags,
                        const std::string& displayName) {
    // O_NONBLOCK only keeps the open itself from waiting; it is cleared again once the file is
    // known to be regular. O_CLOEXEC keeps the descriptor out of child processes.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return notFound(displayName, "the file does not exist");
        if (errno == EISDIR) return ioError(displayName, "is a folder, not a data file");
        return ioError(displayName, "cannot open the file: " + errnoText());
    }
    struct stat st {};
    // If fstat fails, `st` stays zero-filled, so kindOf reports "not a regular file".
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string kind = kindOf(st.st_mode);
        ::close(fd);
        return ioError(displayName, "is " + kind + ", not a data file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void syncFolder(const std::filesystem::path& dir) {
    // An empty parent path means the current folder. Syncing the folder makes a rename in it
    // durable; failure to open or sync it is ignored.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

// One cache slot: `index` is the block number it holds (-1 means none, so the next use reads from
// disk), and `valid` is how many of its bytes the file had when read, fewer than a block for the
// file's last block.
struct RecordFile::Block {
    std::int64_t index = -1;
    std::int64_t valid = 0;
    std::vector<char> data;
};

RecordFile::RecordFile(int fd, std::filesystem::path path, const RecordLayout& layout,
                       std::string name, std::int64_t size)
    : fd_(fd), path_(std::move(path)), layout_(&layout), name_(std::move(name)), size_(size) {
    // All slots exist from the start but hold nothing; a Block is allocated only on a slot's first
    // use.
    cache_.resize(kCacheSlots);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

Result<std::unique_ptr<RecordFile>> RecordFile::open(const std::filesystem::path& path,
                                                     const RecordLayout& layout,
                                                     std::string displayName, bool writable) {
    auto opened = openRegular(path, writable ? O_RDWR : O_RDONLY, displayName);
    if (!opened) return opened.error();
    const int fd = *opened;
    // The size comes from seeking to the end; mapFile then sizes its reservation from it.
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) {
        ::close(fd);
        return ioError(displayName, "cannot read the file's size: " + errnoText());
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<RecordFile> file(new RecordFile(fd, path, layout, displayName, size));
    // When no mapping is made, mapping_ stays empty and reads go through the block cache.
    file->mapFile();
    return file;
}

void RecordFile::mapFile() {
    // Room for the file to grow by inserts before the mapping has to be made again: as much
    // again as the file holds, and at least 64 MiB (address space only; pages cost nothing
    // until they are read).
    if constexpr (sizeof(void*) < 8) return;
    constexpr std::int64_t kMinRoom = std::int64_t(64) << 20;
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    // For example, a 10 MiB file reserves 10 + 64 = 74 MiB and a 100 MiB file reserves 200 MiB,
    // each then rounded up to a whole page.
    std::int64_t reserve = size_ + std::max(size_, kMinRoom);
    reserve = (reserve + page - 1) / page * page;
    mapping_.reset();  // its slot in the guard's list is free for the new one
    mapping_ = FileMapping::map(fd_, reserve);
}

Status RecordFile::checkReads() {
    // Nothing to report without a mapping, or while the mapping still covers the file.
    if (!mapping_ || !mapping_->shortened()) return {};
    // Dropping the mapping sends later reads through the cache and system calls, and refreshing
    // size_ makes recordsOnDisk count only what is left.
    mapping_.reset();
    struct stat st {};
    if (::fstat(fd_, &st) == 0) size_ = st.st_size;
    return corrupt(name_, "another program shortened the file while it was open (" +
                              std::to_string(size_) + " bytes left)");
}

Result<std::unique_ptr<RecordFile>> RecordFile::create(const std::filesystem::path& path,
                                                       const RecordLayout& layout,
                                                       std::string displayName) {
    // O_TRUNC empties an existing file. No mapping is made here, so reads of a created file go
    // through the cache.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ioError(displayName, "cannot create the file: " + errnoText());
    return std::unique_ptr<RecordFile>(new RecordFile(fd, path, layout, displayName, 0));
}

// Gives a pointer into the cached block holding [offset, offset + length), loading the block on a
// miss; nullptr when the range crosses a block boundary, the read fails, or the block ends before
// the range does. The pointer stays valid until the slot is reloaded.
const char* RecordFile::cachedRange(std::int64_t offset, int length) {
    std::int64_t index = offset / kBlockSize;
    // For example, offset 131000 with length 200: 131000 / 65536 is 1 but 131199 / 65536 is 2, so
    // the range is refused.
    if ((offset + length - 1) / kBlockSize != index) return nullptr;  // spans two blocks
    auto& slot = cache_[static_cast<std::size_t>(index) % kCacheSlots];
    if (!slot) slot = std::make_unique<Block>();
    Block& b = *slot;
    if (b.index != index) {
        b.data.resize(kBlockSize);
        // Always asks for a whole block; near the end of the file fewer bytes come back, and
        // `valid` records how many.
        ssize_t n = fullRead(fd_, b.data.data(), kBlockSize, index * kBlockSize);
        if (n < 0) {
            // The slot is marked empty so a failed read is never served later.
            b.index = -1;
            return nullptr;
        }
        b.index = index;
        b.valid = n;
    }
    std::int64_t within = offset - index * kBlockSize;
    // The range runs past what the file held when the block was read, such as a record not fully
    // on disk.
    if (within + length > b.valid) return nullptr;
    return b.data.data() + within;
}

// Keeps cached blocks in step with a write just made: blocks held get the new bytes copied in,
// while blocks not held are skipped since they will be read from disk anyway.
void RecordFile::updateCache(std::int64_t offset, const std::string& bytes) {
    std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
    // Walks every block the written range touches: 100 bytes at offset 65500 touch blocks 0 and 1.
    for (std::int64_t index = offset / kBlockSize; index <= (end - 1) / kBlockSize; ++index) {
        auto& slot = cache_[static_cast<std::size_t>(index) % kCacheSlots];
        if (!slot || slot->index != index) continue;
        Block& b = *slot;
        std::int64_t blockStart = index * kBlockSize;
        // `from` and `to` clip the write to this block's part of the file.
        std::int64_t from = std::max(offset, blockStart);
        std::int64_t to = std::min(end, blockStart + kBlockSize);
        if (to - blockStart > b.valid) {
            b.index = -1;  // the write grows the block past what was read: read it again
            continue;
        }
        std::memcpy(b.data.data() + (from - blockStart), bytes.data() + (from - offset),
                    static_cast<std::size_t>(to - from));
    }
}

// Tries the mapping, then the cache, then a full read into scratch_; the pointer given out lives
// only until a later call replaces the mapping, reloads a cache slot or overwrites scratch_.
Status RecordFile::peek(std::int64_t n, const char*& out) {
    const std::int64_t length = layout_->length;
    // A live mapping always covers the file as this program knows it (writes that grow the
    // file past it make it again).
    if (mapping_ && n >= 1 && n * length <= size_) {
        // A shortened file makes checkReads drop the mapping and report corrupt.
        if (!mapping_->shortened()) {
            out = mapping_->data() + (n - 1) * length;
            return {};
        }
        return checkReads();
    }
    // Without a mapping the cache is tried; an n outside the whole records fails both checks and
    // reaches read(), which reports it.
    if (n >= 1 && n <= recordsOnDisk()) {
        if (const char* p = cachedRange((n - 1) * length, static_cast<int>(length))) {
            out = p;
            return {};
        }
    }
    // The straddling case: the record is copied whole and moved into scratch_ so `out` can point
    // at it.
    Record record(*layout_);
    if (Status s = read(n, record); !s) return s;
    scratch_ = std::move(record.bytes());
    out = scratch_.data();
    return {};
}

Status RecordFile::read(std::int64_t n, Record& out) {
    const std::int64_t length = layout_->length;
    // A partial record at the end counts as outside the file.
    if (n < 1 || n > recordsOnDisk()) {
        return corrupt(name_, "record " + std::to_string(n) + " is outside the file (" +
                                  std::to_string(recordsOnDisk()) + " records)");
    }
    std::int64_t offset = (n - 1) * length;
    if (mapping_) {
        out.bytes().assign(mapping_->data() + offset, static_cast<std::size_t>(length));
        // The bytes are copied first; checkReads then tells whether they came from a page the file
        // no longer has.
        return checkReads();
    }
    if (const char* p = cachedRange(offset, static_cast<int>(length))) {
        out.bytes().assign(p, static_cast<std::size_t>(length));
        return {};
    }
    // The record straddles two blocks or the cached read failed: it is read directly.
    out.bytes().resize(static_cast<std::size_t>(length));
    ssize_t got = fullRead(fd_, out.bytes().data(), static_cast<std::size_t>(length), offset);
    if (got != length) {
        if (got < 0)
            return ioError(name_, "cannot read record " + std::to_string(n) + ": " + errnoText());
        return corrupt(name_, "record " + std::to_string(n) + " is cut short");
    }
    return {};
}

Status RecordFile::write(std::int64_t n, const Record& record) {
    const std::int64_t length = layout_->length;
    // Any whole record may be overwritten, or exactly one appended; n = recordsOnDisk() + 2 would
    // leave a gap and is refused.
    if (n < 1 || n > recordsOnDisk() + 1) {
        return refused(name_, "record " + std::to_string(n) + " cannot be written: the file has " +
                                  std::to_string(recordsOnDisk()) + " records");
    }
    std::int64_t offset = (n - 1) * length;
    if (Status s = writePoint(name_); !s) {
        const auto part =
            static_cast<std::size_t>(std::min<std::int64_t>(partialOfStopped, length));
        partialOfStopped = 0;
        if (part > 0 && fullWrite(fd_, record.bytes().data(), part, offset)) {
            size_ = std::max(size_, offset + static_cast<std::int64_t>(part));
            updateCache(offset, record.bytes().substr(0, part));
        }
        return s;
    }
    if (!fullWrite(fd_, record.bytes().data(), static_cast<std::size_t>(length), offset)) {
        return ioError(name_, "cannot write record " + std::to_string(n) + ": " + errnoText());
    }
    // Overwriting leaves the size as it was; appending grows it by one record.
    size_ = std::max(size_, offset + length);
    updateCache(offset, record.bytes());
    // Once the file outgrows the reserved address range, it is mapped again with fresh room.
    if (mapping_ && size_ > mapping_->reserved()) mapFile();
    return {};
}

Status RecordFile::dropPartialRecord() {
    // For example, 64-byte records in a 200-byte file: 3 whole records make 192 bytes, so 8 are
    // cut off.
    const std::int64_t whole = recordsOnDisk() * layout_->length;
    if (whole == size_) return {};
    if (::ftruncate(fd_, whole) != 0) {
        return ioError(name_, "cannot cut off the partial record at the end: " + errnoText());
    }
    size_ = whole;
    // Cached blocks may hold the bytes cut off; they are read again when wanted.
    for (auto& block : cache_) {
        if (block) block->index = -1;
    }
    // The truncation is then flushed with sync(), as far as durable writes are on.
    return sync();
}

std::int64_t RecordFile::sizeOnDisk() const {
    struct stat st {};
    // Asks the system each time rather than trusting size_, which only tracks this program's own
    // writes.
    return ::fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

Status RecordFile::readFresh(std::int64_t n, Record& out) {
    // The mapping shows the system's pages, as fresh as any read; the cache may be older.
    if (mapping_) return read(n, out);
    // Without a mapping the read goes straight to the descriptor, so the bytes are whatever the
    // file holds at that offset now; the cache is not updated with them.
    const std::int64_t length = layout_->length;
    out.bytes().resize(static_cast<std::size_t>(length));
    const ssize_t got =
        fullRead(fd_, out.bytes().data(), static_cast<std::size_t>(length), (n - 1) * length);
    if (got < 0) {
        return ioError(name_, "cannot read record " + std::to_string(n) + ": " + errnoText());
    }
    if (got != length) return corrupt(name_, "record " + std::to_string(n) + " is cut short");
    return {};
}

void setDurableWrites(bool on) {
    durable = on;
}

void stopWritingAfter(std::optional<long> writes, int partialBytes) {
    writesLeft = writes;
    // Partial bytes are kept only while a stop is set.
    partialOfStopped = writes ? partialBytes : 0;
}

Status RecordFile::sync() {
    // With durability off, success is returned without flushing.
    if (durable && ::fdatasync(fd_) != 0)
        return ioError(name_, "cannot flush the file to disk: " + errnoText());
    return {};
}

namespace {

// Supplies the N of "NAME.new-PID-N", so writers for the same target within one process get
// distinct temporary files.
std::atomic<unsigned> tempCounter{0};

// The process that wrote a temporary file of this program's naming, "NAME.new-PID-N"; nullopt
// for any other name (another program's file, which is never touched).
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
    // For example, with prefix "data.dat.new-", the name "data.dat.new-4242-7" gives 4242, while
    // "data.dat.new-42x-7" or "data.dat.new-4242" give nullopt.
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    // Process numbers are positive ints: at most 9 digits is all the system gives.
    auto digits = [](std::string_view s) {
        // Nine digits at most keeps the value within 999999999, which std::stol and pid_t both
        // hold.
        return !s.empty() && s.size() <= 9 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(name.substr(0, dash)) ||
        !digits(name.substr(dash + 1)))
        return std::nullopt;
    const auto pid = static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
    // A zero process number is rejected, since kill with 0 would address the whole process group
    // rather than one process.
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

}  // namespace

ReplacingWriter::ReplacingWriter(std::filesystem::path target) : target_(std::move(target)) {
    // What an interrupted replacement of this file left behind goes first: only the program's
    // own temporary files, and only of a process that has ended (a running one, this one
    // included, may still be writing its file).
    const std::string prefix = target_.filename().string() + ".new-";
    std::error_code ec;
    // With the error code, an unreadable or missing folder just yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(
             target_.parent_path().empty() ? "." : target_.parent_path(), ec)) {
        const std::optional<pid_t> writer = writerOf(entry.path().filename().string(), prefix);
        // Signal 0 sends nothing and only tests whether the process exists; only ESRCH (no such
        // process) lets the file go, so a process of another user (EPERM) keeps its file.
        if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    temp_ = target_;
    // For example, "data.dat.new-4242-0" for the first writer of "data.dat" in process 4242.
    temp_ += ".new-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
}

ReplacingWriter::~ReplacingWriter() {
    // A committed temporary file has been renamed onto the target, so only an uncommitted one is
    // removed.
    if (!committed_) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
    }
}

WriteTarget inspectWriteTarget(const std::filesystem::path& target) {
    struct stat st {};
    // When lstat fails (usually because nothing is there), the result is Missing with an empty
    // kind.
    if (::lstat(target.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return {WriteTarget::State::NotRegular, kindOf(st.st_mode)};
    // Read-only means no write bit at all or, for anyone but the superuser, that access() denies
    // writing; the superuser passes access() regardless, so only the bits count for it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        (::geteuid() != 0 && ::access(target.c_str(), W_OK) != 0)) {
        return {WriteTarget::State::ReadOnly, "a regular file"};
    }
    return {WriteTarget::State::Writable, "a regular file"};
}

Status ReplacingWriter::commit(const std::string& displayName) {
    // A file nobody may write is not replaced, though renaming over it would work.
    const WriteTarget there = inspectWriteTarget(target_);
    if (there.state == WriteTarget::State::NotRegular) {
        return ioError(displayName, "is " + there.kind + ", not a data file: it is not replaced");
    }
    if (there.state == WriteTarget::State::ReadOnly) {
        return refused(displayName, "the file is read-only: it is not replaced");
    }
    // The replacement counts as one write for the crash tests and is checked before anything is
    // flushed or renamed, so a stopped commit leaves the target untouched and the destructor
    // removes the temporary file.
    if (Status s = writePoint(displayName); !s) return s;
    // The temporary file is reopened by path to fsync it; opening fails if the caller never
    // created it.
    int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ioError(displayName, "the new file was not written: " + errnoText());
    int rc = durable ? ::fsync(fd) : 0;
    ::close(fd);
    if (rc != 0) return ioError(displayName, "cannot flush the new file: " + errnoText());
    std::error_code ec;
    // The temporary file sits beside the target, so the rename stays within one filesystem.
    std::filesystem::rename(temp_, target_, ec);
    if (ec) return ioError(displayName, "cannot replace the file: " + ec.message());
    // Set only after the rename succeeded, so the destructor never removes the new file.
    committed_ = true;
    // The folder is synced so the rename itself survives a crash.
    if (durable) syncFolder(target_.parent_path());
    return {};
}

Result<std::string> readText(const std::filesystem::path& path, const std::string& displayName) {
    auto opened = openRegular(path, O_RDONLY, displayName);
    if (!opened) return opened.error();
    const int fd = *opened;
    // Read straight into a string of the file's size: no copies on the way.
    struct stat st {};
    ::fstat(fd, &st);
    // The string is sized from fstat; the resize below trims it if the file shrank before the
    // read, and bytes added after fstat are not read.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    const ssize_t got = fullRead(fd, text.data(), text.size(), 0);
    ::close(fd);
    if (got < 0) return ioError(displayName, "cannot read the file: " + errnoText());
    text.resize(static_cast<std::size_t>(got));
    return text;
}

namespace {

// Whether `text` is valid UTF-8 holding at least one character beyond ASCII.
bool isUtf8Text(std::string_view text) {
    bool multibyte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Sequence length from the lead byte: C2 to DF start two bytes, E0 to EF three, F0 to F4
        // four; C0, C1, F5 and above and stray continuation bytes (80 to BF) are not UTF-8.
        const int follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                           : lead >= 0xE0 && lead <= 0xEF ? 2
                           : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                          : -1;
        // The last continuation byte must lie inside the text; a sequence cut off at the end makes
        // the whole text not UTF-8.
        if (follow < 0 || i + static_cast<std::size_t>(follow) >= text.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            // Every continuation byte must be in 80 to BF.
            if (c < 0x80 || c > 0xBF) return false;
        }
        multibyte = true;
        i += static_cast<std::size_t>(follow) + 1;
    }
    // Pure ASCII gives false, and is then kept as it is, which reads the same in Windows-1252.
    return multibyte;
}

}  // namespace

Result<std::string> readBoundedColumnText(const std::filesystem::path& dir, std::string_view name,
                                          std::uintmax_t maxBytes) {
    const std::string display(name);
    const std::filesystem::path path = resolveFile(dir, name);
    std::error_code ec;
    // When the size cannot be read, the check is skipped and the read goes ahead.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes)
        return refused(display, "the file is larger than " + std::to_string(maxBytes) + " bytes");
    auto text = readColumnText(path, display);
    if (!text) return text.error();
    // Within the bound, the text can at most double here (each lone LF or CR becomes CR LF, while
    // UTF-8 only shrinks), so only output above twice the bound shows that the file grew during
    // the read.
    if (text->size() > 2 * maxBytes) return refused(display, "the file grew while it was read");
    return text;
}

Result<std::string> readColumnText(const std::filesystem::path& path,
                                   const std::string& displayName) {
    auto raw = readText(path, displayName);
    if (!raw) return raw.error();
    std::string_view text = *raw;
    // Line ends as people's editors write them: CR LF, LF or CR alone.
    std::string lines;
    lines.reserve(text.size());
    // A byte-order mark makes the text UTF-8 even when everything after it is ASCII.
    const bool bom = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom) text.remove_prefix(3);
    const bool utf8 = bom || isUtf8Text(text);
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A line ends at its first CR or LF, or at the end of the text.
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        ++number;
        if (utf8) {
            // Stored as Windows-1252: a character without a Windows-1252 form is refused.
            auto converted = text::cp1252::fromUtf8(line);
            if (!converted) {
                return refused(displayName, "line " + std::to_string(number) +
                                                ": a character has no Windows-1252 form");
            }
            lines += *converted;
        } else {
            lines += line;
        }
        // Every line end in the input becomes CR LF; the last line gets none when the file did not
        // end with one.
        if (end < text.size()) {
            lines += "\r\n";
            // CR followed by LF is one line end; a lone CR or LF is one as well. For example,
            // "a\r\n\nb" becomes "a\r\n\r\nb".
            at =
                end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        } else {
            at = end;
        }
    }
    return lines;
}

// Splits on LF alone and drops a CR just before it. For example, "x\r\ny" gives "x" with `at` at
// 3, then "y" with `at` at 4, then false.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    // The end > at test keeps an empty line from looking before its own start.
    if (end > at && text[end - 1] == '\r') --end;
    line = text.substr(at, end - at);
    at = next;
    return true;
}

std::size_t countLines(std::string_view text) {
    // Matches nextLine: one line per LF, plus one for text after the last LF. "" gives 0, "a\n"
    // gives 1, "a\nb" gives 2.
    std::size_t n = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return !text.empty() && text.back() != '\n' ? n + 1 : n;
}

Result<std::vector<std::string>> readLines(const std::filesystem::path& path,
                                           const std::string& displayName) {
    auto text = readColumnText(path, displayName);
    if (!text) return text.error();
    std::vector<std::string> lines;
    lines.reserve(countLines(*text));
    std::size_t at = 0;
    std::string_view line;
    while (nextLine(*text, at, line)) lines.emplace_back(line);
    return lines;
}

Status writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                  const std::string& displayName) {
    // The writer clears stale temporary files of this target; on any early return its destructor
    // removes the new temporary file and leaves the old one whole.
    ReplacingWriter writer(path);
    {
        // Binary mode writes CR LF exactly as given.
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        if (!out) return ioError(displayName, "cannot create the file");
        for (const auto& line : lines) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            out.write("\r\n", 2);
        }
        // Flushing before checking the stream catches buffered write errors; the stream closes at
        // the end of this block, before commit reopens the file.
        out.flush();
        if (!out) return ioError(displayName, "cannot write the file");
    }
    return writer.commit(displayName);
}

Status crashStop(const std::string& displayName) {
    // Lets the other files of the store pass the crash tests' stop before each of their writes,
    // counting against the same limit.
    return writePoint(displayName);
}

bool durableWrites() {
    // The same switch that sync() and ReplacingWriter::commit() obey.
    return durable;
}

Result<int> openRegularFile(const std::filesystem::path& path, int flags,
                            const std::string& displayName) {
    // Same non-blocking open and regular-file check as the record files get.
    return openRegular(path, flags, displayName);
}

}  // namespace store
