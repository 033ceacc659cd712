// The digital-mode programs' UDP socket.
#include "net/qt_digital_receiver.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>
#include <vector>

#include "net/digital_message.h"

namespace net {

struct QtDigitalReceiver::Impl {
    explicit Impl(std::function<void(std::string_view)> r)
        : received(std::move(r)), buffer(digital::kLargestDatagram) {}

    void serve() {
        // A handler that runs the event loop (a message box) must not start a second reading
        // into the same buffer: the datagrams wait for this one's next turn.
        if (serving) return;
        serving = true;
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < kSlice && socket.hasPendingDatagrams(); ++n) {
            // The rest in a later turn, after whatever else the window has to do: each read
            // leaves the socket's notifier on, and the system's buffer still holds the rest,
            // so the socket says so again on the loop's next turn.
            if (std::chrono::steady_clock::now() - start >= kTurn) break;
            const qint64 size = socket.pendingDatagramSize();
            const qint64 got =
                socket.readDatagram(buffer.data(), static_cast<qint64>(buffer.size()));
            if (got < 0) continue;
            ++datagrams;
            // Read (and so discarded) up to the buffer's end: never passed on in part.
            if (size > static_cast<qint64>(buffer.size())) {
                ++oversized;
                continue;
            }
            received(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        serving = false;
    }

    // Joins `group` on the loopback and on each running interface that takes multicast;
    // false when no interface took it.
    bool join(const QHostAddress& group) {
        bool joined = false;
        for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
            const auto flags = face.flags();
            if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning))
                continue;
            if (!(flags & QNetworkInterface::IsLoopBack) &&
                !(flags & QNetworkInterface::CanMulticast))
                continue;
            joined = socket.joinMulticastGroup(group, face) || joined;
        }
        return joined;
    }

    std::function<void(std::string_view)> received;
    QUdpSocket socket;
    std::vector<char> buffer;
    bool serving = false;
    long long datagrams = 0;
    long long oversized = 0;
};

QtDigitalReceiver::QtDigitalReceiver(std::function<void(std::string_view)> received)
    : impl_(std::make_unique<Impl>(std::move(received))) {
    QObject::connect(&impl_->socket, &QUdpSocket::readyRead, &impl_->socket,
                     [impl = impl_.get()] { impl->serve(); });
}

QtDigitalReceiver::~QtDigitalReceiver() {
    impl_->socket.close();
}

QtDigitalReceiver::Listening QtDigitalReceiver::listen(const std::string& address, int port,
                                                       bool multicast) {
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(address))) {
        return {false, false, "not an IP address"};
    }
    QUdpSocket& socket = impl_->socket;
    socket.close();
    const auto mode = multicast ? QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint
                                : QAbstractSocket::DontShareAddress;
    if (!socket.bind(host, static_cast<quint16>(port), mode)) {
        return {false, socket.error() == QAbstractSocket::AddressInUseError,
                socket.errorString().toStdString()};
    }
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(kSystemBuffer));
    if (multicast && !impl_->join(host)) {
        const std::string why = socket.errorString().toStdString();
        socket.close();
        return {false, false, "the group could not be joined: " + why};
    }
    return {true, false, {}};
}

int QtDigitalReceiver::port() const {
    return impl_->socket.state() == QAbstractSocket::BoundState ? impl_->socket.localPort() : 0;
}

long long QtDigitalReceiver::datagrams() const {
    return impl_->datagrams;
}

long long QtDigitalReceiver::oversized() const {
    return impl_->oversized;
}

}  // namespace net
