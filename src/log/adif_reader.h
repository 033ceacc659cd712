// Reading ADI files record by record, as a stream: the file is read in blocks and only the
// record being read is held, so a file of a million contacts costs the memory of one record.
// Each record keeps the bytes it was read from, for the file of records that could not be
// stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/status.h"

namespace stationlog::adif {

// One record of a file: its fields (names in capitals, values as the file holds them), its place
// in the file (1 for the first record after the header) and the bytes it was read from (from
// the end of the record before it to the end of its <EOR>). `broken` says why the record is not
// whole (empty when it is); `warnings` what was passed over in it.
struct FileRecord {
    std::size_t position = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string broken;
    std::vector<std::string> warnings;
    std::string raw;
    // The value of field `name`; nullopt when the record has none.
    std::optional<std::string> get(std::string_view name) const;
};

class Reader {
  public:
    // The largest file read (1 GiB) and the largest record (32 MiB).
    static constexpr std::int64_t kLargestFile = std::int64_t(1) << 30;
    static constexpr std::size_t kLargestRecord = std::size_t(32) << 20;

    // Opens `path`: a regular file of at most 1 GiB. A folder, a pipe, a device or a larger
    // file is refused with one line naming it, before anything is read.
    static store::Result<std::unique_ptr<Reader>> open(const std::filesystem::path& path,
                                                       std::string displayName);
    // Reads a text held in memory (a datagram, a test).
    explicit Reader(std::string_view text);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next record into `record`; false at the end of the file. Fails only when the file
    // cannot be read.
    store::Result<bool> next(FileRecord& record);
    // The bytes of the header as read, up to the end of its <EOH> line; empty without one.
    // Known once the first record has been asked for.
    const std::string& header() const { return header_; }
    // A header that ends with <EOH>, or at least one well-formed tag, so far.
    bool isAdif() const { return isAdif_; }

  private:
    Reader(int fd, std::string name);
    // Makes at least `n` bytes from `pos_` readable when the source has them; false at its
    // end. Fails when the file cannot be read.
    store::Result<bool> have(std::size_t n);
    store::Status readHeader();

    int fd_ = -1;
    std::string name_;
    std::string_view memory_;
    bool memorySource_ = false;
    bool ended_ = false;  // the source gave its last byte
    std::string buffer_;
    std::size_t pos_ = 0;
    bool started_ = false;
    bool isAdif_ = false;
    std::string header_;
    std::size_t records_ = 0;
};

struct ParsedFile {
    bool isAdif = false;
    std::string header;
    std::vector<FileRecord> records;
};

// Every record of a text in memory (tests, small files).
ParsedFile parse(std::string_view text);

}  // namespace stationlog::adif
