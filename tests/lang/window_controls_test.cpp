// Tests of the table of windows that take texts from the language table.
#include "lang/window_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using lang::ElementKind;
using lang::WindowControls;

// Throws for an unknown name, so a mistyped window fails the test instead of dereferencing a null
// pointer.
const WindowControls& window(std::string_view name) {
    const WindowControls* w = lang::findWindowControls(name);
    if (w == nullptr) throw std::runtime_error("no window " + std::string(name));
    return *w;
}

// Names must be unique and 1 to 11 characters, the width of the window field in a key; the test
// expects 32 entries, 30 of them translated, with CODIGOQ and FICHEROS not translated.
TEST(WindowControls, HoldsTheTwentyNineTranslatedWindowsTheQCodeWindowAndTheFileMessages) {
    std::set<std::string_view> names;
    int translated = 0;
    for (const WindowControls& w : lang::windowControls()) {
        EXPECT_TRUE(names.insert(w.name).second) << "twice: " << w.name;
        EXPECT_GE(w.name.size(), 1u);
        EXPECT_LE(w.name.size(), 11u) << w.name;
        if (w.translated) ++translated;
    }
    EXPECT_EQ(translated, 30);
    EXPECT_FALSE(window("CODIGOQ").translated);
    EXPECT_FALSE(window("FICHEROS").translated);
    EXPECT_EQ(names.size(), 32u);
}

// The cases show that the lookup ignores trailing blanks but not case ("ABOUT"), matches no prefix
// ("MENUA") and finds nothing for an empty name.
TEST(WindowControls, FindsAWindowByItsNameWithOrWithoutPadding) {
    const struct {
        const char* name;
        const char* found;  // nullptr: none
    } cases[] = {
        {"TSFREC", "TSFREC"},     {"TSFREC     ", "TSFREC"},
        {"About      ", "About"}, {"INDICATIVOS", "INDICATIVOS"},
        {"ABOUT", nullptr},       {"AyudaRST", nullptr},
        {"MENUA", nullptr},       {"", nullptr},
    };
    for (const auto& c : cases) {
        const WindowControls* w = lang::findWindowControls(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(w, nullptr) << c.name;
        } else {
            ASSERT_NE(w, nullptr) << c.name;
            EXPECT_EQ(w->name, c.found);
        }
    }
}

// Pads with blanks to 11 characters; an 11-character name such as INDICATIVOS comes back
// unchanged.
TEST(WindowControls, KeyWindowNameIsPaddedToElevenCharacters) {
    EXPECT_EQ(lang::keyWindowName("TSFREC"), "TSFREC     ");
    EXPECT_EQ(lang::keyWindowName("About"), "About      ");
    EXPECT_EQ(lang::keyWindowName("INDICATIVOS"), "INDICATIVOS");
}

// Numbers are tried at the edge of each range: TSFREC takes commands 0 to 9, messages up to 33 and
// M0 items up to 3; blanks after an element name ("M      ", "Paridad ") are ignored, and -1 and
// 100 are refused.
TEST(WindowControls, TellsWhichTextsAWindowTakes) {
    const struct {
        const char* window;
        const char* element;
        int number;
        bool takes;
    } cases[] = {
        {"TSFREC", "F", 0, true},         {"TSFREC", "C", 9, true},
        {"TSFREC", "C", 10, false},       {"TSFREC", "L", 25, true},
        {"TSFREC", "L", 27, false},       {"TSFREC", "FR", 0, true},
        {"TSFREC", "M0", 3, true},        {"TSFREC", "M0", 4, false},
        {"TSFREC", "M1", 17, true},       {"TSFREC", "M1", 18, false},
        {"TSFREC", "M2", 1, true},        {"TSFREC", "M3", 1, true},
        {"TSFREC", "M3", 2, false},       {"TSFREC", "M4", 1, true},
        {"TSFREC", "M5", 1, true},        {"TSFREC", "M5", 2, false},
        {"TSFREC", "M", 6, true},         {"TSFREC", "M", 34, false},
        {"TSFREC", "M", 24, true},        {"TSFREC", "M", 33, true},
        {"TSFREC", "M      ", 2, true},   {"MENUCFG", "Paridad", 1, true},
        {"MENUCFG", "Paridad ", 5, true}, {"MENUCFG", "M", 1, false},
        {"MENUCFG", "L", 9, true},        {"MENUCFG", "L", 10, false},
        {"MENUCFG", "Origen", 2, true},   {"MENUAGC", "AGC", 0, true},
        {"MENUAGC", "L", 14, true},       {"MENUAGC", "C", 1, false},
        {"MENUAT", "AGC", 0, false},      {"MENUAT", "TUN_WIDE", 1, true},
        {"MENUCW", "PITCH", 0, false},    {"MENUVAR", "LINEAR", 1, true},
        {"MENUTRA", "L", 3, false},       {"PAISES", "FR", 0, false},
        {"PAISES", "L", 13, true},        {"PAISES", "M", 6, true},
        {"CIUDADES", "M", 10, true},      {"CIUDADES", "M", 11, false},
        {"CIUDADES", "C", 7, true},       {"INDICATIVOS", "C", 9, true},
        {"INDICATIVOS", "L", 18, true},   {"CONTACTOS", "FR", 0, true},
        {"CONTACTOS", "M", 13, false},    {"LISTCONT", "L", 22, true},
        {"LISTCONT", "L", 25, false},     {"CONTACTOS", "L", 16, true},
        {"INDICATIVOS", "L", 20, true},   {"INDICATIVOS", "L", 21, false},
        {"FICHEROS", "M", 6, true},       {"FICHEROS", "L", 0, false},
        {"LISTCONT", "M", 1, false},      {"About", "L", 4, true},
        {"About", "F", 0, false},         {"About", "C", 0, false},
        {"CODIGOQ", "M", 1, true},        {"CODIGOQ", "F", 0, false},
        {"CODIGOQ", "L", 0, false},       {"PAISES", "C", -1, false},
        {"TSFREC", "F", 100, false},
    };
    // The window, element and number go into the failure text so a wrong case can be found in the
    // table above.
    for (const auto& c : cases) {
        EXPECT_EQ(lang::takesText(window(c.window), c.element, c.number), c.takes)
            << c.window << " " << c.element << " " << c.number;
    }
}

