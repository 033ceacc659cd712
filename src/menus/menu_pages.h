// The 18 menu pages as data: each page's window name, caption, the main window's menu entry and
// opening procedure that open it, and what it shows top to bottom (its items, headings and
// explanations, with the Label(n) of the language table that each caption takes). One generic
// page (menu_page.h) and one Qt class make all of them from this table.
#pragma once

#include <span>
#include <string_view>

namespace menus {

// One element of a page, top to bottom.
struct PageElement {
    enum class Kind { Item, Heading, Explanation };
    Kind kind;
    // Item: the item number; otherwise 0.
    int item = 0;
    // Item: Label(n) of its setting; Heading/Explanation: Label(n) of the text.
    int label = -1;
    // Item: Label(n) of its default label, or -1 when the default label is the same in every
    // language (a number, "ON", "OFF") and keeps its design caption.
    int defaultLabel = -1;
    // Heading/Explanation: the design caption (Windows-1252); items take theirs from the item
    // table.
    std::string_view text = {};
};

struct MenuPageSpec {
    int entry;                          // the main window's Mantenimiento_Menus(entry)
    std::string_view entryCaption;      // its caption (Windows-1252)
    std::string_view openingProcedure;  // "Menu_CW"
    std::string_view window;            // "MENUCW"
    std::string_view caption;           // the page's design caption (Windows-1252)
    std::span<const PageElement> elements;
    // Item numbers in the order the opening shows them; empty: the order of `elements`.
    std::span<const int> loadOrder = {};
};

// The 18 pages, by entry 0 .. 17.
std::span<const MenuPageSpec> menuPages();

// The page of that window name; nullptr when there is none.
const MenuPageSpec* findMenuPage(std::string_view window);

}  // namespace menus
