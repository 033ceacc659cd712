// Small pieces the station's windows are built from: a filled cell of a meter or indicator, the
// S-meter scale spread over the cells, and the conversion of the stored Windows-1252 texts.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <string>

#include "panel/rgb.h"

namespace app {

// Stored texts are Windows-1252; the widgets take and give UTF-8 through QString.
QString fromCp1252(const std::string& bytes);
std::string toCp1252(const QString& text);
QColor toQColor(panel::Rgb rgb);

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

}  // namespace app
