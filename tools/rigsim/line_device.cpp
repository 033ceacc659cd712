// Opening of the rigsim's line: pseudo-terminal or device, in raw mode.
#include "line_device.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Must run right after the failing call, before a close in release() can overwrite errno.
std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// No echo, no line editing, no translation of CR/LF: bytes pass as they are.
bool makeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    // With VMIN 1 and VTIME 0, a read on a descriptor without O_NONBLOCK returns once one byte is
    // there, with no inter-byte timer.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

LineDevice LineDevice::openPseudoTerminal() {
    LineDevice line;
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal; O_NONBLOCK
    // makes reads return at once when nothing waits.
    line.fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line.fd_ < 0) {
        line.error_ = systemError("posix_openpt");
        return line;
    }
    const char* name = nullptr;
    // grantpt and unlockpt must succeed before the terminal end can be opened; ptsname gives that
    // end's path, which becomes path().
    if (grantpt(line.fd_) != 0 || unlockpt(line.fd_) != 0 ||
        (name = ptsname(line.fd_)) == nullptr) {
        line.error_ = systemError("pseudo-terminal");
        line.release();
        return line;
    }
    line.path_ = name;
    // This descriptor stays open for the object's life and is closed only by release.
    line.heldTerminal_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Raw mode is set on the terminal end: that is where the line discipline sits.
    if (line.heldTerminal_ < 0 || !makeRaw(line.heldTerminal_)) {
        line.error_ = systemError(line.path_);
        line.release();
    }
    return line;
}

LineDevice LineDevice::openDevice(const std::string& path) {
    LineDevice line;
    line.path_ = path;
    line.fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line.fd_ < 0 || !makeRaw(line.fd_)) {
        line.error_ = systemError(path);
        line.release();
    }
    return line;
}

// Each moved-from descriptor is set to -1 so the source's destructor closes nothing the new object
// now owns.
LineDevice::LineDevice(LineDevice&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      heldTerminal_(std::exchange(other.heldTerminal_, -1)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

LineDevice& LineDevice::operator=(LineDevice&& other) noexcept {
    if (this != &other) {
        // The self check keeps an object from closing the descriptors it is about to take.
        release();
        fd_ = std::exchange(other.fd_, -1);
        heldTerminal_ = std::exchange(other.heldTerminal_, -1);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

LineDevice::~LineDevice() {
    release();
}

void LineDevice::release() {
    if (heldTerminal_ >= 0) close(heldTerminal_);
    if (fd_ >= 0) close(fd_);
    heldTerminal_ = -1;
    fd_ = -1;
}
