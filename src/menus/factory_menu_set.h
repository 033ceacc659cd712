// The factory set, set 1 of "Menus.DAT": the item table's factory values under a name in the
// operator's language. The program never overwrites or deletes it.
#pragma once

#include <string_view>

#include "menus/menu_set.h"

namespace menus {

// "Menu de Fabrica" for language "00" (Spanish), "Factory Menu" for any other code.
std::string_view factorySetName(std::string_view languageCode);

// The factory set: that name, state 'S', every slot at its item's factory value.
MenuSet factoryMenuSet(std::string_view languageCode);

}  // namespace menus
