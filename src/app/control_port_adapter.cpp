#include "app/control_port_adapter.h"

#include <algorithm>
#include <optional>

#include "app/main_window_logic.h"
#include "panel/mode_table.h"
#include "panel/passband.h"

namespace app {

net::RigError ControlPortAdapter::lineRefusal() {
    if (w_.ended_) return net::RigError::Io;
    if (w_.openPage_ >= 0) return net::RigError::Rejected;
    if (!w_.lineUp()) return net::RigError::Io;
    return net::RigError::Ok;
}

net::RigError ControlPortAdapter::sentResult() {
    return w_.ended_ || w_.line_.lost() ? net::RigError::Io : net::RigError::Ok;
}

std::int64_t ControlPortAdapter::frequencyHertz() {
    return w_.frequency_.sentHertz();
}

net::RigError ControlPortAdapter::setFrequency(std::int64_t hertz) {
    if (const net::RigError refused = lineRefusal(); refused != net::RigError::Ok) return refused;
    const std::optional<int> position = w_.frequency_.tuneToHertz(hertz, w_.station_.bandPlan());
    if (position) {
        // As for a typed frequency: the band plan shows the segment in its middle row.
        w_.bandBar_.position = std::clamp(*position, w_.bandBar_.minimum, w_.bandBar_.maximum);
        w_.MostrarFrecuencias();
    }
    return sentResult();
}

int ControlPortAdapter::mode() {
    return w_.station_.radio().mode;
}

int ControlPortAdapter::passbandHertz() {
    return panel::passbandWidth(w_.station_.radio().mode, w_.controls_.filterBar().position,
                                w_.controls_.fiOffsetBar().position);
}

net::RigError ControlPortAdapter::setMode(int mode, int passband) {
    if (const net::RigError refused = lineRefusal(); refused != net::RigError::Ok) return refused;
    const panel::ModeRow* row = panel::modeRow(mode);
    if (!row) return net::RigError::InvalidArgument;
    // The mode button's own handler, with its filter and IF commands; the first positions are
    // the mode's normal passband.
    if (mode != w_.station_.radio().mode || passband == net::kPassbandNormal) {
        w_.controls_.modeClick(mode);
    }
    if (passband > 0 && passband != passbandHertz() && !w_.ended_ && !w_.line_.lost()) {
        // The nearest passband the panel has, set with the bar's own handler.
        const panel::BarPositions now{w_.controls_.filterBar().position,
                                      w_.controls_.fiOffsetBar().position};
        const panel::BarPositions best = panel::nearestPassband(mode, passband, now);
        if (best.ifOffset != now.ifOffset) w_.controls_.fiOffsetBarChange(best.ifOffset);
        if (best.filter != now.filter) w_.controls_.filterBarChange(best.filter);
    }
    return sentResult();
}

bool ControlPortAdapter::transmitting() {
    return w_.controls_.transmitting();
}

net::RigError ControlPortAdapter::setTransmitting(bool on) {
    if (const net::RigError refused = lineRefusal(); refused != net::RigError::Ok) return refused;
    // The RX/TX button's handler switches; a client asking for the state it has sends nothing.
    if (on != w_.controls_.transmitting()) w_.controls_.rxTx();
    return sentResult();
}

net::RigError ControlPortAdapter::sMeterReading(int& reading) {
    // While the poll cannot run, its last reading is no longer the transceiver's.
    if (const net::RigError refused = lineRefusal(); refused != net::RigError::Ok) return refused;
    const std::optional<int> last = w_.meters_.lastReading();
    if (!last) return net::RigError::NotAvailable;
    reading = *last;
    return net::RigError::Ok;
}

bool ControlPortAdapter::lineBackedUp() {
    // The port keeps what the device cannot take yet; a client's next command waits until the
    // line has taken it, rather than piling up behind it.
    return w_.line_.port().outputPending() > 0;
}

}  // namespace app
