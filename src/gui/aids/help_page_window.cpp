// The help pages: one label per line, named Label(n) from the top.
#include "gui/aids/help_page_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace aids_gui {

HelpPageWindow::HelpPageWindow(const aids::HelpPage& page) {
    // The name and caption are passed with their explicit size, so they need not be
    // null-terminated. The size is narrowed to int for fromUtf8.
    setObjectName(QString::fromUtf8(page.name.data(), static_cast<int>(page.name.size())));
    setWindowTitle(QString::fromUtf8(page.caption.data(), static_cast<int>(page.caption.size())));
    // Wide enough for the caption in the window frame, also on the narrow alphabet page.
    setMinimumWidth(260);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    // Set as soon as any band line is seen; after the loop it turns the window background white.
    bool bands = false;
    int index = 0;
    for (const aids::HelpLine& line : page.lines) {
        auto* label = new QLabel(QString::fromStdString(line.text), this);
        // index is used and then incremented, so the top line is Label(0), and index is already 1
        // while that first line is styled.
        label->setObjectName(QStringLiteral("Label(%1)").arg(index++));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont font = label->font();
        switch (line.style) {
            case aids::LineStyle::Plain:
                // setSpacing acts on the whole layout, so the last plain or band line decides the
                // gap between all lines. A page of headings only keeps the layout's default
                // spacing.
                column->setSpacing(2);
                break;
            case aids::LineStyle::Heading:
                font.setBold(true);
                label->setStyleSheet(QStringLiteral("color: #0000c0;"));
                // Because index was already incremented, index > 1 means a line came before this
                // one. A heading at the very top gets no extra gap; any later heading gets 8
                // pixels above it.
                if (index > 1) column->addSpacing(8);
                break;
            case aids::LineStyle::Band:
                bands = true;
                // The font grows to 1.15 times its size; e.g. a 10-point font becomes 11.5 points.
                font.setPointSizeF(font.pointSizeF() * 1.15);
                label->setStyleSheet(
                    QStringLiteral("background: #ffffc0; color: black; padding: 6px 10px;"));
                column->setSpacing(10);
                break;
        }
        label->setFont(font);
        column->addWidget(label);
    }
    // The stretch keeps the lines packed at the top when the window is taller than they need.
    column->addStretch();
    if (bands) {
        // Without auto-fill, the white Window colour would not be painted behind the labels.
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }
}

}  // namespace aids_gui
