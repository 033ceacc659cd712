// The station log as the main window reaches it: the call-sign window, the contact window and
// the contact list, the moves between them, and the main window's call-sign search Buscar.
#pragma once

#include <string>

#include "log/call_signs_window_logic.h"
#include "log/contact_list_logic.h"
#include "log/contacts_window_logic.h"
#include "log/log_session.h"
#include "panel/local_time.h"

namespace stationlog {

// The window a procedure leaves in front.
enum class LogWindow { None, CallSigns, Contacts, List };

class StationLog {
  public:
    // Everything passed by reference must outlive the log.
    StationLog(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators,
               LogSession& session);
    StationLog(const StationLog&) = delete;
    StationLog& operator=(const StationLog&) = delete;

    // Buscar: `now` fixes the contact date (session.hoy) and time; the call sign in
    // session.codigoIndicativo needs a known prefix of 4, 3 or 2 characters (message 02 of
    // the main window otherwise, and no window opens). Then, by its number of contacts: none,
    // the call-sign window prepared for a new station; one, the contact window on it; more,
    // the contact list.
    LogWindow Buscar(const panel::LocalTime& now);

    // The list's buttons: Contactos (a new contact, today's date) and Indicativos (the call
    // sign read in the call-sign window).
    LogWindow listIrContactos();
    LogWindow listIrIndicativos();
    // The call-sign window's Contactos: a new contact for the main window's call sign.
    LogWindow callSignsIrContactos();

    // Where the last cross-window move (a button of a log window) asked to go; reset by
    // takeRequest().
    LogWindow takeRequest() {
        LogWindow w = request_;
        request_ = LogWindow::None;
        return w;
    }

    LogSession& session() { return session_; }
    CallSignsWindowLogic callSigns;
    ContactsWindowLogic contacts;
    ContactListLogic list;

  private:
    geo::ReferenceData& data_;
    lang::MessageSink& sink_;
    LogSession& session_;
    LogWindow request_ = LogWindow::None;
};

}  // namespace stationlog
