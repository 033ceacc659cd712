// The station log as the main window reaches it: the call-sign window, the contact window and
// the contact list, the moves between them, and the main window's call-sign search Buscar.
#pragma once

#include <string>

#include "log/call_signs_window_logic.h"
#include "log/contact_list_logic.h"
#include "log/contacts_window_logic.h"
#include "log/log_session.h"

namespace geo {
class CitiesWindowLogic;
}

namespace stationlog {

// The window a procedure leaves in front.
enum class LogWindow { None, CallSigns, Contacts, List, Cities };

class StationLog {
  public:
    // Everything passed by reference must outlive the log.
    StationLog(geo::ReferenceData& data, lang::MessageSink& sink,
               const text::Separators& separators, LogSession& session);
    StationLog(const StationLog&) = delete;
    StationLog& operator=(const StationLog&) = delete;

    // Buscar: the date and time now (as the log keeps them) become the contact date and time;
    // the call sign in session.codigoIndicativo, in capitals, needs a known prefix: the longest
    // leading part of it that the prefix file holds, as the call-sign window resolves it (of the
    // portable part of a portable call sign, whose home call is then the station searched);
    // message 02 of the main window otherwise, and no window opens. Then, by its number of
    // contacts: none, the call-sign window prepared for a new station; one, the contact window
    // on it; more, the contact list.
    LogWindow Buscar();

    // The list's buttons: Contactos (a new contact with the list's station) and Indicativos
    // (the call sign read in the call-sign window).
    LogWindow listIrContactos();
    LogWindow listIrIndicativos();
    // The call-sign window's Contactos: a new contact with the station it shows.
    LogWindow callSignsIrContactos();
    // The call-sign window's "Alta" beside the city list: the city window `ciudades` prepared
    // with the station's codes and typed city name, its position empty; its Salir comes back to
    // the call-sign window (ciudadesSalir).
    LogWindow callSignsAltaCiudad(geo::CitiesWindowLogic& ciudades);
    // The city window opened from the call-sign window was left: the call-sign window takes the
    // city it names, its list holds it and, when the city is on file, its locator and distances
    // are shown.
    LogWindow ciudadesSalir(const geo::CitiesWindowLogic& ciudades);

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
