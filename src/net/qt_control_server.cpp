// The control port's TCP layer.
#include "net/qt_control_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "net/rigctl_session.h"

namespace net {
namespace {

// Bytes taken from one client in one turn of the event loop; the rest waits for the next turn,
// so that a client sending without pause cannot hold the window.
constexpr qint64 kSlice = 16 * 1024;
// What the socket buffers of one client's input before it stops reading from the system.
constexpr qint64 kReadBuffer = 64 * 1024;

}  // namespace

struct QtControlServer::Impl {
    struct Client {
        explicit Client(RigControl& rig) : session(rig) {}
        RigctlSession session;
    };

    Impl(RigControl& r, std::function<void()> c) : rig(r), changed(std::move(c)) {}

    void accept() {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            if (static_cast<int>(clients.size()) >= kClientLimit) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            socket->setReadBufferSize(kReadBuffer);
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            clients.emplace(socket, std::make_unique<Client>(rig));
            QObject::connect(socket, &QTcpSocket::readyRead, &server,
                             [this, socket] { serve(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, &server,
                             [this, socket] { drop(socket); });
            // Input that came with the connection.
            if (socket->bytesAvailable() > 0) serve(socket);
        }
    }

    void serve(QTcpSocket* socket) {
        auto found = clients.find(socket);
        if (found == clients.end()) return;
        RigctlSession& session = found->second->session;
        char buffer[4096];
        std::string answer;
        qint64 taken = 0;
        // Answers can be much longer than their commands ("\\dump_state"): reading stops once a
        // client's unread answers reach the limit.
        while (taken < kSlice && !session.closed() &&
               socket->bytesToWrite() + static_cast<qint64>(answer.size()) <= kOutputLimit) {
            const qint64 n = socket->read(buffer, sizeof buffer);
            if (n <= 0) break;
            taken += n;
            answer += session.receive(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        if (!answer.empty()) socket->write(answer.data(), static_cast<qint64>(answer.size()));
        if (session.takeChanged() && changed) changed();
        if (session.closed()) {
            socket->disconnectFromHost();
            return;
        }
        if (socket->bytesToWrite() > kOutputLimit) {
            // A client that sends without reading its answers.
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() > 0) {
            QPointer<QTcpSocket> later(socket);
            QMetaObject::invokeMethod(
                &server,
                [this, later] {
                    if (later) serve(later.data());
                },
                Qt::QueuedConnection);
        }
    }

    void drop(QTcpSocket* socket) {
        if (clients.erase(socket) > 0) socket->deleteLater();
    }

    RigControl& rig;
    std::function<void()> changed;
    QTcpServer server;
    std::map<QTcpSocket*, std::unique_ptr<Client>> clients;
};

QtControlServer::QtControlServer(RigControl& rig, std::function<void()> changed)
    : impl_(std::make_unique<Impl>(rig, std::move(changed))) {
    // Room for every client to connect at once while the window is busy.
    impl_->server.setListenBacklogSize(kClientLimit);
    QObject::connect(&impl_->server, &QTcpServer::newConnection, &impl_->server,
                     [impl = impl_.get()] { impl->accept(); });
}

QtControlServer::~QtControlServer() {
    impl_->server.close();
    for (auto& [socket, client] : impl_->clients) {
        QObject::disconnect(socket, nullptr, &impl_->server, nullptr);
        socket->abort();
        delete socket;
    }
    impl_->clients.clear();
}

QtControlServer::Listening QtControlServer::listen(const std::string& address, int port) {
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(address))) {
        return {false, false, "not an IP address"};
    }
    if (impl_->server.listen(host, static_cast<quint16>(port))) return {true, false, {}};
    return {false, impl_->server.serverError() == QAbstractSocket::AddressInUseError,
            impl_->server.errorString().toStdString()};
}

int QtControlServer::port() const {
    return impl_->server.isListening() ? impl_->server.serverPort() : 0;
}

int QtControlServer::clientCount() const {
    return static_cast<int>(impl_->clients.size());
}

}  // namespace net
