// The "Menus" panel of the main window as plain logic: the two boxes it shows, the menu-set
// operations behind its buttons "Activar", "Guardar", "Copiar", "Borrar" and "+", the
// initialisation of the menu file and the loading of set 1 at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lang/message_number.h"
#include "lang/window_names.h"
#include "menus/current_menu_set.h"
#include "menus/menu_activation.h"
#include "menus/menu_file.h"
#include "panel/command_sender.h"
#include "store/status.h"

namespace menus {

// Shows a numbered message of a window: the window name padded to 11 characters
// ("TSFREC     ") and the message's number (lang/messages.h). The caller looks the text up, puts
// `values` in the places "%1", "%2", ... of the text and shows it.
using MessageCallback = std::function<void(std::string window, lang::MessageNumber number,
                                           std::vector<std::string> values)>;
// The program-wide language code ("00" Spanish, "01" English) at the time of the call.
using LanguageSource = std::function<std::string()>;

// What start-up found in "Menus.DAT".
enum class MenuFileStart {
    Opened,              // the file was there with set 1 in use
    Created,             // missing: created with the factory set
    Replaced,            // there but without a whole record: made again with the factory set
    FactorySetRestored,  // set 1 was not in use: the factory set was written as record 1
};

class MenuSetPanel {
  public:
    static constexpr const char* kWindow = lang::window::TSFREC;
    // Its messages are the main window's (lang::messages::tsfrec): kNoSuchSet, kFactorySet,
    // kValueOutOfRange, kNotASetNumber, kNoFreeNumber.

    // What EnviarMenu did.
    enum class Sent {
        Sent,        // the 64 commands went out
        NotInUse,    // a free or deleted set: nothing sent
        OutOfRange,  // a value its item does not take: nothing sent, message 08 shown
    };

    // Everything passed by reference must outlive the panel. `sender` is the main window's
    // SendData; `showMessage` receives the numbered messages.
    MenuSetPanel(MenuFile& file, CurrentMenuSet& current, panel::CommandSender& sender,
                 MessageCallback showMessage, LanguageSource languageCode);

    // The box texts (Windows-1252). The operator may type in both.
    const std::string& menuActivo() const { return menuActivo_; }
    const std::string& menuNombre() const { return menuNombre_; }
    void setMenuActivo(std::string text) { menuActivo_ = std::move(text); }
    void setMenuNombre(std::string text) { menuNombre_ = std::move(text); }

    // Start-up: opens "Menus.DAT", making sure that it holds the factory set as set 1 (a
    // missing file, or one without a whole record, is made with it alone; a file whose set 1 is not
    // in use gets it written as record 1, the other sets kept), reads set 1 into the current set,
    // shows 1 and its name and sends it. A set of zero values is never sent.
    store::Result<MenuFileStart> Iniciar();

    // The Click handler of the main window's buttons Command(4) .. Command(8), dispatched by
    // index; Refused for any other index.
    store::Status CommandClick(int index);

    // Every operation reads the set number from `menuActivo` (its numeric value, rounded).
    // A Status that is not ok is a file failure, for the window to show; every refusal of the
    // operator's input is a numbered message to the callback, and then nothing changes (the
    // current set, the file and the boxes stay as they were).
    // Activar: make set n current and send it; kNoSuchSet when n holds no set in use (or is no set
    // number): the current set stays current.
    store::Status ActivarMenu();
    // Guardar: store the current set as set n under the name in menuNombre, in use (kFactorySet for
    // set 1, kNotASetNumber for no set number).
    store::Status GuardarMenu();
    // Copiar: copy stored set n to the first free number 2 .. 999 (kNotASetNumber for no set
    // number, kNoSuchSet when n holds no set in use, kNoFreeNumber when no number is free).
    store::Status CopiarMenu();
    // Borrar: mark set n deleted and go on as "+" from n (kFactorySet for set 1, kNotASetNumber for
    // no number).
    store::Status BorrarMenu();
    store::Status SiguienteMenu();  // make the next existing set after n current and send it

    // Recreates "Menus.DAT" with the factory set alone and makes it the current set; the boxes
    // and the current set number stay as they are, and nothing is sent.
    store::Status InicializarMenus();

    // Sends the current set, shown as set `number`, when it is in use and every value lies
    // within what its item takes (word lists: `setWordListLength`); a free or deleted set is
    // never sent, and a set with a value out of range is refused with kValueOutOfRange.
    Sent EnviarMenu(int number);

    // Where the lengths of the word lists come from; without it only negative values of word
    // lists are out of range.
    void setWordListLength(WordListLength lengths) { wordListLength_ = std::move(lengths); }

  private:
    std::int64_t setNumber() const;
    static bool isSetNumber(std::int64_t number);
    // The set number in the box; nullopt, with message `refusal` shown, when it is none.
    std::optional<int> typedSetNumber(lang::MessageNumber refusal);
    // Stored set `number` when it is in use; nullopt, with message 05 shown, when the record is
    // free or deleted; the error of a failing file.
    store::Result<std::optional<MenuSet>> setInUse(int number);
    void show(int number);
    store::Status showNextAfter(std::int64_t number);
    void message(lang::MessageNumber number);

    MenuFile& file_;
    CurrentMenuSet& current_;
    panel::CommandSender& sender_;
    MessageCallback showMessage_;
    LanguageSource languageCode_;
    WordListLength wordListLength_;
    std::string menuActivo_;
    std::string menuNombre_;
};

}  // namespace menus
