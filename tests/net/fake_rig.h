// A transceiver state for the protocol's tests: what a client reads and what its changes did.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/rig_control.h"

namespace net_test {

class FakeRig : public net::RigControl {
  public:
    std::int64_t frequencyHertz() override { return hertz; }
    net::RigError setFrequency(std::int64_t h) override {
        if (refusal != net::RigError::Ok) return refusal;
        hertz = h;
        calls.push_back("F" + std::to_string(h));
        return net::RigError::Ok;
    }
    int mode() override { return modeNumber; }
    int passbandHertz() override { return passband; }
    net::RigError setMode(int m, int p) override {
        if (refusal != net::RigError::Ok) return refusal;
        modeNumber = m;
        if (p > 0) passband = p;
        calls.push_back("M" + std::to_string(m) + "/" + std::to_string(p));
        return net::RigError::Ok;
    }
    bool transmitting() override { return ptt; }
    net::RigError setTransmitting(bool on) override {
        if (refusal != net::RigError::Ok) return refusal;
        ptt = on;
        calls.push_back(on ? "TX" : "RX");
        return net::RigError::Ok;
    }
    bool lineBackedUp() override { return backedUp; }
    net::RigError sMeterReading(int& r) override {
        if (refusal != net::RigError::Ok) return refusal;
        if (!reading) return net::RigError::NotAvailable;
        r = *reading;
        return net::RigError::Ok;
    }

    // The state of rigctld's dummy transceiver when it starts.
    std::int64_t hertz = 145'000'000;
    int modeNumber = 4;  // FM
    int passband = 15000;
    bool ptt = false;
    std::optional<int> reading;
    // What every change answers instead of Ok (a menu page holds the line, the line is lost).
    net::RigError refusal = net::RigError::Ok;
    // Whether the line to the transceiver still holds commands it has not taken.
    bool backedUp = false;
    std::vector<std::string> calls;
};

}  // namespace net_test
