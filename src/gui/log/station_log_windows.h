// The station log's three windows: the call-sign window INDICATIVOS and the contact window
// CONTACTOS, each over the shared data-window base, and the contact list LISTCONT.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/geo/reference_window_base.h"
#include "log/station_log.h"

class QRadioButton;

namespace log_gui {

class CallSignsWindow final : public geo_gui::ReferenceWindowBase {
    Q_OBJECT

  public:
    explicit CallSignsWindow(stationlog::CallSignsWindowLogic& logic);
    // Command(10), "Mapa": the map with the station shown.
    std::function<void()> onMapa;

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
    // Command(3), "Mapa": the map with the list's station.
    std::function<void()> onMapa;

  private:
    stationlog::ContactListLogic& logic_;
    bool loaded_ = false;
    std::vector<std::pair<QWidget*, const std::string*>> shown_;
};

}  // namespace log_gui
