// A read-only view of an open file through the system's file cache (a shared memory mapping),
// so that reading a record costs no system call. Writes still go through the descriptor; the
// mapping shows them at once.
//
// A mapping is a hazard when another program shortens the file while it is open: touching a
// page past the new end raises SIGBUS, which would end the program. A process-wide handler
// catches it for the pages of live mappings: it puts a page of zeros in the lost page's place,
// marks the mapping shortened and lets the read go on; the owner sees the mark (`shortened`)
// after the read and reports the file instead of trusting the zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace store {

class FileMapping {
  public:
    // Maps `reserve` bytes of `fd` from its start (reserve may exceed the file's size: pages
    // past the end are only touched once writes have grown the file). Null when the system
    // refuses, or when too many mappings are live; the caller then reads with system calls.
    static std::unique_ptr<FileMapping> map(int fd, std::int64_t reserve);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    const char* data() const { return data_; }
    std::int64_t reserved() const { return length_; }
    // True once a read met a page the file no longer has; what was read there is zeros.
    bool shortened() const;

  private:
    FileMapping(char* data, std::int64_t length, int slot);
    char* data_;
    std::int64_t length_;
    int slot_;
};

// Whether record files map their bytes when opened (on by default). Tests turn it off to run
// the same operations through the read cache.
void setMappedReads(bool on);
bool mappedReads();

}  // namespace store
