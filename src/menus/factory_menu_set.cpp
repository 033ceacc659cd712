// The factory set built from the item table.
#include "menus/factory_menu_set.h"

#include "lang/language_codes.h"
#include "menus/menu_items.h"

namespace menus {

// Only an exact match with lang::kSpanish gives the Spanish name; any other code gets the English
// one.
std::string_view factorySetName(std::string_view languageCode) {
    return languageCode == lang::kSpanish ? "Menu de Fabrica" : "Factory Menu";
}

// Slots are filled from the item table, so changing a factory value there changes this set as
// well.
MenuSet factoryMenuSet(std::string_view languageCode) {
    MenuSet set;
    set.setName(factorySetName(languageCode));
    set.setState(kSetInUse);
    for (const MenuItem& item : menuItems()) set.setValue(item.slot, item.factoryValue);
    return set;
}

}  // namespace menus
