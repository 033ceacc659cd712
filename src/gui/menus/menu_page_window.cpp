// The generic menu page window.
#include "gui/menus/menu_page_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/common/widgets.h"

namespace menus_gui {

// The widgets are built once from the page spec. rows_ maps control names to their widgets and
// labels_ maps label indexes to labels, and refresh fills both from the page.
MenuPageWindow::MenuPageWindow(menus::MenuPage& page, QWidget* parent)
    : QWidget(parent, Qt::Window), page_(page) {
    const menus::MenuPageSpec& spec = page.spec();
    // The object name is built from the view's data and explicit length, so it does not rely on a
    // terminating null.
    setObjectName(QString::fromLatin1(spec.window.data(), static_cast<int>(spec.window.size())));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);

    // Top line: the current set's number and name, display only.
    auto* top = new QHBoxLayout;
    top->addWidget(makeText(0, "Menu Activo", false));
    menuActivo_ = common_gui::framedValue(QStringLiteral("MenuActivo"), 40);
    menuActivo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(menuActivo_);
    menuNombre_ = common_gui::framedValue(QStringLiteral("MenuNombre"), 260);
    top->addWidget(menuNombre_, 1);
    layout->addLayout(top);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    // One row per element: description | control (default label below it) | bar number.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(0, 360);
    grid->setColumnMinimumWidth(1, 230);
    int r = 0;
    for (const menus::PageElement& element : spec.elements) {
        // Elements that are not items take one row across all three columns. Those that are not
        // headings are indented 18 px.
        if (element.kind != menus::PageElement::Kind::Item) {
            const bool heading = element.kind == menus::PageElement::Kind::Heading;
            QLabel* text = makeText(element.label, std::string(element.text), heading);
            if (!heading) text->setContentsMargins(18, 0, 0, 4);
            grid->addWidget(text, r++, 0, 1, 3);
            continue;
        }
        const menus::MenuItem* item = menus::findMenuItem(element.item);
        // An item id with no menu item is skipped, so it gets no row and refresh never updates it.
        if (!item) continue;
        const QString name =
            QString::fromLatin1(item->control.data(), static_cast<int>(item->control.size()));
        grid->addWidget(makeText(element.label, std::string(item->setting), false), r, 0,
                        Qt::AlignVCenter);
        Row row;
        if (item->kind == menus::ChoiceKind::ScrollBar) {
            row.bar = new QScrollBar(Qt::Horizontal);
            row.bar->setObjectName(name);
            // The bar runs from 0 to the item's maximum, and each page step moves it by one.
            row.bar->setRange(0, item->barMaximum);
            row.bar->setPageStep(1);
            row.bar->setMinimumWidth(220);
            grid->addWidget(row.bar, r, 1);
            row.value = common_gui::framedValue(
                QString::fromLatin1(item->valueLabel.data(),
                                    static_cast<int>(item->valueLabel.size())),
                34);
            row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(row.value, r, 2);
            const std::string control(item->control);
            // The control name is captured as its own string, and each change goes to the page and
            // refreshes the whole window.
            connect(row.bar, &QScrollBar::valueChanged, this, [this, control](int value) {
                page_.barChange(control, value);
                refresh();
            });
        } else {
            row.list = new QComboBox;
            row.list->setObjectName(name);
            row.list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            row.list->setMinimumWidth(220);
            grid->addWidget(row.list, r, 1, 1, 2);
            const std::string control(item->control);
            // activated fires only on an operator's choice, so the list updates made by refresh do
            // not call listClick again.
            connect(row.list, &QComboBox::activated, this, [this, control](int position) {
                page_.listClick(control, position);
                refresh();
            });
        }
        // Rows are keyed by control name, so a second item with the same control replaces the
        // first in rows_.
        rows_[std::string(item->control)] = row;
        ++r;
        // The default label under the control, in a smaller grey type.
        QLabel* fallback = makeText(element.defaultLabel, std::string(item->defaultLabel), false);
        QFont small = fallback->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        fallback->setFont(small);
        fallback->setStyleSheet(QStringLiteral("color: #505050;"));
        grid->addWidget(fallback, r++, 1, 1, 2, Qt::AlignTop);
        // Each item takes three grid rows: control, default label, then a 6 px spacer. An item
        // starting at r = 0 uses rows 0, 1 and 2, and the next element starts at 3.
        grid->setRowMinimumHeight(r++, 6);
    }
    layout->addLayout(grid);
    layout->addStretch(1);

