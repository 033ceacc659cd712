// The clock, the S-meter and the power bar of the display strip.
#include "panel/meters.h"

#include <algorithm>
#include <cmath>

#include "text/numeric.h"

namespace panel {

// Both bars start fully lit because light(30, …) lights every cell. lastReading_ starts empty, so
// the first showReading always draws.
Meters::Meters() : sMeterCells_(light(kCells, kGreen)), powerCells_(light(kCells, kOrange)) {}

namespace {
std::string clock(const LocalTime& t) {
    return text::zeroPadded(t.hours, 2) + ':' + text::zeroPadded(t.minutes, 2) + ':' +
           text::zeroPadded(t.seconds, 2);
}
}  // namespace

void Meters::showTime(const LocalTime& now) {
    clockText_ = clock(now);
}

void Meters::showUtcTime(const LocalTime& utc) {
    utcClockText_ = clock(utc);
}

bool Meters::showReading(int reading) {
    // An empty lastReading_ equals no int, so only a repeat of a reading actually drawn is
    // skipped.
    if (lastReading_ == reading) return false;
    sMeterText_ = std::to_string(reading);
    sMeterCells_ = light(reading, kGreen);
    lastReading_ = reading;
    return true;
}

void Meters::drawPower(int watts) {
    // Adding 0.49 before the floor rounds up only from a fraction of .51: 19 W gives 5.7 + 0.49 =
    // 6.19, so 6 cells; 18 W gives 5.89, so 5. The clamp keeps any watts within 0 .. 30 cells.
    const double cells = std::floor(watts * 30.0 / 100.0 + 0.49);
    powerCells_ = light(static_cast<int>(std::clamp(cells, 0.0, double{kCells})), kOrange);
}

Meters::Cells Meters::light(int litCells, Rgb lit) {
    Cells cells;
    for (int n = 1; n <= kCells; ++n)
        cells[static_cast<std::size_t>(n - 1)] = n <= litCells ? lit : kDarkGrey;
    return cells;
}

}  // namespace panel
