// The windows whose captions, list items and messages come from the language table: for each,
// which elements of the table it takes and for which members of its control arrays.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lang {

// Elements of a text key with a fixed meaning; any other element names a list box.
inline constexpr std::string_view kCaptionElement = "F";     // the window's caption
inline constexpr std::string_view kCommandElement = "C";     // caption of Command(n)
inline constexpr std::string_view kLabelElement = "L";       // caption of Label(n)
inline constexpr std::string_view kModeFrameElement = "FR";  // caption of the frame Modos
inline constexpr std::string_view kMessageElement = "M";     // message n

// Indexes first to last of a control array; empty when last < first.
struct IndexRange {
    int first = 0;
    int last = -1;

    constexpr bool empty() const { return last < first; }
    constexpr int size() const { return empty() ? 0 : last - first + 1; }
    constexpr bool contains(int index) const { return index >= first && index <= last; }
};

// A menu array of the main window: its element ("M0" to "M4"), the control array whose item
// captions it supplies, and the indexes of the array.
struct MenuArray {
    std::string_view element;
    std::string_view control;
    IndexRange items;
};

// A list box whose items are texts of the table (element = the list box's name). It needs at
// least `minItems` items so that every value the window must show has its item: the factory
// value of a menu item, both parity letters of the configuration.
struct WordList {
    std::string_view name;
    int minItems = 0;
};

// What one window takes from the language table.
struct WindowControls {
    std::string_view name;     // as written in the key, without its padding: "TSFREC", "About"
    bool translated = false;   // its captions are replaced when it loads; false: messages only
    bool caption = false;      // "F"
    IndexRange commands = {};  // "C", members of Command(n)
    IndexRange labels = {};    // "L", members of Label(n)
    bool modeFrame = false;    // "FR"
    std::span<const MenuArray> menus = {};
    std::span<const WordList> lists = {};
    std::span<const int> messages = {};  // numbers of its "M" texts
};

// What a record's element means for a window.
enum class ElementKind { Caption, Command, Label, ModeFrame, Menu, List, Message, Unknown };

// Every window that takes texts, the translated ones in the order of the main window's menus and
// then the windows with messages only.
std::span<const WindowControls> windowControls();

// The window of that name, with or without its padding blanks; nullptr when there is none.
const WindowControls* findWindowControls(std::string_view name);

// The window name as written in a text key: padded with blanks to 11 characters.
std::string keyWindowName(std::string_view name);

// What `element` (with or without padding blanks) is on `window`: Unknown when the window does
// not take it.
ElementKind elementKind(const WindowControls& window, std::string_view element);

// Whether the window takes the text of `element` and `number`: the caption, frame and list items
// whatever the number (list items are ordered by it), array members and messages only for
// numbers the window has.
bool takesText(const WindowControls& window, std::string_view element, int number);

}  // namespace lang
