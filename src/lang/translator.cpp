// The one translation walk behind every window's captions.
#include "lang/translator.h"

namespace lang {

// Records reach the lambda from walkWindow under the key's padded window name. Each is filtered by
// takesText and then placed by its element's kind, so anything the window has no control or index
// for never reaches the switch.
store::Result<WindowTexts> traducir(LanguageTable& table, std::string_view language,
                                    const WindowControls& window) {
    WindowTexts texts;
    store::Status walked =
        table.walkWindow(language, keyWindowName(window.name),
                         [&](std::string_view element, int number, const std::string& text) {
                             if (!takesText(window, element, number)) return;
                             switch (elementKind(window, element)) {
                                 case ElementKind::Caption:
                                     texts.caption = text;
                                     break;
                                 case ElementKind::Command:
                                     // The map assignment means a second record with the same
                                     // element and number replaces the first, so the last one
                                     // walked wins.
                                     texts.commands[number] = text;
                                     break;
                                 case ElementKind::Label:
                                     texts.labels[number] = text;
                                     break;
                                 case ElementKind::ModeFrame:
                                     texts.modeFrame = text;
                                     break;
                                 case ElementKind::Menu:
                                     texts.menus[std::string(element)][number] = text;
                                     break;
                                 case ElementKind::List:
                                     // List items are appended in the order the walk delivers
                                     // them; their numbers are not kept.
                                     texts.lists[std::string(element)].push_back(text);
                                     break;
                                 // A listed message passes takesText but stores nothing here.
                                 case ElementKind::Message:
                                 case ElementKind::Unknown:
                                     break;
                             }
                         });
    // On a failed walk the texts gathered so far are dropped and only the error is returned.
    if (!walked) return walked.error();
    return texts;
}

}  // namespace lang
