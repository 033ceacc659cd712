// Fields that a record layout cannot hold, kept beside its file: for each record number (the
// log's contact number) a list of named fields with their original text. The file is a journal
// the program owns: a header, then entries appended one per change (payload length, CRC-32 of
// the payload, payload), and the last entry of a number holds its fields (an entry without
// fields: none). Opening reads the entries once and keeps where each number's last one lies.
// An append reaches the disk whole, or is a torn tail that opening drops, so a stop at any
// write leaves a number with its old fields or its new ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/file_mapping.h"
#include "store/keyed_file.h"
#include "store/status.h"

namespace store {

struct ExtraField {
    std::string name;                  // in capitals, at most 255 bytes
    std::optional<std::string> value;  // the original text; nullopt: the field is left out
    friend bool operator==(const ExtraField&, const ExtraField&) = default;
};
using ExtraFields = std::vector<ExtraField>;

// The value of field `name` in `fields`; nullptr when it is not there (or left out).
const std::string* extraValue(const ExtraFields& fields, std::string_view name);

class ExtrasFile {
  public:
    // The first bytes of every such file.
    static constexpr std::string_view kMagic = "TSFREXT1";
    // The largest payload of one entry.
    static constexpr std::uint32_t kMaxPayload = 1u << 24;

    // Opens the file, making an empty one when it is missing. A torn last entry (shorter than
    // its length says, or whose CRC does not match at the end of the file) is dropped: the file
    // is cut back to the entries before it when it can be written, and tailDropped() says how
    // many bytes went. A damaged entry with entries after it is Corrupt, naming the file.
    // ReadOnly (a reader beside a running program) makes nothing, cuts nothing and refuses
    // every put; a missing file reads as one without entries.
    static Result<std::unique_ptr<ExtrasFile>> open(const std::filesystem::path& path,
                                                    std::string displayName,
                                                    Access access = Access::ReadWrite);
    // Writes an empty file in place of any (a new file renamed over the old one).
    static Status initialise(const std::filesystem::path& path, const std::string& displayName);
    ~ExtrasFile();
    ExtrasFile(const ExtrasFile&) = delete;
    ExtrasFile& operator=(const ExtrasFile&) = delete;

    // The fields kept for `number`; empty when none.
    Result<ExtraFields> get(std::int32_t number);
    bool has(std::int32_t number) const { return where_.count(number) != 0; }
    // Keeps `fields` for `number` in place of what was kept; no fields: nothing is kept. With
    // `sync` (and durable writes on) the entry is on the disk when it returns.
    Status put(std::int32_t number, const ExtraFields& fields, bool sync = true);
    Status remove(std::int32_t number, bool sync = true) { return put(number, {}, sync); }
    Status sync();

    // The numbers with fields, in ascending order.
    std::vector<std::int32_t> numbers() const;
    std::int64_t tailDropped() const { return tailDropped_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    ExtrasFile(int fd, std::filesystem::path path, std::string name, bool writable)
        : fd_(fd), path_(std::move(path)), name_(std::move(name)), writable_(writable) {}
    struct Entry {
        std::int64_t offset;   // of the payload
        std::uint32_t length;  // of the payload
    };
    Status scan(bool writable);
    // The mapping of the file for reads, made again when appends outgrow it.
    void mapFile();

    int fd_;
    std::filesystem::path path_;
    std::string name_;
    std::int64_t size_ = 0;
    bool writable_;
    std::int64_t tailDropped_ = 0;
    std::unordered_map<std::int32_t, Entry> where_;
    std::unique_ptr<FileMapping> mapping_;
};

// The check of `tsfrec-data check`: every entry whole, and every number one that `inUse` knows
// (entries of a number no record holds are what a stop between the two files leaves). One line
// per fault; none when sound.
Result<std::vector<std::string>> checkExtrasFile(const std::filesystem::path& path,
                                                 const std::string& displayName,
                                                 const std::function<bool(std::int32_t)>& inUse);

// The repair: the file written again with the last whole entry of each number that `inUse`
// knows. Damaged bytes are passed over up to the next entry whose length and CRC are right.
// The old file is kept as NAME.bak. Returns how many numbers kept their fields.
Result<std::size_t> repairExtrasFile(const std::filesystem::path& path,
                                     const std::string& displayName,
                                     const std::function<bool(std::int32_t)>& inUse);

}  // namespace store
