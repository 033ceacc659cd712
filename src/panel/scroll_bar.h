// What the window shows of one scroll bar: its range, its position and whether it can be moved.
#pragma once

namespace panel {

struct ScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    bool enabled = true;

    friend bool operator==(const ScrollBar&, const ScrollBar&) = default;
};

}  // namespace panel
