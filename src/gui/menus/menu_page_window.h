// A menu page on screen: one class for all 18 pages. It builds the rows of its page from the
// table of pages (description, list or bar with its number, default label; headings and
// explanations), forwards the operator's picks and moves to the page's logic and shows its state.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "menus/menu_page.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace menus_gui {

class MenuPageWindow final : public QWidget {
    Q_OBJECT

  public:
    // `page` must outlive the window.
    explicit MenuPageWindow(menus::MenuPage& page, QWidget* parent = nullptr);

    // Shows the page's state: captions, entries, bars, the top line.
    void refresh();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Row {
        QComboBox* list = nullptr;
        QScrollBar* bar = nullptr;
        QLabel* value = nullptr;  // the bar's number
    };

    QLabel* makeText(int labelIndex, const std::string& design, bool heading);

    menus::MenuPage& page_;
    std::map<std::string, Row> rows_;  // by control name
    std::map<int, QLabel*> labels_;    // Label(n)
    QLabel* menuActivo_ = nullptr;
    QLabel* menuNombre_ = nullptr;
    QLabel* lineStatus_ = nullptr;
    QPushButton* exit_ = nullptr;
    bool closingFromExit_ = false;
};

}  // namespace menus_gui
