// One menu page as plain logic: whichever of the 18 pages its table row names. It holds what
// the page shows (captions, list entries, bar values, the current set's number and name), keeps
// the current set in step with its controls and sends every change at once with the page form
// of "EX" through its own serial line. A lost line ends nothing: the page says so, keeps the
// changes made meanwhile and sends them, in order, once tick() finds the line back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language_table.h"
#include "lang/message_sink.h"
#include "link/serial_line.h"
#include "link/serial_port.h"
#include "menus/current_menu_set.h"
#include "menus/menu_items.h"
#include "menus/menu_pages.h"
#include "store/status.h"

namespace menus {

// What a page needs of the program around it.
class MenuPageHost {
  public:
    virtual ~MenuPageHost() = default;
    // The page gave the line back (its "EXIT" or its window closed): the main window takes it
    // again, with polling on.
    virtual void pageClosed() = 0;
    // The page's port could not be opened: after the message the program ends at once.
    virtual void endProgram() = 0;
};

// What a page reads from the station while it runs.
struct MenuPageContext {
    CurrentMenuSet& current;
    std::function<lang::LanguageTable&()> languages;
    std::function<std::string()> languageCode;
    std::function<int()> portNumber;
    std::function<std::string()> portSettings;  // the settings text built at start-up
    lang::MessageSink& messages;
    // The main window's texts for the line lost and the line back, in the operator's language.
    std::function<std::string()> lineLostText;
    std::function<std::string()> lineBackText;
};

class MenuPage {
  public:
    // One control of the page and what it shows.
    struct Control {
        const MenuItem* item;
        std::vector<std::string> choices;  // lists: their texts (Windows-1252); bars: empty
        int position = -1;                 // lists: the entry shown, -1 for none
        int barValue = 0;                  // bars: the bar's number
        std::string valueText;             // bars: the label beside the bar
        bool isBar() const { return item->kind == ChoiceKind::ScrollBar; }
    };

    // Everything passed by reference must outlive the page; `port` is the page's own.
    MenuPage(const MenuPageSpec& spec, MenuPageContext context, catlink::SerialPort& port,
             MenuPageHost& host);

    const MenuPageSpec& spec() const { return spec_; }
    bool loaded() const { return loaded_; }

    // Loading: the fixed lists from the item table, then Traducir (caption, labels, "EXIT" and
    // the word lists in the operator's language). A failure of the language table is returned;
    // the page then stays unloaded.
    store::Status load();
    // Steps 5 and 6 of the opening: the set's number and name on the top line, then each item
    // in the page's load order shown at the set's value; a control whose shown value changes
    // stores it and sends its item, as the operator's change would. A value the control cannot
    // show (past a word list's texts, beyond a bar) leaves the list blank or the bar where it
    // was, with the stored number beside it, and sends nothing.
    void open();
    // The operator picked entry `position` of the list `control`, or moved the bar `control` to
    // `value`: the current set takes the value and its page form is sent. Unknown controls and
    // positions outside the list or bar are ignored.
    void listClick(std::string_view control, int position);
    void barChange(std::string_view control, int value);
    // "EXIT": the page's port is closed and the line goes back to the main window; the page
    // keeps what it shows, and the changes a lost line kept wait for its next opening.
    void Salir();
    // About once a second: a lost line is tried again; when it is back the changes kept
    // meanwhile go out. A device found gone loses the line. True when lineStatus() changed.
    bool tick();
    // What the page says of its line: lost, back, or nothing.
    const std::string& lineStatus() const { return lineStatus_; }
    bool lineLost() const { return line_.lost(); }
    // The operator closed the page's window: as "EXIT", and the page is unloaded, so that the
    // next opening loads it afresh.
    void closeWindow();

    // What the page shows.
    const std::vector<Control>& controls() const { return controls_; }
    const Control* control(std::string_view name) const;
    const std::string& caption() const { return caption_; }
    // Label(n) as translated; the design caption where the language table gives none.
    std::string label(int index) const;
    const std::string& exitCaption() const { return exit_; }
    const std::string& menuActivo() const { return menuActivo_; }
    const std::string& menuNombre() const { return menuNombre_; }

    // The page's own line.
    void SendData(const std::string& command);
    bool OpenRS232();

  private:
    Control* find(std::string_view name);
    void unload();
    void Traducir();
    void change(Control& control, int value);
    // A command the lost line could not take, in place of an earlier one for the same item.
    void keep(const std::string& command);
    // The commands kept, in order, while the line takes them.
    void sendWaiting();
    void sayLost();

    const MenuPageSpec& spec_;
    MenuPageContext context_;
    catlink::SerialLine line_;
    MenuPageHost& host_;
    std::vector<std::string> waiting_;
    std::string lineStatus_;

    bool loaded_ = false;
    bool ended_ = false;             // the port could not be opened: the program is ending
    std::vector<Control> controls_;  // in the page's order, top to bottom
    std::string caption_;
    std::vector<std::optional<std::string>> labels_;  // translated Label(n)
    std::string exit_ = "EXIT";
    std::string menuActivo_;
    std::string menuNombre_;
};

}  // namespace menus
