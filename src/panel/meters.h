// The display strip of the main window: the clock, the 30-cell S-meter with its reading, and the
// 30-cell power bar that follows the power control.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "panel/local_time.h"
#include "panel/rgb.h"

namespace panel {

class Meters {
  public:
    static constexpr int kCells = 30;
    using Cells = std::array<Rgb, kCells>;  // cell n (1 .. 30, left to right) at index n - 1

    // As the form starts: clock "00:00:00", reading "30", every S-meter cell green and every
    // power cell orange, no reading drawn yet.
    Meters();

    // `HoraLocal`: hours, minutes and seconds, two digits each, 24-hour ("09:05:00").
    void showTime(const LocalTime& now);
    // `HoraUTC`, the clock of the log, in the same form.
    void showUtcTime(const LocalTime& utc);

    // An S-meter reading (0 .. 30 on the transceiver's scale): the reading as plain digits,
    // cells 1 .. reading green and the rest dark grey; a reading above 30 lights all 30 cells.
    // A reading equal to the last one drawn changes nothing; returns whether the meter changed.
    bool showReading(int reading);

    // The power bar for `watts` (10 .. 100): the integer part of watts x 30 / 100 + 0.49 cells
    // orange (10 W lights 3, 50 W 15, 100 W 30), the rest dark grey.
    void drawPower(int watts);

    const std::string& clockText() const { return clockText_; }
    const std::string& utcClockText() const { return utcClockText_; }
    const std::string& sMeterText() const { return sMeterText_; }  // `MedidorS`
    const Cells& sMeterCells() const { return sMeterCells_; }      // `Meter2(0..29)`
    const Cells& powerCells() const { return powerCells_; }        // `Meter3(0..29)`
    // The last reading drawn, as the transceiver sent it; nullopt before the first.
    std::optional<int> lastReading() const { return lastReading_; }

  private:
    static Cells light(int litCells, Rgb lit);

    std::string clockText_ = "00:00:00";
    std::string utcClockText_ = "00:00:00";
    std::string sMeterText_ = "30";
    Cells sMeterCells_;
    Cells powerCells_;
    std::optional<int> lastReading_;
};

}  // namespace panel
