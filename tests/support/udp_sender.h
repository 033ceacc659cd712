// A plain UDP socket of a test, sending datagrams to 127.0.0.1 or to a multicast group on the
// loopback, as a digital-mode program on the same machine does; and a free UDP port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace testing_support {

class UdpSender {
  public:
    UdpSender() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        const in_addr loopback{htonl(INADDR_LOOPBACK)};
        ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
    }
    ~UdpSender() { ::close(fd_); }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // Without waiting; false when the datagram did not go out whole.
    bool send(const std::string& bytes, int port, const char* address = "127.0.0.1") {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, address, &to.sin_addr);
        return ::sendto(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT,
                        reinterpret_cast<const sockaddr*>(&to),
                        sizeof to) == static_cast<ssize_t>(bytes.size());
    }

  private:
    int fd_;
};

// A UDP socket bound to 127.0.0.1:`port` (0: a free port), as another program holds it; with
// `reuse`, it allows others the address as SO_REUSEADDR does. `port` is 0 when the bind failed.
struct BoundUdpPort {
    explicit BoundUdpPort(int wanted = 0, bool reuse = false)
        : fd(::socket(AF_INET, SOCK_DGRAM, 0)) {
        const int one = 1;
        if (reuse) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(static_cast<std::uint16_t>(wanted));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return;
        socklen_t length = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
        port = ntohs(at.sin_port);
    }
    ~BoundUdpPort() { release(); }
    BoundUdpPort(const BoundUdpPort&) = delete;
    BoundUdpPort& operator=(const BoundUdpPort&) = delete;
    void release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd;
    int port = 0;
};

}  // namespace testing_support
