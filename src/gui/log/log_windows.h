// The station log on screen: the call-sign window INDICATIVOS, the contact window CONTACTOS and
// the contact list LISTCONT over one station log, the moves between them, and the main window's
// call-sign search.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/geo/reference_window_base.h"
#include "log/station_log.h"

class QLineEdit;
class QRadioButton;

namespace log_gui {

class CallSignsWindow final : public geo_gui::ReferenceWindowBase {
    Q_OBJECT

  public:
    explicit CallSignsWindow(stationlog::CallSignsWindowLogic& logic);

  protected:
    void refreshMore() override;

  private:
    stationlog::CallSignsWindowLogic& logic_;
};

class ContactsWindow final : public geo_gui::ReferenceWindowBase {
    Q_OBJECT

  public:
    explicit ContactsWindow(stationlog::ContactsWindowLogic& logic);

  protected:
    void refreshMore() override;

  private:
    stationlog::ContactsWindowLogic& logic_;
    std::map<int, QRadioButton*> modes_;
};

class ContactListWindow final : public QWidget {
    Q_OBJECT

  public:
    // `contactos` and `indicativos` run the list's buttons Contactos and Indicativos.
    ContactListWindow(stationlog::ContactListLogic& logic, std::function<void()> contactos,
                      std::function<void()> indicativos);
    void open();
    void refresh();

  private:
    stationlog::ContactListLogic& logic_;
    bool loaded_ = false;
    std::vector<std::pair<QWidget*, const std::string*>> shown_;
};

// Everything the main window needs of the log. `station` gives the files, the language, the
// tuned frequency and mode, and the data directory whose TSFREC.INI may hold the home station.
class LogWindows {
  public:
    LogWindows(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators,
               stationlog::HomeStation home);
    ~LogWindows();

    // Buscar of the main window for `callSign` at the panel's frequency and mode.
    void buscar(const std::string& callSign, double khz, int mode);
    void showCallSigns();
    void showContacts(const std::string& callSign, double khz, int mode);
    void hideAll();
    // ADIF export and import of the log, with a file chooser over `parent` (or the file given,
    // for tests); the outcome as a message of the contact window.
    void exportAdif(QWidget* parent, const QString& file = {});
    void importAdif(QWidget* parent, const QString& file = {});

    stationlog::StationLog& log() { return *log_; }
    CallSignsWindow& callSignsWindow() { return *callSigns_; }
    ContactsWindow& contactsWindow() { return *contacts_; }
    ContactListWindow& listWindow() { return *list_; }

  private:
    void adifMessage(const std::string& number, std::vector<std::string> values);
    void setPanel(const std::string& callSign, double khz, int mode);
    void open(stationlog::LogWindow which);

    geo::ReferenceData& data_;
    lang::MessageSink& sink_;
    stationlog::LogSession session_;
    std::unique_ptr<stationlog::StationLog> log_;
    std::unique_ptr<CallSignsWindow> callSigns_;
    std::unique_ptr<ContactsWindow> contacts_;
    std::unique_ptr<ContactListWindow> list_;
};

// The home station that TSFREC.INI in `dataDir` names with the key HOME; the default one when
// there is none. `warning` receives the setting when it is there but not valid.
stationlog::HomeStation homeStation(const std::filesystem::path& dataDir, std::string& warning);

}  // namespace log_gui
