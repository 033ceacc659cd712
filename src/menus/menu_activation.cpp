// Activation of a menu set through a window's command sender.
#include "menus/menu_activation.h"

#include "menus/menu_items.h"

namespace menus {

// Slots are checked in table order, and the first failure is returned. A word list gets a maximum
// only when the callback is given and returns a length: a length of 3 allows 0 .. 2.
std::optional<ValueOutOfRange> firstValueOutOfRange(const MenuSet& set,
                                                    const WordListLength& wordListLength) {
    for (const MenuItem& item : menuItems()) {
        const int value = set.value(item.slot);
        std::optional<int> maximum = item.maximumValue();
        if (!maximum && wordListLength) {
            if (const auto length = wordListLength(item)) maximum = *length - 1;
        }
        if (value < 0 || (maximum && value > *maximum)) return ValueOutOfRange{&item, value};
    }
    return std::nullopt;
}

// The slot order comes from the order of menuItems().
void sendMenuSet(const MenuSet& set, panel::CommandSender& sender) {
    for (const MenuItem& item : menuItems())
        sender.send(activationCommand(item, set.value(item.slot)));
}

}  // namespace menus
