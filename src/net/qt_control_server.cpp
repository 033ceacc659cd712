// The control port's TCP layer.
#include "net/qt_control_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "net/rigctl_session.h"

namespace net {
namespace {

// Bytes taken from one client in one turn of the event loop; the rest waits for the next turn,
// so that a client sending without pause cannot hold the window.
constexpr qint64 kSlice = 16 * 1024;
// What the socket buffers of one client's input before it stops reading from the system.
constexpr qint64 kReadBuffer = 64 * 1024;
// While the line is backed up, how often it is looked at again for the clients that wait.
constexpr std::chrono::milliseconds kResumeInterval(10);

}  // namespace

struct QtControlServer::Impl {
    using Clock = std::chrono::steady_clock;
    struct Client {
        explicit Client(RigControl& rig) : session(rig), lastCommand(Clock::now()) {}
        RigctlSession session;
        Clock::time_point lastCommand;  // or the connection, before the first command
    };

    Impl(RigControl& r, std::function<void()> c) : rig(r), changed(std::move(c)) {
        resume.setInterval(kResumeInterval);
        QObject::connect(&resume, &QTimer::timeout, &server, [this] { serveHeld(); });
        sweep.setInterval(sweepInterval());
        QObject::connect(&sweep, &QTimer::timeout, &server, [this] { closeIdle(); });
        sweep.start();
    }

    // Idle clients are looked for about ten times per idle limit.
    std::chrono::milliseconds sweepInterval() const {
        return std::clamp(idleLimit / 10, std::chrono::milliseconds(10),
                          std::chrono::milliseconds(std::chrono::minutes(1)));
    }

    void accept() {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Full: the client idle the longest makes room, so that idle connections can never
            // lock every other client out.
            if (static_cast<int>(clients.size()) >= kClientLimit) close(longestIdle());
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
        Client& client = *found->second;
        RigctlSession& session = client.session;
        char buffer[4096];
        std::string answer;
        qint64 taken = 0;
        bool backedUp = false;
        // Answers can be much longer than their commands ("\dump_state"): reading stops once a
        // client's unread answers reach the limit.
        while (taken < kSlice && !session.closed() &&
               socket->bytesToWrite() + static_cast<qint64>(answer.size()) <= kOutputLimit) {
            // One command at a time, none while the line is still taking earlier ones.
            if (socket->canReadLine() && rig.lineBackedUp()) {
                backedUp = true;
                break;
            }
            // A line; or, without a whole line, bytes that complete none.
            const qint64 n = socket->canReadLine() ? socket->readLine(buffer, sizeof buffer)
                                                   : socket->read(buffer, sizeof buffer);
            if (n <= 0) break;
            taken += n;
            if (buffer[n - 1] == '\n') client.lastCommand = Clock::now();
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
        if (backedUp) {
            // Served again once the line has drained.
            held.insert(socket);
            if (!resume.isActive()) resume.start();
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

    void serveHeld() {
        if (rig.lineBackedUp()) return;
        resume.stop();
        const std::set<QTcpSocket*> waiting = std::move(held);
        held.clear();
        for (QTcpSocket* socket : waiting) serve(socket);
    }

    QTcpSocket* longestIdle() const {
        auto oldest = std::min_element(clients.begin(), clients.end(), [](auto& a, auto& b) {
            return a.second->lastCommand < b.second->lastCommand;
        });
        return oldest->first;
    }

    void closeIdle() {
        const Clock::time_point now = Clock::now();
        std::vector<QTcpSocket*> idle;
        for (const auto& [socket, client] : clients) {
            if (now - client->lastCommand >= idleLimit) idle.push_back(socket);
        }
        for (QTcpSocket* socket : idle) close(socket);
    }

    // Closes a client at once; its slot is free when this returns.
    void close(QTcpSocket* socket) {
        QObject::disconnect(socket, nullptr, &server, nullptr);
        clients.erase(socket);
        held.erase(socket);
        socket->abort();
        socket->deleteLater();
    }

    void drop(QTcpSocket* socket) {
        held.erase(socket);
        if (clients.erase(socket) > 0) socket->deleteLater();
    }

    RigControl& rig;
    std::function<void()> changed;
    QTcpServer server;
    std::map<QTcpSocket*, std::unique_ptr<Client>> clients;
    std::set<QTcpSocket*> held;  // clients with commands that wait for the line to drain
    QTimer resume;
    QTimer sweep;
    std::chrono::milliseconds idleLimit = kIdleLimit;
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

void QtControlServer::setIdleLimit(std::chrono::milliseconds limit) {
    impl_->idleLimit = limit;
    impl_->sweep.setInterval(impl_->sweepInterval());
}

}  // namespace net
