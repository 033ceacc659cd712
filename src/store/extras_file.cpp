// The journal of extra fields: entries appended, read back once at opening, compacted by the
// repair.
#include "store/extras_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "store/record_file.h"

namespace store {

namespace {

// Each entry is this 8-byte head (both values little-endian) followed by its payload. The payload
// starts with the 4-byte record number and the 2-byte field count, then the fields.
constexpr std::size_t kEntryHead = 8;  // payload length, CRC-32
// Least amount a Window reads at once; near the file's end it reads less.
constexpr std::int64_t kChunk = 1 << 20;

// Table-driven reflected CRC-32 with all-ones start and final XOR; entryBytes, readEntry and the
// repair all use it, so they agree on every entry's check value.
std::uint32_t crc32(const char* data, std::size_t size) {
    // The static local builds the table once, on the first call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// u32 and u16 read little-endian values byte by byte, so the result does not depend on the host's
// byte order or alignment.
std::uint32_t u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}
std::uint16_t u16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

std::string errnoText() {
    return std::strerror(errno);
}

// pread may return fewer bytes than asked, so the loop continues from where it stopped. An
// interrupted call is retried; end of file (0) or an error gives false.
bool readFully(int fd, char* data, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Same loop for writing. On false, some bytes may already be in the file; put cuts them off.
bool writeFully(int fd, const std::string& bytes, std::int64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a file front to back through a window of a megabyte or more, so that a scan of many
// small entries costs few system calls.
class Window {
  public:
    // `size` is the file size when the window is made. Bytes appended after that are never read
    // through it.
    Window(int fd, std::int64_t size) : fd_(fd), size_(size) {}
    // The `n` bytes at `offset`; nullptr when they run past the end or cannot be read.
    const char* at(std::int64_t offset, std::size_t n) {
        if (offset < 0 || offset + static_cast<std::int64_t>(n) > size_) return nullptr;
        // A refill starts at `offset` itself and reads kChunk bytes, or n when larger, capped at
        // the file's end. Example: size 3 MiB, at(2.5 MiB, 8) reads the last 0.5 MiB. A refill
        // replaces the buffer, so pointers from earlier calls must be used before the next call.
        if (offset < start_ || offset + static_cast<std::int64_t>(n) > start_ + valid_) {
            const std::int64_t want = std::min(
                size_ - offset, std::max<std::int64_t>(kChunk, static_cast<std::int64_t>(n)));
            buffer_.resize(static_cast<std::size_t>(want));
            if (!readFully(fd_, buffer_.data(), buffer_.size(), offset)) return nullptr;
            start_ = offset;
            valid_ = want;
        }
        return buffer_.data() + (offset - start_);
    }

  private:
    int fd_;
    std::int64_t size_;
    std::vector<char> buffer_;
    std::int64_t start_ = 0;
    std::int64_t valid_ = 0;
};

// One entry read from the file: where its payload lies and its number.
struct Found {
    std::int64_t payload;
    // Payload length in bytes, without the 8-byte head.
    std::uint32_t length;
    std::int32_t number;
};

enum class EntryState { Whole, PastEnd, Damaged };

// The entry that starts at `offset`: whole (its CRC matches and its payload is well formed),
// running past the end of the file, or damaged.
EntryState readEntry(Window& w, std::int64_t offset, Found& found) {
    const char* head = w.at(offset, kEntryHead);
    if (!head) return EntryState::PastEnd;
    const std::uint32_t length = u32(head);
    const std::uint32_t crc = u32(head + 4);
    // A payload needs at least 6 bytes for its number and field count. A length over kMaxPayload
    // counts as damage rather than as running past the end, so a garbled length never causes a
    // huge read.
    if (length < 6 || length > ExtrasFile::kMaxPayload) return EntryState::Damaged;
    const char* payload = w.at(offset + static_cast<std::int64_t>(kEntryHead), length);
    // A head whose payload runs past the file's end is a torn last append, not damage.
    if (!payload) return EntryState::PastEnd;
    // The head pointer may be stale after the payload read, but its values were copied before it.
    if (crc32(payload, length) != crc) return EntryState::Damaged;
    found = {offset + static_cast<std::int64_t>(kEntryHead), length,
             static_cast<std::int32_t>(u32(payload))};
    return EntryState::Whole;
}

// Each field is a flag byte (bit 0 set: left out, value nullopt), a name-length byte, the name, a
// 4-byte value length and the value. Example: "QTH" with value "X" is 1 + 1 + 3 + 4 + 1 = 10
// bytes.
Result<ExtraFields> decode(const std::string& payload, const std::string& name) {
    auto broken = [&] { return corrupt(name, "an entry's fields are not well formed"); };
    if (payload.size() < 6) return broken();
    const std::size_t count = u16(payload.data() + 4);
    std::size_t at = 6;
    ExtraFields fields;
    fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 2 > payload.size()) return broken();
        const bool leftOut = (payload[at] & 1) != 0;
        const std::size_t nameLength = static_cast<unsigned char>(payload[at + 1]);
        at += 2;
        if (at + nameLength + 4 > payload.size()) return broken();
        ExtraField f{payload.substr(at, nameLength), std::nullopt};
        at += nameLength;
        const std::size_t valueLength = u32(payload.data() + at);
        at += 4;
        // The value length is compared with the bytes left rather than added to `at`, so a huge
        // length cannot wrap the sum.
        if (valueLength > payload.size() - at) return broken();
        if (!leftOut) f.value = payload.substr(at, valueLength);
        at += valueLength;
        fields.push_back(std::move(f));
    }
    // Bytes left after the last counted field also make the entry malformed.
    if (at != payload.size()) return broken();
    return fields;
}

// Writes the layout decode reads. A left-out field gets flag 1 and an empty value. Name sizes and
// the field count are narrowed here, so put runs checkFields first.
std::string entryBytes(std::int32_t number, const ExtraFields& fields) {
    std::string payload;
    putU32(payload, static_cast<std::uint32_t>(number));
    putU16(payload, static_cast<std::uint16_t>(fields.size()));
    for (const ExtraField& f : fields) {
        payload += static_cast<char>(f.value ? 0 : 1);
        payload += static_cast<char>(f.name.size());
        payload += f.name;
        const std::string& v = f.value ? *f.value : std::string();
        putU32(payload, static_cast<std::uint32_t>(v.size()));
        payload += v;
    }
    std::string entry;
    putU32(entry, static_cast<std::uint32_t>(payload.size()));
    putU32(entry, crc32(payload.data(), payload.size()));
    return entry + payload;
}

// Sums the payload size as entryBytes will build it: 6 bytes for number and count, plus 6 + name +
// value per field. Example: one field "QTH" = "X" makes 6 + 6 + 3 + 1 = 16 bytes.
Status checkFields(const ExtraFields& fields, const std::string& name) {
    if (fields.size() > 0xFFFF) return refused(name, "too many fields for one entry");
    std::size_t bytes = 6;
    for (const ExtraField& f : fields) {
        if (f.name.empty() || f.name.size() > 255)
            return refused(name, "a field name must have 1 to 255 characters");
        bytes += 6 + f.name.size() + (f.value ? f.value->size() : 0);
    }
    if (bytes > ExtrasFile::kMaxPayload) return refused(name, "the fields are too long");
    return {};
}

}  // namespace

// Gives the first field of that name. It returns nullptr both when the field is absent and when it
// is left out, so callers cannot tell the two apart.
const std::string* extraValue(const ExtraFields& fields, std::string_view name) {
    for (const ExtraField& f : fields) {
        if (f.name == name) return f.value ? &*f.value : nullptr;
    }
    return nullptr;
}

ExtrasFile::~ExtrasFile() {
    if (fd_ >= 0) ::close(fd_);
}

// A new file holds only the magic and no entries. It is written beside the path and committed over
// it.
Status ExtrasFile::initialise(const std::filesystem::path& path, const std::string& displayName) {
    ReplacingWriter writer(path);
    {
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        out << kMagic;
        out.flush();
        if (!out) return ioError(displayName, "cannot write the file");
    }
    return writer.commit(displayName);
}

Result<std::unique_ptr<ExtrasFile>> ExtrasFile::open(const std::filesystem::path& path,
                                                     std::string displayName, Access access) {
    std::error_code ec;
    // symlink_status makes a link in the file's place count as present even when its target is
    // gone, so no new file is initialised there.
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    // A missing file opened read-only gives an object with no descriptor and no entries: get
    // answers empty fields and sync does nothing.
    if (missing && access == Access::ReadOnly)
        return std::unique_ptr<ExtrasFile>(new ExtrasFile(-1, path, std::move(displayName), false));
    if (missing) {
        if (Status s = initialise(path, displayName); !s) return s.error();
    }
    bool writable = access == Access::ReadWrite;
    auto opened = openRegularFile(path, writable ? O_RDWR : O_RDONLY, displayName);
    // An open for writing that fails with an Io error, where the process lacks write access, falls
    // back to read-only. Other failures are returned.
    if (!opened && writable && opened.error().code == ErrorCode::Io &&
        ::access(path.c_str(), W_OK) != 0) {
        writable = false;
        opened = openRegularFile(path, O_RDONLY, displayName);
    }
    if (!opened) return opened.error();
    std::unique_ptr<ExtrasFile> file(
        new ExtrasFile(*opened, path, std::move(displayName), writable));
    // The scan builds the index of entries before the object is used, and it fails on damage.
    if (Status s = file->scan(writable); !s) return s.error();
    return file;
}

// Walks the entries from after the magic. Each whole entry's number maps to its payload, so a
// later entry replaces an earlier one. An entry with zero fields removes the number, which is how
// put erases. The scan stops at the first entry that is not whole.
Status ExtrasFile::scan(bool writable) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return ioError(name_, "cannot read the file's size: " + errnoText());
    const std::int64_t size = st.st_size;
    Window w(fd_, size);
    const char* magic = w.at(0, kMagic.size());
    if (!magic || std::string_view(magic, kMagic.size()) != kMagic)
        return corrupt(name_, "is not a file of extra fields (its first bytes are not " +
                                  std::string(kMagic) + ")");
    std::int64_t at = static_cast<std::int64_t>(kMagic.size());
    while (at < size) {
        Found found{};
        const EntryState state = readEntry(w, at, found);
        if (state == EntryState::Whole) {
            // Field count of the entry, at payload bytes 4 and 5.
            if (u16(w.at(found.payload + 4, 2)) == 0)
                where_.erase(found.number);
            else
                where_[found.number] = {found.payload, found.length};
            at = found.payload + found.length;
            continue;
        }
        // A damaged entry with whole entries after it is damage, not a stop in mid-append.
        if (state == EntryState::Damaged) {
            const char* head = w.at(at, kEntryHead);
            const std::uint32_t length = head ? u32(head) : 0;
            const std::int64_t end = at + static_cast<std::int64_t>(kEntryHead) + length;
            // A damaged entry that ends before the file does has bytes after it, so that is
            // damage. One reaching the file's end is taken as a torn last append. Example: size
            // 1000, damaged entry at 900 with length 92 ends at 1000 and is cut; with length 50 it
            // ends at 958 and is reported.
            if (length > kMaxPayload || end < size) {
                return corrupt(name_, "the entry at byte " + std::to_string(at) +
                                          " is damaged (tsfrec-data repair CONTACTOS mends it)");
            }
        }
        // Bytes dropped after the last whole entry, whether torn or running past the end.
        tailDropped_ = size - at;
        // A reader beside a running program leaves the bytes: they may be a write in progress.
        if (writable && ::ftruncate(fd_, static_cast<off_t>(at)) != 0)
            return ioError(name_, "cannot cut off a torn last entry: " + errnoText());
        break;
    }
    // Appends start here, right after the last whole entry.
    size_ = at;
    mapFile();
    return {};
}

