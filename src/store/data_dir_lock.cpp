// The data directory's lock: flock on its lock file, which names the holder's process.
#include "store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "store/data_dir.h"

namespace store {

namespace {

// The process number the lock file names, when it holds one.
std::optional<long> holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, pid);
    if (ec != std::errc() || end == buffer || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

std::string dataDirInUse(std::optional<long> holder) {
    std::string text = "the data directory is in use by another copy of the program";
    if (holder) text += " (process " + std::to_string(*holder) + ")";
    return text;
}

Result<DataDirLock> DataDirLock::take(const std::filesystem::path& dir,
                                      std::optional<long>* holder) {
    const std::string name(kLockFileName);
    const std::filesystem::path path = resolveFile(dir, kLockFileName);
    // Without O_NOFOLLOW a link in the lock file's place could make the program write its
    // number into any file it may write.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return ioError(name, "cannot open the lock file: " + std::string(strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ioError(name, "the lock file is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::optional<long> pid = holderOf(fd);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            return ioError(name, "cannot lock the data directory: " + std::string(strerror(error)));
        }
        if (holder) *holder = pid;
        return refused("", dataDirInUse(pid));
    }
    // The holder's number, for the message of a copy that finds the directory in use.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A lock file that cannot take the number still locks; another copy then says so without it.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    // Closing the last descriptor of the open file releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace store
