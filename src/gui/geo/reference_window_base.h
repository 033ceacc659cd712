// What the five reference windows share on screen: the row of buttons along the top, rows of
// labels, code and text boxes, name labels and selection lists below, each bound to a box of
// the window's logic, and the translation of the captions when the window first opens.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geo/reference_window.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace geo_gui {

class ReferenceWindowBase : public QWidget {
    Q_OBJECT

  public:
    ~ReferenceWindowBase() override;

    // Shows the window; the first time its Load runs (lists and translation).
    void open();
    // Runs the Load (lists and translation) unless it ran already.
    void loadOnce();
    geo::ReferenceWindow& baseLogic() { return *logic_; }
    // Shows the logic's state again (after a change made from outside the window).
    void refresh();

  protected:
    // `logic` is owned by the window. `captions` are the design captions of Command(0) ..
    // Command(n), placed along the top as Command(1) .. Command(n), then Command(0).
    ReferenceWindowBase(std::unique_ptr<geo::ReferenceWindow> logic, const char* objectName,
                        const char* caption, const std::vector<const char*>& captions);
    // The same with a logic that the caller owns and keeps alive longer than the window.
    ReferenceWindowBase(geo::ReferenceWindow& logic, const char* objectName, const char* caption,
                        const std::vector<const char*>& captions);

    // The grid of rows under the buttons: column 0 labels, 1 boxes, 2 name labels or second
    // boxes, 3 selection lists.
    QGridLayout* rows() { return rows_; }
    QLabel* label(int index, const char* caption);
    // A box bound to `value`: what the operator types goes to it, a refresh shows it.
    QLineEdit* box(const char* name, std::string& value, int maxLength, int widthChars);
    // A name label (bold blue on grey) showing `value`.
    QLabel* nameLabel(const char* name, const std::string& value);
    // A drop-down list showing `list`; a choice of the operator runs `choose`.
    QComboBox* selection(const char* name, const geo::SelectionList& list,
                         std::function<void(int)> choose);
    QPushButton* button(int index, const char* caption);
    // One place row of the grid: label, code box, name label and selection list.
    void placeRow(int row, int labelIndex, const char* caption, const char* codeBox,
                  std::string& code, const char* nameLabelName, const std::string& name,
                  const char* listName, const geo::SelectionList& list,
                  std::function<void(int)> choose);

    // Runs an action of the operator on the logic, then shows the new state.
    void act(const std::function<void()>& action);
    void closeEvent(QCloseEvent* event) override;
    // Called after every refresh: what a window shows beyond its boxes, labels and lists.
    virtual void refreshMore() {}

  private:
    void build(const char* objectName, const char* caption,
               const std::vector<const char*>& captions);
    void applyTexts();

    std::unique_ptr<geo::ReferenceWindow> owned_;
    geo::ReferenceWindow* logic_;
    QGridLayout* rows_ = nullptr;
    bool loaded_ = false;
    std::vector<std::pair<QLineEdit*, std::string*>> boxes_;
    std::vector<std::pair<QLabel*, const std::string*>> names_;
    std::vector<std::pair<QComboBox*, const geo::SelectionList*>> lists_;
};

}  // namespace geo_gui