// Maps only on 64-bit hosts and when mappedReads() allows. The reservation is twice the size, and
// at least 16 MiB more than it, rounded up to whole pages. Example: 5 MiB maps 21 MiB; 40 MiB maps
// 80 MiB.
void ExtrasFile::mapFile() {
    if constexpr (sizeof(void*) < 8) return;
    if (fd_ < 0 || !mappedReads()) return;
    // Room for the file to double before it is mapped again (address space only).
    constexpr std::int64_t kMinRoom = std::int64_t(16) << 20;
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    std::int64_t reserve = size_ + std::max(size_, kMinRoom);
    reserve = (reserve + page - 1) / page * page;
    // The old mapping goes before the new one is made.
    mapping_.reset();
    mapping_ = FileMapping::map(fd_, reserve);
}

// A number with no entry gives empty fields, not an error.
Result<ExtraFields> ExtrasFile::get(std::int32_t number) {
    auto it = where_.find(number);
    if (it == where_.end()) return ExtraFields{};
    const Entry e = it->second;
    // An entry beyond the mapped range was appended since the last mapping, so the file is mapped
    // again.
    if (mapping_ && e.offset + e.length > mapping_->reserved()) mapFile();
    // mapFile may leave no mapping, so the range is checked again. Without a mapping the payload
    // is read with pread.
    if (mapping_ && e.offset + e.length <= mapping_->reserved()) {
        std::string payload(mapping_->data() + e.offset, e.length);
        // Another program cut the file under the mapping: the bytes are zeros, not fields.
        if (!mapping_->shortened()) return decode(payload, name_);
        // The mapping is dropped, so later calls read with pread.
        mapping_.reset();
    }
    std::string payload(e.length, '\0');
    if (!readFully(fd_, payload.data(), payload.size(), e.offset))
        return ioError(name_, "cannot read the file: " + errnoText());
    return decode(payload, name_);
}

