// The far side of the network control port for its tests: Hamlib's own client rigctl (NET
// rigctl, rig model 2) run as a program, and a raw TCP client that can misbehave. Both keep the
// events running while they wait, as the server lives in the thread of the event loop.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace windows_test {

using namespace std::chrono_literals;

struct RigctlRun {
    bool started = false;
    int exitCode = -1;
    std::string out;
};

// Runs `rigctl -m 2 -r 127.0.0.1:PORT COMMAND...` to its end; its standard output and error.
inline RigctlRun rigctl(int port, const std::vector<std::string>& commands) {
    QProcess process;
    QStringList args = {QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                        QStringLiteral("127.0.0.1:%1").arg(port)};
    for (const std::string& c : commands) args << QString::fromStdString(c);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("rigctl"), args);
    RigctlRun run;
    run.started = process.waitForStarted(5000);
    if (!run.started) return run;
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (process.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        process.waitForFinished(5);
    }
    run.out = process.readAll().toStdString();
    run.exitCode = process.state() == QProcess::NotRunning ? process.exitCode() : -1;
    if (process.state() != QProcess::NotRunning) process.kill();
    return run;
}

// A TCP client of the loopback address that connects without waiting.
class RawClient {
  public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Sends all of `bytes` (or as much as the server takes within `timeout`); returns the count.
    std::size_t send(const std::string& bytes, std::chrono::milliseconds timeout = 3000ms) {
        std::size_t sent = 0;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (sent < bytes.size() && std::chrono::steady_clock::now() < until) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN) {
                break;
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        return sent;
    }
    // Reads until `wanted` has arrived, the server closed or time is up; everything read.
    std::string readUntil(const std::string& wanted, std::chrono::milliseconds timeout = 3000ms) {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (got.find(wanted) == std::string::npos && !closed_ &&
               std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            got += take();
        }
        return got;
    }
    // True once the server has closed the connection (within `timeout`).
    bool closedByServer(std::chrono::milliseconds timeout = 3000ms) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!closed_ && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            take();
        }
        return closed_;
    }

  private:
    std::string take() {
        std::string got;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                got.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)) {
                closed_ = true;
            }
            return got;
        }
    }

    int fd_ = -1;
    bool closed_ = false;
};

}  // namespace windows_test