// The kind depends on the window: "Paridad" is a List in MENUCFG but Unknown in TSFREC, and F is
// Unknown for About, which takes no caption.
TEST(WindowControls, ClassifiesTheElementsOfAWindow) {
    const struct {
        const char* window;
        const char* element;
        ElementKind kind;
    } cases[] = {
        {"TSFREC", "F", ElementKind::Caption},       {"TSFREC", "C", ElementKind::Command},
        {"TSFREC", "L", ElementKind::Label},         {"TSFREC", "FR", ElementKind::ModeFrame},
        {"TSFREC", "M2", ElementKind::Menu},         {"TSFREC", "M", ElementKind::Message},
        {"TSFREC", "Paridad", ElementKind::Unknown}, {"MENUCFG", "Paridad", ElementKind::List},
        {"MENUFM", "FM_WIDE ", ElementKind::List},   {"MENUFM", "SUB_TONE", ElementKind::Unknown},
        {"MENUFM", "M", ElementKind::Unknown},       {"About", "F", ElementKind::Unknown},
        {"CODIGOQ", "L", ElementKind::Unknown},      {"CONTACTOS", "FR", ElementKind::ModeFrame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lang::elementKind(window(c.window), c.element), c.kind)
            << c.window << " " << c.element;
    }
}

// Each window's message numbers must run 1, 2, … up to its last number, with no gap and nothing
// more.
TEST(WindowControls, MessageNumbersAreThoseTheWindowsRaise) {
    const std::map<std::string, int> lastMessage = {
        {"TSFREC", 33},   {"PAISES", 7},   {"REGIONES", 3},     {"PROVINCIAS", 4},
        {"CIUDADES", 10}, {"PREFIJOS", 5}, {"INDICATIVOS", 10}, {"CONTACTOS", 12},
        {"CODIGOQ", 1},   {"FICHEROS", 6}, {"MAPA", 2},
    };
    for (const WindowControls& w : lang::windowControls()) {
        auto at = lastMessage.find(std::string(w.name));
        // A window missing from the map must have no messages.
        int last = at == lastMessage.end() ? 0 : at->second;
        ASSERT_EQ(static_cast<int>(w.messages.size()), last) << w.name;
        for (int i = 0; i < last; ++i) EXPECT_EQ(w.messages[i], i + 1) << w.name;
    }
}

// List names must fit the 8-character element field of a key and differ from every reserved
// element name, so a list's rows never share an element with another kind of text.
TEST(WindowControls, ListBoxesAreNamedLikeNoOtherElementAndFitTheKey) {
    const std::set<std::string_view> reserved = {"F",  "C",  "L",  "FR", "M",
                                                 "M0", "M1", "M2", "M3", "M4"};
    int lists = 0;
    for (const WindowControls& w : lang::windowControls()) {
        for (const lang::WordList& list : w.lists) {
            ++lists;
            EXPECT_LE(list.name.size(), 8u) << list.name;
            EXPECT_FALSE(reserved.contains(list.name)) << list.name;
            EXPECT_GE(list.minItems, 1) << list.name;
            // The test allows word lists only in MENU pages and MAPA, and menus only in TSFREC.
            EXPECT_TRUE(w.name.starts_with("MENU") || w.name == "MAPA") << w.name;
        }
        if (w.name != "TSFREC") {
            EXPECT_TRUE(w.menus.empty()) << w.name;
        }
    }
    // Paridad and Origen of the configuration, the 24 word lists of the menu pages and the map's
    // band list.
    EXPECT_EQ(lists, 27);
}

}  // namespace
