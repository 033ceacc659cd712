// The translation walk shared by every window: the texts of one window in one language, from
// its first record to its last, each put on the control its element and number name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language_table.h"
#include "lang/window_controls.h"

namespace lang {

// What a window's translation fills: its caption, the captions of its Command and Label arrays,
// of the frame Modos and of the main window's menu arrays, and the items of its word lists.
// Texts are Windows-1252 bytes, as stored.
struct WindowTexts {
    std::string caption;  // empty: keep the design caption
    std::map<int, std::string> commands;
    std::map<int, std::string> labels;
    std::string modeFrame;
    std::map<std::string, std::map<int, std::string>, std::less<>> menus;  // "M0" -> index -> text
    std::map<std::string, std::vector<std::string>, std::less<>> lists;    // list name -> items
};

// Walks the texts of `window` in `language` and returns what they put on the window. Records
// the window does not take (messages, elements it has no control for, indexes beyond its
// arrays) are passed over; a window without texts in that language gets nothing.
store::Result<WindowTexts> traducir(LanguageTable& table, std::string_view language,
                                    const WindowControls& window);

}  // namespace lang
