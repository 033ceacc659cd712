// QSerialPort behind the station's port object.
#include "link/qt_serial_port.h"

#include <poll.h>

#include <QSerialPort>
#include <utility>

namespace catlink {
namespace {

QSerialPort::Parity qtParity(char letter) {
    switch (letter) {
        case 'e':
            return QSerialPort::EvenParity;
        case 'o':
            return QSerialPort::OddParity;
        case 'm':
            return QSerialPort::MarkParity;
        case 's':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits qtStopBits(StopBits stopBits) {
    switch (stopBits) {
        case StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case StopBits::Two:
            return QSerialPort::TwoStop;
        default:
            return QSerialPort::OneStop;
    }
}

std::string errorText(const QSerialPort& port, const std::string& device) {
    return port.errorString().toStdString() + " (" + device + ")";
}

// Whether a write to the device has something to say at once: it takes bytes now, or it has
// failed (hung up). A device whose output buffer is full says neither.
bool writeWouldNotWait(QSerialPort& port) {
    pollfd ready{static_cast<int>(port.handle()), POLLOUT, 0};
    return ::poll(&ready, 1, 0) > 0;
}

}  // namespace

QtSerialPort::QtSerialPort(DeviceLookup devices, std::shared_ptr<SimulatedTransceiver> simulator)
    : devices_(std::move(devices)), simulator_(std::move(simulator)) {}

QtSerialPort::~QtSerialPort() {
    (void)close();
}

bool QtSerialPort::lost() const {
    return lost_;
}

void QtSerialPort::loseDevice() {
    lost_ = true;
    // Only closed here: this may run inside the port's own signal, where it must not go.
    if (port_ && port_->isOpen()) port_->close();
}

bool QtSerialPort::isOpen() const {
    if (simPort_) return simPort_->isOpen();
    return port_ && port_->isOpen();
}

PortStatus QtSerialPort::open() {
    const PortDevice named =
        devices_ ? devices_(portNumber()) : PortDevice{{}, "No device lookup for the port"};
    if (!named.found()) return PortStatus::failure(kInvalidPortNumber, named.refusal);
    const std::string& device = named.device;
    const auto parsed = PortSettings::parse(settings());
    if (!parsed.isOk()) return parsed.error();

    if (isOpen()) {
        if (device == device_ && parsed.value() == openSettings_) {
            discardInput();
            return PortStatus::success();
        }
        (void)close();
    }

    if (isSimulatedDevice(device)) {
        if (!simulator_) simulator_ = std::make_shared<SimulatedTransceiver>();
        auto simPort = std::make_unique<SimSerialPort>(simulator_);
        simPort->setPortNumber(portNumber());
        simPort->setSettings(settings());
        PortStatus status = simPort->open();
        if (!status.ok()) return status;
        simPort_ = std::move(simPort);
    } else {
        auto port = std::make_unique<QSerialPort>();
        port->setPortName(QString::fromStdString(device));
        if (!port->open(QIODevice::ReadWrite)) {
            const int number = port->error() == QSerialPort::PermissionError ? kPortAlreadyOpen
                                                                             : kDeviceUnavailable;
            return PortStatus::failure(number, errorText(*port, device));
        }
        const PortSettings& wanted = parsed.value();
        const bool applied =
            port->setBaudRate(wanted.speed) &&
            port->setDataBits(static_cast<QSerialPort::DataBits>(wanted.dataBits)) &&
            port->setParity(qtParity(wanted.parity)) &&
            port->setStopBits(qtStopBits(wanted.stopBits)) &&
            port->setFlowControl(QSerialPort::NoFlowControl);
        if (!applied) {
            const std::string text = errorText(*port, device);
            port->close();
            return PortStatus::failure(kInvalidPropertyValue, text);
        }
        // The transceiver stays silent until the computer raises RTS. A pseudo-terminal has no
        // modem lines and refuses this; that is no reason to fail.
        port->setDataTerminalReady(true);
        port->setRequestToSend(true);
        port->clearError();
        port->clear(QSerialPort::Input);
        QObject::connect(port.get(), &QSerialPort::errorOccurred, port.get(),
                         [this](QSerialPort::SerialPortError error) {
                             if (error == QSerialPort::ResourceError ||
                                 error == QSerialPort::ReadError ||
                                 error == QSerialPort::WriteError) {
                                 loseDevice();
                             }
                         });
        port_ = std::move(port);
    }
    device_ = device;
    openSettings_ = parsed.value();
    lost_ = false;
    return PortStatus::success();
}

PortStatus QtSerialPort::close() {
    if (simPort_) {
        (void)simPort_->close();
        simPort_.reset();
    }
    if (port_) {
        port_->close();
        port_.reset();
    }
    device_.clear();
    return PortStatus::success();
}

PortStatus QtSerialPort::write(std::string_view text) {
    if (simPort_) return simPort_->write(text);
    if (!port_ || !port_->isOpen()) {
        if (lost_) return PortStatus::failure(kLineLost, "The line to the device is lost");
        return PortStatus::failure(kPortNotOpen, "Operation valid only when the port is open");
    }
    const qint64 written = port_->write(text.data(), static_cast<qint64>(text.size()));
    // Without a running event loop the bytes would wait in Qt's buffer; push them out now, but
    // not into a full device: Qt takes its "try again" for a failure.
    if (written >= 0 && writeWouldNotWait(*port_)) port_->flush();
    if (written < 0 && !lost_) loseDevice();
    if (lost_) {
        return PortStatus::failure(kLineLost,
                                   port_->errorString().toStdString() + " (" + device_ + ")");
    }
    return PortStatus::success();
}

std::size_t QtSerialPort::outputPending() const {
    if (simPort_ || !port_ || !port_->isOpen()) return 0;
    return static_cast<std::size_t>(port_->bytesToWrite());
}

void QtSerialPort::takeInWaiting() {
    // A zero wait reads what the device holds into Qt's buffer and returns at once; a device
    // that fails meanwhile closes the port through its error signal.
    while (port_->isOpen() && port_->waitForReadyRead(0)) {
    }
    if (port_->isOpen()) port_->clearError();
}

std::size_t QtSerialPort::inputCount() {
    if (simPort_) return simPort_->inputCount();
    if (!port_ || !port_->isOpen()) return 0;
    takeInWaiting();
    return static_cast<std::size_t>(port_->bytesAvailable());
}

void QtSerialPort::discardInput() {
    if (simPort_) {
        simPort_->discardInput();
    } else if (port_ && port_->isOpen()) {
        takeInWaiting();
        if (port_->isOpen()) port_->clear(QSerialPort::Input);
    }
}

std::string QtSerialPort::readAll() {
    if (simPort_) return simPort_->readAll();
    if (!port_ || !port_->isOpen()) return {};
    takeInWaiting();
    return port_->readAll().toStdString();
}

}  // namespace catlink
