// The main window's menus as one table: every item's object name, design caption, what it does
// and whether it is offered in maintenance mode only. The window builds its menus from it,
// connects each item to what the table says it does, and the logic hides the maintenance-only
// ones from it, so that a name is written once and cannot be misspelt in one place only.
#pragma once

#include <span>
#include <string_view>

#include "aids/help_pages.h"
#include "store/keyed_files.h"

namespace app {

// What a menu item does when chosen.
enum class MenuCommand {
    MenuPage,           // menu page `index` (0 .. 17)
    InitFile,           // InitMenu(index): 0 the memory file, 1 the menu-set file
    InitIndicativos,    // a new, empty call-sign file
    InitContactos,      // a new, empty contact file
    CargarIdiomas,      // the language table from its column files
    CargarFrecuencias,  // the band plan from its column files
    CargarReferencia,   // the reference file `file` from its column files
    Configuracion,      // MantenimientoMenu(0): the configuration window
    Referencia,         // the window of reference file `file`
    Indicativos,        // the call-sign window
    Contactos,          // the contact window, for the call sign in the main window's box
    Mapa,               // the map window
    ExportarAdif,       // the log to an ADIF file
    ImportarAdif,       // an ADIF file into the log
    TablaAcceso,        // the access table of `file` made again
    Ayuda,              // AyudaMenu(index): 0 the spelling alphabet, 1 About
    AyudaVentana,       // the aid window `aid`
};

struct MenuEntry {
    std::string_view name;     // the object name ("Man_Paises", "InitMenu(0)")
    std::string_view caption;  // the design caption (UTF-8), until the language table's
    MenuCommand command;
    int index = 0;
    const store::KeyedFileSpec* file = nullptr;
    aids::AidWindow aid = aids::AidWindow::Deletreo;
    bool maintenanceOnly = false;
    bool separatorBefore = false;
};

struct Menu {
    std::string_view name;  // "TS_MENU(n)", or a submenu's name
    std::string_view caption;
    std::span<const MenuEntry> entries;
    // A submenu at the end of this menu, after a separator; nullptr for none.
    const Menu* submenu = nullptr;
    bool maintenanceOnly = false;
};

// The four menus of the menu bar, left to right.
std::span<const Menu> mainWindowMenus();

}  // namespace app