Status ExtrasFile::put(std::int32_t number, const ExtraFields& fields, bool sync) {
    // Clearing a number that has no entry writes nothing, even when the file is read-only.
    if (fields.empty() && !has(number)) return {};
    if (!writable_) return refused(name_, "the file is open for reading only");
    if (Status s = checkFields(fields, name_); !s) return s;
    const std::string entry = entryBytes(number, fields);
    // Every refusal comes before crashStop and the write, so a refused put leaves the file and the
    // index untouched.
    if (Status s = crashStop(name_); !s) return s;
    // The entry is written at size_, the end of the last whole entry, so size_ must follow every
    // append.
    if (!writeFully(fd_, entry, size_)) {
        // Whatever part of it reached the file is a torn tail: cut it off again.
        (void)!::ftruncate(fd_, static_cast<off_t>(size_));
        return ioError(name_, "cannot write the file: " + errnoText());
    }
    // Payload offset of the new entry, recorded in the index as scan would record it.
    const std::int64_t payload = size_ + static_cast<std::int64_t>(kEntryHead);
    size_ += static_cast<std::int64_t>(entry.size());
    // An entry with no fields is the erasure scan also honours, so the index drops the number.
    if (fields.empty())
        where_.erase(number);
    else
        where_[number] = {payload, static_cast<std::uint32_t>(entry.size() - kEntryHead)};
    return sync ? this->sync() : Status{};
}

