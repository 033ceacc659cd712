// The table of the windows that take texts from the language table.
#include "lang/window_controls.h"

#include <algorithm>
#include <array>

#include "text/fixed_field.h"

namespace lang {

namespace {

constexpr std::size_t kWindowNameWidth = 11;

constexpr std::array<MenuArray, 6> kMainMenus = {{
    {"M0", "TS_MENU", {0, 3}},
    {"M1", "Mantenimiento_Menus", {0, 17}},
    {"M2", "InitMenu", {0, 1}},
    {"M3", "MantenimientoMenu", {0, 1}},
    {"M4", "AyudaMenu", {0, 1}},
    {"M5", "ADIF", {0, 1}},
}};

// The parity list: position 0 selects the letter "n", position 1 the letter "s". The words
// "Origen" say where a port number's device comes from: the environment, TSFREC.INI, the
// platform's numbering.
constexpr std::array<WordList, 2> kConfigurationLists = {{{"Paridad", 2}, {"Origen", 3}}};

// List boxes of the menu pages whose items are words; the fewest items are factory value + 1.
constexpr std::array<WordList, 4> kAgcLists = {
    {{"AF_AGC", 2}, {"AGC", 1}, {"AGC_LV", 2}, {"MIC_AGC", 2}}};
constexpr std::array<WordList, 3> kTunerLists = {{{"AUTO_RET", 2}, {"RX_AT", 1}, {"TUN_WIDE", 1}}};
constexpr std::array<WordList, 3> kDigitalLists = {
    {{"LIN_EN_T", 5}, {"SP_BEAT", 3}, {"SP_NOTCH", 3}}};
constexpr std::array<WordList, 2> kScanLists = {{{"CAR_SCAN", 1}, {"GRP_SCAN", 1}}};
constexpr std::array<WordList, 3> kFmLists = {{{"FM_MIC", 1}, {"FM_WIDE", 2}, {"S_TON_TY", 2}}};
constexpr std::array<WordList, 1> kFskLists = {{{"MARK_POL", 1}}};
constexpr std::array<WordList, 3> kBeepLists = {{{"BEEP_SW", 2}, {"BP_MODE", 2}, {"WARM_BP", 2}}};
constexpr std::array<WordList, 1> kTransferLists = {{{"DIRECT", 1}}};
constexpr std::array<WordList, 1> kTxLists = {{{"TX_EQ", 1}}};
constexpr std::array<WordList, 2> kMiscLists = {{{"CH_SHIFT", 1}, {"LINEAR", 2}}};
constexpr std::array<WordList, 1> kDisplayLists = {{{"DIMMER", 2}}};

constexpr std::array<int, 33> kMainMessages = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                               23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr std::array<int, 7> kCountryMessages = {1, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 3> kRegionMessages = {1, 2, 3};
constexpr std::array<int, 4> kProvinceMessages = {1, 2, 3, 4};
constexpr std::array<int, 10> kCityMessages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array<int, 5> kPrefixMessages = {1, 2, 3, 4, 5};
constexpr std::array<int, 10> kCallSignMessages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array<int, 12> kContactMessages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr std::array<int, 1> kQCodeMessages = {1};
constexpr std::array<int, 2> kMapMessages = {1, 2};
// The map's band list: its first item is "every band"; the window adds the log's bands.
constexpr std::array<WordList, 1> kMapLists = {{{"Bandas", 1}}};
// The messages about the data files that every data window shares.
constexpr std::array<int, 6> kFileMessages = {1, 2, 3, 4, 5, 6};

// A menu page: caption, the one button "EXIT" and its labels 0 to `lastLabel`.
constexpr WindowControls menuPage(std::string_view name, int lastLabel,
                                  std::span<const WordList> lists = {}) {
    return {.name = name,
            .translated = true,
            .caption = true,
            .commands = {0, 0},
            .labels = {0, lastLabel},
            .lists = lists};
}

// A data window: caption, buttons 0 to `lastCommand`, labels 0 to `lastLabel`, its messages.
constexpr WindowControls dataWindow(std::string_view name, int lastCommand, int lastLabel,
                                    std::span<const int> messages, bool modeFrame = false) {
    return {.name = name,
            .translated = true,
            .caption = true,
            .commands = {0, lastCommand},
            .labels = {0, lastLabel},
            .modeFrame = modeFrame,
            .messages = messages};
}

constexpr std::array<WindowControls, 32> kWindows = {{
    {.name = "TSFREC",
     .translated = true,
     .caption = true,
     .commands = {0, 9},
     .labels = {0, 26},
     .modeFrame = true,
     .menus = kMainMenus,
     .messages = kMainMessages},
    {.name = "MENUCFG",
     .translated = true,
     .caption = true,
     .commands = {0, 1},
     .labels = {0, 9},
     .lists = kConfigurationLists},
    // The 18 menu pages, in the order of the main window's menu Mantenimiento_Menus(0..17).
    menuPage("MENUAT", 5, kTunerLists),
    menuPage("MENUAGC", 14, kAgcLists),
    menuPage("MENUPIT", 7, kBeepLists),
    menuPage("MENUCW", 2),
    menuPage("MENUFM", 8, kFmLists),
    menuPage("MENUFSK", 4, kFskLists),
    menuPage("MENUTX", 5, kTxLists),
    menuPage("MENUTRA", 2, kTransferLists),
    menuPage("MENUVIS", 4, kDisplayLists),
    menuPage("MENUPRO", 2),
    menuPage("MENUINC", 7),
    menuPage("MENUPAQ", 7),
    menuPage("MENUMED", 2),
    menuPage("MENUEXP", 6, kScanLists),
    menuPage("MENUDIG", 6, kDigitalLists),
    menuPage("MENUDRU", 2),
    menuPage("MENUPAN", 2),
    menuPage("MENUVAR", 6, kMiscLists),
    dataWindow("PAISES", 6, 13, kCountryMessages),
    dataWindow("REGIONES", 6, 2, kRegionMessages),
    dataWindow("PROVINCIAS", 6, 3, kProvinceMessages),
    dataWindow("CIUDADES", 7, 5, kCityMessages),
    dataWindow("PREFIJOS", 6, 4, kPrefixMessages),
    dataWindow("INDICATIVOS", 10, 20, kCallSignMessages),
    // Label 16 of CONTACTOS and 22 of LISTCONT: the time's caption when the log keeps local time;
    // label 17 of CONTACTOS: "(banda)"; labels 19-20 of INDICATIVOS and 23-24 of LISTCONT: the
    // beam headings.
    dataWindow("CONTACTOS", 7, 17, kContactMessages, true),
    dataWindow("LISTCONT", 3, 24, {}),
    // Labels 5 and 6 caption the map's legend (grey points, hollow points).
    {.name = "MAPA",
     .translated = true,
     .caption = true,
     .commands = {0, 3},
     .labels = {0, 7},
     .lists = kMapLists,
     .messages = kMapMessages},
    {.name = "About", .translated = true, .labels = {0, 4}},
    // Not translated: the Q-code window keeps its captions and only shows its message.
    {.name = "CODIGOQ", .messages = kQCodeMessages},
    // Not a window: the messages every data window shows about its file, under its own title.
    {.name = "FICHEROS", .messages = kFileMessages},
}};

}  // namespace

std::span<const WindowControls> windowControls() {
    return kWindows;
}

const WindowControls* findWindowControls(std::string_view name) {
    name = text::trimRight(name);
    auto at = std::find_if(kWindows.begin(), kWindows.end(),
                           [name](const WindowControls& w) { return w.name == name; });
    return at == kWindows.end() ? nullptr : &*at;
}

std::string keyWindowName(std::string_view name) {
    return text::fixedWidth(name, kWindowNameWidth);
}

ElementKind elementKind(const WindowControls& window, std::string_view element) {
    element = text::trimRight(element);
    if (element == kMessageElement) {
        return window.messages.empty() ? ElementKind::Unknown : ElementKind::Message;
    }
    if (element == kCaptionElement) {
        return window.caption ? ElementKind::Caption : ElementKind::Unknown;
    }
    if (element == kCommandElement) {
        return window.commands.empty() ? ElementKind::Unknown : ElementKind::Command;
    }
    if (element == kLabelElement) {
        return window.labels.empty() ? ElementKind::Unknown : ElementKind::Label;
    }
    if (element == kModeFrameElement) {
        return window.modeFrame ? ElementKind::ModeFrame : ElementKind::Unknown;
    }
    for (const MenuArray& menu : window.menus) {
        if (menu.element == element) return ElementKind::Menu;
    }
    for (const WordList& list : window.lists) {
        if (list.name == element) return ElementKind::List;
    }
    return ElementKind::Unknown;
}

bool takesText(const WindowControls& window, std::string_view element, int number) {
    if (number < 0 || number > 99) return false;
    element = text::trimRight(element);
    switch (elementKind(window, element)) {
        case ElementKind::Caption:
        case ElementKind::ModeFrame:
        case ElementKind::List:
            return true;
        case ElementKind::Command:
            return window.commands.contains(number);
        case ElementKind::Label:
            return window.labels.contains(number);
        case ElementKind::Menu:
            for (const MenuArray& menu : window.menus) {
                if (menu.element == element) return menu.items.contains(number);
            }
            return false;
        case ElementKind::Message:
            return std::find(window.messages.begin(), window.messages.end(), number) !=
                   window.messages.end();
        case ElementKind::Unknown:
            return false;
    }
    return false;
}

}  // namespace lang
