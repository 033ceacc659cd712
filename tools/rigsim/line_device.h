// The line end of the rigsim program: a new pseudo-terminal whose other end the station opens,
// or a device given by path. Raw mode, non-blocking.
#pragma once

#include <string>

class LineDevice {
  public:
    // A new pseudo-terminal. The program keeps a descriptor of its terminal end open too, so
    // that a station closing and reopening that end never hangs the line up. On failure the
    // result is not valid() and error() says why.
    static LineDevice openPseudoTerminal();
    // The device at `path` (a serial port, or the terminal end of someone else's
    // pseudo-terminal).
    static LineDevice openDevice(const std::string& path);

    LineDevice(LineDevice&& other) noexcept;
    LineDevice& operator=(LineDevice&& other) noexcept;
    LineDevice(const LineDevice&) = delete;
    LineDevice& operator=(const LineDevice&) = delete;
    ~LineDevice();

    bool valid() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    // The descriptor to read commands from and write answers to.
    int fd() const { return fd_; }
    // The path the station opens: the terminal end of the pseudo-terminal, or the device.
    const std::string& path() const { return path_; }

  private:
    LineDevice() = default;
    void release();

    int fd_ = -1;
    int heldTerminal_ = -1;
    std::string path_;
    std::string error_;
};
