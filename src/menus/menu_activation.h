// Activation of a menu set: its 64 values sent to the transceiver, item by item, as "EX"
// commands in the activation form.
#pragma once

#include "menus/menu_set.h"
#include "panel/command_sender.h"

namespace menus {

// Sends one command per slot, slot 1 to 64 (items 001 .. 044, then 049 .. 068), each as soon as
// the previous send has returned; nothing else before or after, and no reply is awaited. The
// items 045 .. 048 are never sent. Values go out as stored, without a range test (a value
// outside 0 .. 999 is clamped into the three digits).
void sendMenuSet(const MenuSet& set, panel::CommandSender& sender);

}  // namespace menus
