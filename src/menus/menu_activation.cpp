// Activation of a menu set through a window's command sender.
#include "menus/menu_activation.h"

#include "menus/menu_items.h"

namespace menus {

void sendMenuSet(const MenuSet& set, panel::CommandSender& sender) {
    for (const MenuItem& item : menuItems())
        sender.send(activationCommand(item, set.value(item.slot)));
}

}  // namespace menus
