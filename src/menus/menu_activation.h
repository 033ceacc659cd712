// Activation of a menu set: its 64 values sent to the transceiver, item by item, as "EX"
// commands in the activation form.
#pragma once

#include <functional>
#include <optional>

#include "menus/menu_items.h"
#include "menus/menu_set.h"
#include "panel/command_sender.h"

namespace menus {

// The first value of a set that its item's page cannot show, and so the transceiver does not
// take: below 0, above the bar's maximum or the fixed list's last position, or past the texts of
// a word list. Only a file made or damaged elsewhere holds one.
struct ValueOutOfRange {
    const MenuItem* item;
    int value;
};

// How many texts an item's word list has in the operator's language; nullopt when unknown (then
// only a value below 0 is out of range).
using WordListLength = std::function<std::optional<int>(const MenuItem& item)>;

// The first value out of range in slot order; nullopt when every value fits.
std::optional<ValueOutOfRange> firstValueOutOfRange(const MenuSet& set,
                                                    const WordListLength& wordListLength);

// Sends one command per slot, slot 1 to 64 (items 001 .. 044, then 049 .. 068), each as soon as
// the previous send has returned; nothing else before or after, and no reply is awaited. The
// items 045 .. 048 are never sent. Values go out as stored, without a range test (a value
// outside 0 .. 999 is clamped into the three digits).
void sendMenuSet(const MenuSet& set, panel::CommandSender& sender);

}  // namespace menus
