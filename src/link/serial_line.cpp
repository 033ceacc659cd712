/*
 * Wraps a SerialPort with a lost flag. open() applies the configured number and settings and opens
 * the port. up() and write() set the flag and close the port when the port reports lost or a write
 * fails. retry() reopens only while the flag is set.
 */
#include "link/serial_line.h"

#include <utility>

namespace catlink {

SerialLine::SerialLine(SerialPort& port, Setting setting)
    : port_(port), setting_(std::move(setting)) {}

PortStatus SerialLine::open() {
    port_.setPortNumber(setting_.portNumber());
    port_.setSettings(setting_.settings());
    PortStatus opened = port_.open();
    // Only a successful open clears the flag, so after a failed retry() the line stays lost and
    // the next retry() tries again.
    if (opened.ok()) {
        port_.discardInput();
        lost_ = false;
    }
    return opened;
}

void SerialLine::close() {
    // Nothing to tell: a port that fails to close is gone either way.
    if (port_.isOpen()) (void)port_.close();
}

bool SerialLine::up() {
    // The flag is checked first, so a port seen lost is closed once, not on every call.
    if (!lost_ && port_.lost()) lose();
    return !lost_;
}

bool SerialLine::write(std::string_view text) {
    if (!up() || !port_.isOpen()) return false;
    if (port_.write(text).ok()) return true;
    lose();
    return false;
}

bool SerialLine::retry() {
    if (!lost_) return false;
    return open().ok();
}

void SerialLine::lose() {
    lost_ = true;
    (void)port_.close();
}

}  // namespace catlink
