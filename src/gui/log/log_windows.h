// The station log on screen: its three windows (station_log_windows.h) over one station log,
// the moves between them, the map, the ADIF export and import, and the main window's call-sign
// search.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gui/log/station_log_windows.h"
#include "log/contact_log.h"
#include "log/station_log.h"

namespace geo_gui {
class CitiesWindow;
}
namespace map {
class MapWindowLogic;
}
namespace map_gui {
class MapWindow;
}

namespace log_gui {

// Everything the main window needs of the log. `data` gives the files and the language,
// `settings` the home station and the time the log keeps, `panel` the front panel's tuning now,
// `cities` the city window (made on first use), which the call-sign window opens to add a city.
class LogWindows {
  public:
    LogWindows(geo::ReferenceData& data, lang::MessageSink& sink,
               const text::Separators& separators, const app::Settings& settings,
               std::function<stationlog::PanelTuning()> panel,
               std::function<geo_gui::CitiesWindow*()> cities);
    ~LogWindows();

    // Buscar of the main window for `callSign`.
    void buscar(const std::string& callSign);
    void showCallSigns();
    // The contact window (menu Mantenimiento), for the main window's call sign.
    void showContacts(const std::string& callSign);
    // The map window (menu Mantenimiento, without a station; the call-sign window and the list
    // with theirs).
    void showMap();
    map_gui::MapWindow& mapWindow();
    void hideAll();
    // ADIF export and import of the log, with a file chooser over `parent` (or the file given,
    // for tests); the outcome as a message of the contact window.
    void exportAdif(QWidget* parent, const QString& file = {});
    void importAdif(QWidget* parent, const QString& file = {});

    // The open log windows shown again from the files. After contact `added` of station
    // `homeCall` came in from outside, the list of that station turns to its last page, and
    // the contact window shows it when it shows that station and nothing was typed in it.
    void refreshShown(const std::string& homeCall = {}, std::int32_t added = 0);

    stationlog::StationLog& log() { return *log_; }
    CallSignsWindow& callSignsWindow() { return *callSigns_; }
    ContactsWindow& contactsWindow() { return *contacts_; }
    ContactListWindow& listWindow() { return *list_; }

  private:
    // The ADIF file `file` (Windows-1252) could not be read or written (`whyUtf8`).
    void adifFailure(const std::string& file, const std::string& whyUtf8);
    // The log's files as one, for the ADIF export and import; nullptr when they are not open.
    stationlog::ContactLog* contactLog();
    void open(stationlog::LogWindow which);
    void altaCiudad();

    geo::ReferenceData& data_;
    lang::MessageSink& sink_;
    stationlog::LogSession session_;
    std::unique_ptr<stationlog::StationLog> log_;
    std::unique_ptr<CallSignsWindow> callSigns_;
    std::unique_ptr<ContactsWindow> contacts_;
    std::unique_ptr<ContactListWindow> list_;
    std::function<geo_gui::CitiesWindow*()> cities_;
    std::unique_ptr<stationlog::ContactLog> contactLog_;
    text::Separators separators_;
    std::unique_ptr<map::MapWindowLogic> mapLogic_;
    std::unique_ptr<map_gui::MapWindow> map_;
};

}  // namespace log_gui
