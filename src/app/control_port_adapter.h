// The network control port's view of the main window: what its clients read comes from the
// state the window shows, what they change runs the panel's own handlers, so a client's change
// is sent, shown and refused exactly as the operator's would be.
#pragma once

#include <cstdint>

#include "net/rig_control.h"

namespace app {

class MainWindowLogic;

class ControlPortAdapter final : public net::RigControl {
  public:
    // `window` must outlive the adapter.
    explicit ControlPortAdapter(MainWindowLogic& window) : w_(window) {}

    std::int64_t frequencyHertz() override;
    net::RigError setFrequency(std::int64_t hertz) override;
    int mode() override;
    int passbandHertz() override;
    net::RigError setMode(int mode, int passband) override;
    bool transmitting() override;
    net::RigError setTransmitting(bool on) override;
    net::RigError sMeterReading(int& reading) override;
    bool lineBackedUp() override;

  private:
    // Why a client's change cannot go out now: the program ended or the line is lost (Io), a
    // menu page holds it (Rejected); Ok when it can.
    net::RigError lineRefusal();
    // After a client's change: Io when sending it lost the line.
    net::RigError sentResult();

    MainWindowLogic& w_;
};

}  // namespace app