// A read-only file or one with no descriptor has nothing to flush. fdatasync runs only when
// durableWrites() asks for it.
Status ExtrasFile::sync() {
    if (fd_ < 0 || !writable_) return {};
    if (durableWrites() && ::fdatasync(fd_) != 0)
        return ioError(name_, "cannot make the writes durable: " + errnoText());
    return {};
}

// Numbers that have fields in the index, in ascending order.
std::vector<std::int32_t> ExtrasFile::numbers() const {
    std::vector<std::int32_t> out;
    out.reserve(where_.size());
    for (const auto& [number, entry] : where_) out.push_back(number);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// Every whole entry of the file in order, passing over damaged bytes; `visit(found, payload)`.
// Returns the faults met (damage, a torn end) as lines.
Result<std::vector<std::string>> walkEntries(
    const std::filesystem::path& path, const std::string& name,
    const std::function<void(const Found&, const char*)>& visit) {
    // Unlike scan, this walk does not stop at damage. It steps one byte at a time until a whole
    // entry parses again and reports the span passed over. Example: damage at 100 and a whole
    // entry at 140 gives "bytes 100 to 140 are damaged".
    auto opened = openRegularFile(path, O_RDONLY, name);
    if (!opened) return opened.error();
    const int fd = *opened;
    struct stat st {};
    ::fstat(fd, &st);
    const std::int64_t size = st.st_size;
    Window w(fd, size);
    std::vector<std::string> faults;
    const char* magic = w.at(0, ExtrasFile::kMagic.size());
    if (!magic || std::string_view(magic, ExtrasFile::kMagic.size()) != ExtrasFile::kMagic) {
        ::close(fd);
        return corrupt(name, "is not a file of extra fields");
    }
    std::int64_t at = static_cast<std::int64_t>(ExtrasFile::kMagic.size());
    std::int64_t damageFrom = -1;
    while (at < size) {
        Found found{};
        const EntryState state = readEntry(w, at, found);
        if (state == EntryState::Whole) {
            if (damageFrom >= 0) {
                faults.push_back(name + ": bytes " + std::to_string(damageFrom) + " to " +
                                 std::to_string(at) + " are damaged");
                damageFrom = -1;
            }
            // The payload pointer is only valid during the visit, so visitors copy what they keep.
            visit(found, w.at(found.payload, found.length));
            at = found.payload + found.length;
            continue;
        }
        if (damageFrom < 0) damageFrom = at;
        ++at;  // look for the next whole entry
    }
    // Damage that reaches the file's end is reported as a torn end rather than as a span.
    if (damageFrom >= 0)
        faults.push_back(name + ": the last " + std::to_string(size - damageFrom) +
                         " bytes are not a whole entry");
    ::close(fd);
    return faults;
}

}  // namespace