    exit_ = new QPushButton(QStringLiteral("EXIT"));
    exit_->setObjectName(QStringLiteral("Command(0)"));
    exit_->setMinimumSize(100, 30);
    QFont bold = exit_->font();
    bold.setBold(true);
    exit_->setFont(bold);
    // Beside it, what the page says of its line (lost, back).
    lineStatus_ = new QLabel;
    lineStatus_->setObjectName(QStringLiteral("StatusText"));
    lineStatus_->setTextFormat(Qt::PlainText);
    lineStatus_->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exit_);
    bottom->addSpacing(12);
    bottom->addWidget(lineStatus_, 1);
    layout->addLayout(bottom);
    // A lost line is tried again about once a second while the page is shown.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("LineTimer"));
    connect(timer, &QTimer::timeout, this, [this] {
        // The page is ticked only while the window is visible, and the window is refreshed only
        // when tick returns true.
        if (isVisible() && page_.tick()) refresh();
    });
    timer->start(1000);
    connect(exit_, &QPushButton::clicked, this, [this] {
        // The flag is raised only while Salir and hide run. closeEvent skips closeWindow while it
        // is set.
        closingFromExit_ = true;
        page_.Salir();
        hide();
        closingFromExit_ = false;
    });

    setMinimumWidth(720);
    refresh();
}

QLabel* MenuPageWindow::makeText(int labelIndex, const std::string& design, bool heading) {
    auto* label = new QLabel(common_gui::fromCp1252(design));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // A negative index leaves the label unnamed and unregistered, so refresh never replaces its
    // design text.
    if (labelIndex >= 0) {
        label->setObjectName(QStringLiteral("Label(%1)").arg(labelIndex));
        labels_[labelIndex] = label;
    }
    if (heading) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setContentsMargins(0, 6, 0, 2);
    }
    return label;
}

void MenuPageWindow::refresh() {
    setWindowTitle(common_gui::fromCp1252(page_.caption()));
    exit_->setText(common_gui::fromCp1252(page_.exitCaption()));
    menuActivo_->setText(common_gui::fromCp1252(page_.menuActivo()));
    // The set's name is trimmed of blanks, while its number is shown as it comes.
    menuNombre_->setText(common_gui::fromCp1252(page_.menuNombre()).trimmed());
    lineStatus_->setText(common_gui::fromCp1252(page_.lineStatus()));
    for (const auto& [index, label] : labels_) {
        const QString text = common_gui::fromCp1252(page_.label(index));
        // An empty text from the page keeps the label's current text. A label is set only when its
        // text changes.
        if (!text.isEmpty() && label->text() != text) label->setText(text);
    }
    for (const menus::MenuPage::Control& control : page_.controls()) {
        auto found = rows_.find(std::string(control.item->control));
        if (found == rows_.end()) continue;
        Row& row = found->second;
        if (row.list) {
            common_gui::showItems(row.list, control.choices, control.position);
        } else if (row.bar) {
            // The blocker stops setValue from emitting valueChanged, which would call barChange
            // and refresh again.
            const QSignalBlocker blocker(row.bar);
            if (row.bar->value() != control.barValue) row.bar->setValue(control.barValue);
            // Unlike the other texts, the value text is taken as UTF-8 through fromStdString.
            row.value->setText(QString::fromStdString(control.valueText));
        }
    }
}

void MenuPageWindow::closeEvent(QCloseEvent* event) {
    // Closed by the operator: the line goes back and the page is loaded afresh next time.
    if (!closingFromExit_ && isVisible()) page_.closeWindow();
    event->accept();
}

}  // namespace menus_gui
