// Thirty cells of the panel written as a line of characters, so that a test's table shows the
// picture: '#' dark grey, 'Y' yellow, 'G' green, 'O' orange, '?' any other colour.
#pragma once

#include <array>
#include <string>

#include "panel/rgb.h"

namespace testing_support {

template <std::size_t N>
std::string cellPicture(const std::array<panel::Rgb, N>& cells) {
    std::string out;
    for (const panel::Rgb& cell : cells) {
        if (cell == panel::kDarkGrey) {
            out += '#';
        } else if (cell == panel::kYellow) {
            out += 'Y';
        } else if (cell == panel::kGreen) {
            out += 'G';
        } else if (cell == panel::kOrange) {
            out += 'O';
        } else {
            out += '?';
        }
    }
    return out;
}

// `dark` dark cells, `lit` cells of `colour`, and dark cells to 30.
inline std::string cells(int dark, int lit, char colour) {
    std::string out(30, '#');
    for (int n = dark; n < dark + lit && n < 30; ++n) out[static_cast<std::size_t>(n)] = colour;
    return out;
}

}  // namespace testing_support
