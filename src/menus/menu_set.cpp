// One menu set as the bytes of its record: name, state and the 64 values through the record codec.
#include "menus/menu_set.h"

#include <cassert>

namespace menus {

MenuSet::MenuSet() : record_(kMenuSetLayout) {}

MenuSet MenuSet::fromBytes(std::string_view bytes) {
    return MenuSet(store::Record(kMenuSetLayout, bytes));
}

std::string MenuSet::name() const {
    return record_.textTrimmed(kMenuName);
}

std::string_view MenuSet::nameField() const {
    return record_.text(kMenuName);
}

void MenuSet::setName(std::string_view name) {
    record_.setText(kMenuName, name);
}

char MenuSet::state() const {
    return record_.text(kMenuState)[0];
}

void MenuSet::setState(char state) {
    record_.setText(kMenuState, std::string_view(&state, 1));
}

int MenuSet::valueField(int slot) {
    assert(slot >= 1 && slot <= kMenuSlots);
    return kMenuFirstValue + slot - 1;
}

int MenuSet::value(int slot) const {
    return record_.integer(valueField(slot));
}

void MenuSet::setValue(int slot, int value) {
    record_.setInteger(valueField(slot), value);
}

}  // namespace menus
