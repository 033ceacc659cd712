// What the network control port needs of the program: the transceiver's state as the program
// holds it, and the few changes a remote client may make through the program's own controls.
#pragma once

#include <cstdint>

namespace net {

// The error numbers of the control protocol: an answer "RPRT -n" carries one of them.
// (The formatter would glue the brace to the name.)
// clang-format off
enum class [[nodiscard]] RigError : int {
    // clang-format on
    Ok = 0,
    InvalidArgument = 1,  // a value that is not one, or out of range
    Io = 6,               // the line to the transceiver is lost
    Rejected = 9,         // a menu page holds the line
    NotAvailable = 11,    // the transceiver (or the program) has no such function
};

// Passband values of a mode change, as the protocol gives them.
inline constexpr int kPassbandNormal = 0;
inline constexpr int kPassbandUnchanged = -1;

// Implemented by the main window's logic. Reads come from the program's state and never use
// the line; changes go out with the same commands the front panel sends, and the panel shows
// them. Every change answers Rejected while a menu page holds the line and Io while it is lost,
// and then changes nothing.
class RigControl {
  public:
    virtual ~RigControl() = default;

    // VFO A as the program last tuned it, whole hertz.
    virtual std::int64_t frequencyHertz() = 0;
    // One "FA" with exactly `hertz`, shown on the panel; the bars follow without sending more.
    virtual RigError setFrequency(std::int64_t hertz) = 0;

    // The mode number of the "MD" command (1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R,
    // 9 FSK-R); 0 before the first one.
    virtual int mode() = 0;
    // The passband the panel's filter settings give in the current mode, hertz.
    virtual int passbandHertz() = 0;
    // The mode as its button does, then the filter settings nearest `passband` (hertz), or the
    // mode's first ones for kPassbandNormal; kPassbandUnchanged keeps them when the mode stays.
    virtual RigError setMode(int mode, int passband) = 0;

    virtual bool transmitting() = 0;
    // "TX;" or "RX;" as the RX/TX button does, only when it changes the state.
    virtual RigError setTransmitting(bool on) = 0;

    // The S-meter poll's last reading (0 .. 30 on the transceiver's scale) into `reading`.
    // NotAvailable before the first reading; Rejected or Io while the poll cannot run.
    virtual RigError sMeterReading(int& reading) = 0;

    // True while commands already sent wait for the line to take them (the transceiver's line
    // drains slower than clients send): the control port reads no more commands meanwhile.
    virtual bool lineBackedUp() { return false; }
};

}  // namespace net
