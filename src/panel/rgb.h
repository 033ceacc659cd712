// A colour of a cell, button or indicator of the panel as red, green and blue (0 .. 255), and
// the colours the panel paints with.
#pragma once

#include <cstdint>

namespace panel {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkGrey{64, 64, 64};      // unlit cells of the passband and the meters
inline constexpr Rgb kYellow{255, 255, 0};       // the passband
inline constexpr Rgb kGreen{0, 255, 0};          // lit S-meter cells, a DSP function that is on
inline constexpr Rgb kOrange{255, 128, 0};       // lit power cells
inline constexpr Rgb kRed{255, 0, 0};            // the RX/TX button while transmitting
inline constexpr Rgb kLightCyan{128, 255, 255};  // the RX/TX button while receiving

}  // namespace panel
