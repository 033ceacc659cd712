// The current menu set: the one set held in memory, shown on the main window's menu-set panel,
// edited on the menu pages and sent by the activation. Owned program-wide; the panel and the
// pages hold it by reference.
#pragma once

#include "menus/menu_set.h"

namespace menus {

struct CurrentMenuSet {
    MenuSet set;     // as read from the file, with the pages' changes not yet stored
    int number = 1;  // the current set number, shown in "Menu Activo" on every page
};

}  // namespace menus
