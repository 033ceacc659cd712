// The 64 items of the TS-870's extended menu that the program handles: one table that the menu
// pages, the activation of a set and the factory set are all driven by, and the two forms of
// the "EX" command that carry an item's value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace menus {

// How a page shows an item, and so what its value means.
enum class ChoiceKind {
    WordList,   // drop-down list whose texts come from the language table (element = control
                // name); value = position, 0 first; how many texts there are is language data
    FixedList,  // drop-down list of the fixed texts in `choices`; value = position, 0 first
    ScrollBar,  // horizontal scroll bar 0 .. barMaximum; value = the bar's number
};

struct MenuItem {
    int item;                  // the transceiver's item number: 1 .. 44, 49 .. 68
    int slot;                  // place among the 64 values of a set: 1 .. 64
    std::string_view page;     // the menu page that shows it: "MENUAGC"
    std::string_view control;  // its list box or scroll bar on that page: "AGC", "AGCSSBBar"
    ChoiceKind kind;
    std::span<const std::string_view> choices = {};  // FixedList: the texts, exactly as shown
    int barMaximum = 0;                              // ScrollBar: the bar's maximum (minimum is 0)
    std::string_view valueLabel = {};  // ScrollBar: the label beside the bar showing its number
    int factoryValue;                  // the value of the factory set
    int pageValueOffset = 0;  // added to the value in the page form: 1 for item 057, else 0
    // The page's design-time Spanish captions (Windows-1252), replaced from the language
    // table when the page loads: the setting's description and its default label.
    std::string_view setting;
    std::string_view defaultLabel;

    // The largest value the page can show: the bar's maximum or the last position of a fixed
    // list; nullopt for a word list, whose length is language data.
    std::optional<int> maximumValue() const;
    // The fewest texts a list needs so that every value the program produces can be shown (the
    // factory value at least); 0 for a scroll bar.
    int minimumChoices() const;
};

// The 64 items in slot order (items 001 .. 044, then 049 .. 068).
std::span<const MenuItem> menuItems();

// The item of slot 1 .. 64.
const MenuItem& itemOfSlot(int slot);

// The item with that item number; nullptr for 45 .. 48, which the program does not handle, and
// for numbers outside 1 .. 68.
const MenuItem* findMenuItem(int itemNumber);

// The activation form, sent for every item when a whole set is activated: "EX", the item
// number in three digits, the value in three digits, ";" (item 002, value 7: "EX002007;").
std::string activationCommand(const MenuItem& item, int value);

// The page form, sent when a page changes one item: "EX", the item number in three digits,
// value + pageValueOffset in four digits, ";" (item 002, value 7: "EX0020007;"; item 057,
// position 0: "EX0570001;").
std::string pageCommand(const MenuItem& item, int value);

}  // namespace menus
