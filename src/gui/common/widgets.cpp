// The cells, the scale label and the text conversion of the windows.
#include "gui/common/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include "text/cp1252.h"

namespace common_gui {

QString fromCp1252(const std::string& bytes) {
    // The bytes are converted to UTF-8 first, then read into a QString.
    return QString::fromStdString(text::cp1252::toUtf8(bytes));
}

QString arrayName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

QLabel* captionLabel(int index, const char* caption) {
    // Created without a parent; it is owned by whichever widget's layout it is added to.
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setObjectName(arrayName("Label", index));
    return label;
}

QPushButton* commandButton(int index, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(arrayName("Command", index));
    button->setAutoDefault(false);
    return button;
}

void applyWindowTexts(QWidget& window, const lang::WindowTexts& texts) {
    // An empty caption leaves the design title as it is.
    if (!texts.caption.empty()) window.setWindowTitle(fromCp1252(texts.caption));
    for (const auto& [index, caption] : texts.commands) {
        // findChild searches all descendants. An index with no matching control is skipped without
        // notice.
        if (auto* b = window.findChild<QAbstractButton*>(arrayName("Command", index)))
            b->setText(fromCp1252(caption));
    }
    for (const auto& [index, caption] : texts.labels) {
        if (auto* l = window.findChild<QLabel*>(arrayName("Label", index)))
            l->setText(fromCp1252(caption));
    }
}

QLabel* framedValue(const QString& name, int minimumWidth) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    label->setContentsMargins(4, 1, 4, 1);
    return label;
}

void showItems(QComboBox* box, const std::vector<std::string>& items, int position) {
    // The blocker holds back the box's signals during clear, addItems and setCurrentIndex, so no
    // refill looks like an operator's choice. It lifts when the function returns.
    const QSignalBlocker blocker(box);
    QStringList wanted;
    for (const std::string& item : items) wanted << fromCp1252(item);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    // Texts are compared first so that an unchanged list is neither cleared nor refilled.
    if (shown != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    box->setCurrentIndex(position);
}

std::string toCp1252(const QString& text) {
    return text::cp1252::fromUtf8Lossy(text.toStdString());
}

QColor toQColor(panel::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

ColourCell::ColourCell(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    // paintEvent fills the whole rectangle, so Qt need not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourCell::setColour(QColor colour) {
    // Setting the same colour causes no repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void ColourCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    // A darker rim keeps neighbouring cells of the same colour apart.
    painter.setPen(colour_.darker(160));
    // The rectangle is shrunk by one pixel at the right and bottom so that the one-pixel rim falls
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ScaleLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QString shown = text();
    if (shown.isEmpty()) return;
    // Every character gets an equal share of the width; e.g. a 300-pixel label with 30 characters
    // gives 10 pixels each, one per cell.
    const double slot = static_cast<double>(width()) / shown.size();
    // Adding 0.5 puts a one-pixel line on pixel centres.
    const double middle = height() / 2.0 + 0.5;
    // Dashes join into one ruler line; each mark ("1", "20") is centred over its own characters.
    int i = 0;
    while (i < shown.size()) {
        int end = i + 1;
        const bool dash = shown[i] == QLatin1Char('-');
        while (end < shown.size() && (shown[end] == QLatin1Char('-')) == dash) ++end;
        const QRectF place(i * slot, 0, (end - i) * slot, height());
        if (dash) {
            painter.drawLine(QPointF(place.left(), middle), QPointF(place.right(), middle));
        } else {
            painter.drawText(place, Qt::AlignCenter, shown.mid(i, end - i));
        }
        i = end;
    }
}

QValidator::State CallSignValidator::validate(QString& input, int& /*pos*/) const {
    // Upper-casing inside validate changes the box's own text, so lower-case typing shows as
    // capitals.
    input = input.toUpper();
    for (QChar c : input) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('/');
        // Any other character, a space included, makes the whole edit Invalid and the keystroke is
        // refused. An empty box is Acceptable.
        if (!plain) return Invalid;
    }
    return Acceptable;
}

}  // namespace common_gui
