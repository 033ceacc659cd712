// One writer per data directory: the program and the data command take an exclusive lock on the
// lock file of the directory before they write, and readers need none. The system releases the
// lock when the process ends in any way (a crash or kill -9 included), so no stale lock is ever
// left to clear by hand.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "store/status.h"

namespace store {

// The lock file in the data directory. It holds the process number of the last holder; the file
// itself stays when the lock is released.
inline constexpr std::string_view kLockFileName = "TSFREC.LCK";

class DataDirLock {
  public:
    // Takes the lock of `dir` (an exclusive flock on its lock file, made when missing) without
    // waiting. Refused, with the text dataDirInUse() gives, while another process (or another
    // lock object of this process) holds it; `holder` then receives that process's number when
    // the lock file names one. An Io error when the lock file cannot be made or opened.
    static Result<DataDirLock> take(const std::filesystem::path& dir,
                                    std::optional<long>* holder = nullptr);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    // Releases the lock.
    ~DataDirLock();

  private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// "the data directory is in use by another copy of the program (process 1234)"; without the
// process number when it is not known.
std::string dataDirInUse(std::optional<long> holder);

}  // namespace store