// Lists faults in order: damaged spans, malformed entries, then numbers whose last entry holds
// fields but which `inUse` rejects, sorted.
Result<std::vector<std::string>> checkExtrasFile(const std::filesystem::path& path,
                                                 const std::string& displayName,
                                                 const std::function<bool(std::int32_t)>& inUse) {
    std::unordered_map<std::int32_t, bool> live;  // number -> its last entry holds fields
    std::vector<std::string> badFields;
    auto faults = walkEntries(path, displayName, [&](const Found& f, const char* payload) {
        std::string bytes(payload, f.length);
        if (!decode(bytes, displayName))
            badFields.push_back(displayName + ": the entry of number " + std::to_string(f.number) +
                                " is not well formed");
        // Later entries overwrite earlier ones, so each number ends with its last whole entry's
        // state. A malformed entry counts too.
        live[f.number] = u16(payload + 4) != 0;
    });
    if (!faults) return faults.error();
    std::vector<std::string> out = std::move(*faults);
    out.insert(out.end(), badFields.begin(), badFields.end());
    std::vector<std::int32_t> strays;
    for (const auto& [number, holds] : live) {
        if (holds && !inUse(number)) strays.push_back(number);
    }
    std::sort(strays.begin(), strays.end());
    for (std::int32_t n : strays)
        out.push_back(displayName + ": fields of number " + std::to_string(n) +
                      ", which no record holds");
    return out;
}

// Rebuilds the file from each number's last well-formed entry, in ascending number order. It drops
// numbers whose last entry has no fields or that `inUse` rejects. The old file is copied to ".bak"
// before the commit, and the result is the number of entries kept.
Result<std::size_t> repairExtrasFile(const std::filesystem::path& path,
                                     const std::string& displayName,
                                     const std::function<bool(std::int32_t)>& inUse) {
    std::unordered_map<std::int32_t, std::string> last;  // number -> whole entry bytes
    std::vector<std::int32_t> order;
    auto walked = walkEntries(path, displayName, [&](const Found& f, const char* payload) {
        std::string bytes(payload, f.length);
        // A malformed entry is skipped, so an earlier well-formed entry of the same number stays
        // the one kept.
        if (!decode(bytes, displayName)) return;
        if (!last.count(f.number)) order.push_back(f.number);
        std::string entry;
        // The head is rebuilt from the payload with a fresh CRC, so the kept bytes do not depend
        // on the window's buffer.
        putU32(entry, f.length);
        putU32(entry, crc32(payload, f.length));
        last[f.number] = entry + bytes;
    });
    if (!walked) return walked.error();
    std::sort(order.begin(), order.end());
    ReplacingWriter writer(path);
    std::size_t kept = 0;
    {
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        out << ExtrasFile::kMagic;
        for (std::int32_t n : order) {
            const std::string& entry = last[n];
            // The field count sits 4 bytes into the payload, which follows the 8-byte head.
            if (u16(entry.data() + kEntryHead + 4) == 0 || !inUse(n)) continue;
            out << entry;
            ++kept;
        }
        out.flush();
        if (!out) return ioError(displayName, "cannot write the repaired file");
    }
    std::error_code ec;
    std::filesystem::path backup = path;
    backup += ".bak";
    // If the old file cannot be kept as a backup, the repair stops before the commit and leaves
    // the old file in place.
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return ioError(displayName, "cannot keep the old file as " + backup.filename().string());
    if (Status s = writer.commit(displayName); !s) return s.error();
    return kept;
}

}  // namespace store
