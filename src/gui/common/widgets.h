// Small pieces every window of the station is built from: the conversion of the stored
// Windows-1252 texts, the names of controls that belong to an array, caption labels and framed
// values, a list box filled from the logic's texts, the call-sign box's validator, a filled cell
// of a meter or indicator, and the S-meter scale spread over the cells.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <string>
#include <vector>

#include "lang/translator.h"
#include "panel/rgb.h"

class QComboBox;
class QPushButton;

namespace common_gui {

// Stored texts are Windows-1252; the widgets take and give UTF-8 through QString.
QString fromCp1252(const std::string& bytes);
std::string toCp1252(const QString& text);
QColor toQColor(panel::Rgb rgb);

// The object name of element `index` of a control array: "Label(3)", "Command(0)".
QString arrayName(const char* array, int index);
// A caption Label(index) showing `caption` (a design caption, Latin-1) until it is translated.
QLabel* captionLabel(int index, const char* caption);
// A button Command(index) showing `caption` (Latin-1) until it is translated; Enter in a box of
// its window does not press it.
QPushButton* commandButton(int index, const char* caption);
// A read-only value in a sunken frame, named `name`, at least `minimumWidth` pixels wide.
QLabel* framedValue(const QString& name, int minimumWidth);
// Shows `items` (Windows-1252) in `box`, refilled only when they differ from what it holds,
// with entry `position` chosen (-1: none), without signalling the operator's choice.
void showItems(QComboBox* box, const std::vector<std::string>& items, int position);
// The window's translated texts: its title, and the text of each Command(n) and Label(n) the
// language table gives.
void applyWindowTexts(QWidget& window, const lang::WindowTexts& texts);

// A call-sign box: what is typed turns into capitals as it is typed, and only letters, digits
// and "/" are taken.
class CallSignValidator final : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// One filled rectangle: a cell of the S-meter, power bar or passband picture, or the indicator
// of a DSP function. Its colour is readable as the property "colour".
class ColourCell final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour)

  public:
    explicit ColourCell(QColor colour, QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(QColor colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

// The S-meter scale: a label whose characters are spread evenly over its whole width, so that
// the scale text lines up with the 30 cells under it whatever the font.
class ScaleLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace common_gui
