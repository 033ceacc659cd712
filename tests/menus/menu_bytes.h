// Menu-set records written out by hand for the tests: 30 bytes of name padded with blanks, the
// state byte and 64 little-endian 16-bit values, built here without the program's codec.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/menu_items.h"

namespace menus_test {

// The factory set's values in slot order, written out by hand.
inline const std::vector<int> kFactoryValues = {0, 7, 12, 14, 5, 1, 1, 0, 1, 0, 0, 1, 1, 4, 3, 2,
                                                2, 1, 0,  2,  4, 1, 1, 8, 1, 3, 0, 4, 2, 3, 0, 1,
                                                0, 0, 1,  1,  1, 4, 0, 4, 1, 0, 2, 1, 0, 1, 1, 2,
                                                0, 0, 0,  4,  7, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0};

inline std::string setBytes(std::string_view name, char state, const std::vector<int>& values) {
    std::string bytes(name);
    bytes.resize(30, ' ');
    bytes += state;
    for (int v : values) {
        const unsigned u = static_cast<unsigned>(v) & 0xFFFFu;
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// A record that was never written: blank name and state, zero values.
inline std::string freeBytes() {
    return setBytes("", ' ', std::vector<int>(64, 0));
}

// Values 0 .. 63 plus `offset` in slot order: a set that differs from every other in each slot.
inline std::vector<int> countingValues(int offset) {
    std::vector<int> values;
    for (int s = 0; s < 64; ++s) values.push_back(s + offset);
    return values;
}

// Values that every item takes, different from set to set: slot s holds (s - 1 + offset)
// modulo the number of the item's choices (a word list counts as 1000: its length is language
// data).
inline std::vector<int> fittingValues(int offset) {
    std::vector<int> values;
    for (int s = 0; s < 64; ++s) {
        const int choices = menus::itemOfSlot(s + 1).maximumValue().value_or(999) + 1;
        values.push_back((s + offset) % choices);
    }
    return values;
}

}  // namespace menus_test
