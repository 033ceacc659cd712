// The local time of day as the window's clock reads it, handed in by the window at each tick.
#pragma once

namespace panel {

struct LocalTime {
    int hours = 0;    // 0 .. 23
    int minutes = 0;  // 0 .. 59
    int seconds = 0;  // 0 .. 59
};

}  // namespace panel
