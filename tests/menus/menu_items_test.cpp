// The item table of the extended menu: slots and item numbers, factory values, what each page
// control shows, and the two forms of the "EX" command.
#include "menus/menu_items.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menus/menu_bytes.h"

namespace {

using menus::ChoiceKind;
using menus::MenuItem;

// Slots 1 to 44 carry the item of the same number, and later slots carry slot + 4. So slot 45 is
// item 049 and slot 64 is item 068. Comparing addresses shows that itemOfSlot and findMenuItem
// both point into the one table menuItems returns.
TEST(MenuItems, SixtyFourSlotsCarryItems1To44Then49To68) {
    const auto items = menus::menuItems();
    ASSERT_EQ(items.size(), 64u);
    for (int slot = 1; slot <= 64; ++slot) {
        const MenuItem& item = items[slot - 1];
        EXPECT_EQ(item.slot, slot);
        EXPECT_EQ(item.item, slot <= 44 ? slot : slot + 4) << "slot " << slot;
        EXPECT_EQ(&menus::itemOfSlot(slot), &item);
        EXPECT_EQ(menus::findMenuItem(item.item), &item);
    }
}

// The gap 045 to 048 and numbers outside 1 to 68 give nullptr rather than an item.
TEST(MenuItems, ItemsNotHandledAreNotFound) {
    for (int number : {-1, 0, 45, 46, 47, 48, 69, 100})
        EXPECT_EQ(menus::findMenuItem(number), nullptr) << number;
}

// The table's factory values must equal kFactoryValues, which the file tests use to build records
// by hand.
TEST(MenuItems, FactoryValuesInSlotOrder) {
    std::vector<int> values;
    for (const MenuItem& item : menus::menuItems()) values.push_back(item.factoryValue);
    EXPECT_EQ(values, menus_test::kFactoryValues);
}

// A list's factory value is a position, so the list needs at least factoryValue + 1 entries. For
// example, item 024 with factory value 8 needs 9 entries. Bars ask for no entries, which is why
// their lower bound is 0.
TEST(MenuItems, EveryFactoryValueCanBeShown) {
    for (const MenuItem& item : menus::menuItems()) {
        const std::optional<int> maximum = item.maximumValue();
        // Word lists have no fixed maximum, since their length comes from the language table. Only
        // bars and fixed lists are checked against one.
        if (maximum) {
            EXPECT_LE(item.factoryValue, *maximum) << item.control;
        }
        EXPECT_GE(item.minimumChoices(),
                  item.kind == ChoiceKind::ScrollBar ? 0 : item.factoryValue + 1)
            << item.control;
    }
}

// For fixed lists, minimumChoices is maximum + 1: item 057 allows 0 to 38, so it needs 39 texts.
// For bars, minimumChoices is 0 and maximumValue is the top of the bar. For word lists,
// minimumChoices is how many words the language must supply, for example 5 for item 014. Only the
// bars here have a valueLabel.
TEST(MenuItems, PageControlKindAndRange) {
    struct Case {
        int item;
        const char* page;
        const char* control;
        ChoiceKind kind;
        std::optional<int> maximum;
        int minimumChoices;
        const char* valueLabel;
    };
    const Case cases[] = {
        {1, "MENUAGC", "AGC", ChoiceKind::WordList, std::nullopt, 1, ""},
        {2, "MENUAGC", "AGCSSBBar", ChoiceKind::ScrollBar, 20, 0, "AGCSSB"},
        {3, "MENUAGC", "AGCCWBar", ChoiceKind::ScrollBar, 20, 0, "AGCCW"},
        {4, "MENUAGC", "AGCFSKBar", ChoiceKind::ScrollBar, 20, 0, "AGCFSK"},
        {5, "MENUAGC", "AGCAMBar", ChoiceKind::ScrollBar, 20, 0, "AGCAM2"},
        {8, "MENUAT", "RX_AT", ChoiceKind::WordList, std::nullopt, 1, ""},
        {9, "MENUVIS", "P_HOLD", ChoiceKind::FixedList, 1, 2, ""},
        {14, "MENUDIG", "LIN_EN_T", ChoiceKind::WordList, std::nullopt, 5, ""},
        {15, "MENUDIG", "SPAC", ChoiceKind::FixedList, 3, 4, ""},
        {21, "MENUPAQ", "PKT_OUTBar", ChoiceKind::ScrollBar, 9, 0, "PKT_OUT"},
        {24, "MENUCW", "PITCH", ChoiceKind::FixedList, 12, 13, ""},
        {28, "MENUVAR", "VOX_GAINBar", ChoiceKind::ScrollBar, 7, 0, "VOX_GAIN"},
        {30, "MENUTX", "TX_SHIFT", ChoiceKind::FixedList, 5, 6, ""},
        {38, "MENUPIT", "BP_LVBar", ChoiceKind::ScrollBar, 9, 0, "BP_LV"},
        {40, "MENUDRU", "REP_TIME", ChoiceKind::FixedList, 15, 16, ""},
        {44, "MENUINC", "STEP_ADJ", ChoiceKind::FixedList, 1, 2, ""},
        {49, "MENUVAR", "CH_SHIFT", ChoiceKind::WordList, std::nullopt, 1, ""},
        {51, "MENUVAR", "LINEAR", ChoiceKind::WordList, std::nullopt, 2, ""},
        {56, "MENUPAN", "COM_RATE", ChoiceKind::FixedList, 8, 9, ""},
        {57, "MENUFM", "SUB_TONE", ChoiceKind::FixedList, 38, 39, ""},
        {64, "MENUFSK", "FSK_TONE", ChoiceKind::FixedList, 1, 2, ""},
        {68, "MENUEXP", "CAR_SCAN", ChoiceKind::WordList, std::nullopt, 1, ""},
    };
    for (const Case& c : cases) {
        const MenuItem* item = menus::findMenuItem(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->page, c.page) << c.item;
        EXPECT_EQ(item->control, c.control) << c.item;
        EXPECT_EQ(item->kind, c.kind) << c.item;
        EXPECT_EQ(item->maximumValue(), c.maximum) << c.item;
        EXPECT_EQ(item->minimumChoices(), c.minimumChoices) << c.item;
        EXPECT_EQ(item->valueLabel, c.valueLabel) << c.item;
    }
}

// 24 word lists, 33 fixed lists and 7 bars account for all 64 slots.
TEST(MenuItems, CountsOfEachKind) {
    int words = 0, fixed = 0, bars = 0;
    for (const MenuItem& item : menus::menuItems()) {
        if (item.kind == ChoiceKind::WordList) ++words;
        if (item.kind == ChoiceKind::FixedList) ++fixed;
        if (item.kind == ChoiceKind::ScrollBar) ++bars;
    }
    EXPECT_EQ(words, 24);
    EXPECT_EQ(fixed, 33);
    EXPECT_EQ(bars, 7);
}

// The texts are compared exactly, blanks included. For example, item 057 position 0 is "  67.0 Hz"
// with two leading blanks, and position 38 is " 1750 Hz" with one.
TEST(MenuItems, FixedTextsKeepTheirLeadingBlanks) {
    struct Case {
        int item;
        int position;
        const char* text;
    };
    const Case cases[] = {
        {9, 0, "OFF"},         {9, 1, "ON"},         {15, 3, "17 ms D"},   {19, 0, " OFF"},
        {19, 3, "   P"},       {20, 2, " 10 mV"},    {24, 0, " 400 Hz"},   {24, 8, " 800 Hz"},
        {24, 12, "1000 Hz"},   {25, 2, " 0 dB"},     {30, 0, "   0 Hz"},   {40, 4, " 5 seg"},
        {40, 5, "10 seg"},     {40, 15, "60 seg"},   {42, 1, "9 kHz"},     {52, 0, " 100 kHz"},
        {56, 6, "19200 1"},    {57, 0, "  67.0 Hz"}, {57, 7, "  88.5 Hz"}, {57, 11, " 100.0 Hz"},
        {57, 31, " 203.5 Hz"}, {57, 38, " 1750 Hz"}, {62, 3, "850 Hz"},    {64, 1, "2125 Hz"},
    };
    for (const Case& c : cases) {
        const MenuItem* item = menus::findMenuItem(c.item);
        ASSERT_NE(item, nullptr);
        ASSERT_LT(c.position, static_cast<int>(item->choices.size())) << c.item;
        EXPECT_EQ(item->choices[c.position], c.text) << c.item << " position " << c.position;
    }
}

// Take item 024 with factory value 8: choices[8] is " 800 Hz", so the label is "(Def: 800 Hz)".
// For item 015, choices[3] is "17 ms D", which gives "(Def: 17 ms)".
TEST(MenuItems, DefaultLabelNamesTheFactoryChoice) {
    // For a fixed list, the default label shows the factory choice without its leading blanks
    // (and without the marker " D" of item 015).
    struct Case {
        int item;
        const char* defaultLabel;
    };
    const Case cases[] = {
        {9, "(Def: ON)"},       {15, "(Def: 17 ms)"},    {20, "(Def: 10 mV)"},
        {24, "(Def: 800 Hz)"},  {26, "(Def: +3 dB)"},    {29, "(Def: 2300 Hz)"},
        {40, "(Def: 5 seg)"},   {52, "(Def: 1000 kHz)"}, {56, "(Def: 9600 1)"},
        {57, "(Def: 88.5 Hz)"}, {62, "(Def: 170 Hz)"},   {64, "(Def: 2125 Hz)"},
    };
    for (const Case& c : cases) {
        const MenuItem* item = menus::findMenuItem(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->defaultLabel, c.defaultLabel) << c.item;
    }
}

// The activation form is "EX", three item digits and three value digits. The page form uses four
// value digits. For example, item 002 at value 7 gives "EX002007;" and "EX0020007;".
TEST(MenuItems, CommandForms) {
    struct Case {
        int item;
        int value;
        const char* activation;
        const char* page;
    };
    const Case cases[] = {
        {2, 7, "EX002007;", "EX0020007;"},
        {3, 12, "EX003012;", "EX0030012;"},
        {28, 5, "EX028005;", "EX0280005;"},
        {44, 1, "EX044001;", "EX0440001;"},
        {49, 0, "EX049000;", "EX0490000;"},
        // The page form of item 057 carries the list position + 1; activation the position.
        {57, 0, "EX057000;", "EX0570001;"},
        {57, 7, "EX057007;", "EX0570008;"},
        {57, 38, "EX057038;", "EX0570039;"},
        {68, 0, "EX068000;", "EX0680000;"},
    };
    for (const Case& c : cases) {
        const MenuItem* item = menus::findMenuItem(c.item);
        ASSERT_NE(item, nullptr);
        // For item 057, the activation form sends the list position itself, so position 7 gives
        // "EX057007;". The page form adds 1, giving "EX0570008;".
        EXPECT_EQ(menus::activationCommand(*item, c.value), c.activation);
        EXPECT_EQ(menus::pageCommand(*item, c.value), c.page);
    }
}

}  // namespace
