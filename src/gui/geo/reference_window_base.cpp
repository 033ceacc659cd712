// The shared widgets of the reference windows and the refresh from their logic.
#include "gui/geo/reference_window_base.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>

#include "gui/common/widgets.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace geo_gui {

using common_gui::fromCp1252;
using common_gui::toCp1252;

namespace {

// Takes only what the files can store: a character Windows-1252 has no byte for is not
// typed at all, rather than stored as another one.
class Windows1252Validator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The checked conversion yields nothing when any character has no Windows-1252 byte.
        // Invalid then makes the line edit refuse that keystroke.
        return text::cp1252::fromUtf8(input.toStdString()) ? Acceptable : Invalid;
    }
};

}  // namespace

// owned_ is declared before logic_, so owned_ already holds the logic when logic_ takes
// owned_.get(). Qt::Window with no parent makes the widget a top-level window.
ReferenceWindowBase::ReferenceWindowBase(std::unique_ptr<geo::ReferenceWindow> logic,
                                         const char* objectName, const char* caption,
                                         const std::vector<const char*>& captions)
    : QWidget(nullptr, Qt::Window), owned_(std::move(logic)), logic_(owned_.get()) {
    build(objectName, caption, captions);
}

// owned_ stays empty here; logic_ points at the caller's logic.
ReferenceWindowBase::ReferenceWindowBase(geo::ReferenceWindow& logic, const char* objectName,
                                         const char* caption,
                                         const std::vector<const char*>& captions)
    : QWidget(nullptr, Qt::Window), logic_(&logic) {
    build(objectName, caption, captions);
}

void ReferenceWindowBase::build(const char* objectName, const char* caption,
                                const std::vector<const char*>& captions) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
    auto* buttons = new QHBoxLayout;
    // Command(1) .. Command(n), then Command(0), along the top.
    std::vector<int> order;
    // The loop starts at 1 so that Command(0) comes last. captions must hold at least one entry,
    // since captions[0] is always read. E.g. seven captions give the order 1..6, then 0.
    for (int index = 1; index < static_cast<int>(captions.size()); ++index) order.push_back(index);
    order.push_back(0);
    for (int index : order) {
        QPushButton* b = button(index, captions[static_cast<std::size_t>(index)]);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, index] {
            // Command(0) closes the window and so goes through closeEvent and the logic's Salir,
            // not through commandClick.
            if (index == 0) {
                close();
                return;
            }
            // The other buttons run through act, so the refresh, the hiding and the focus the
            // logic asks for follow the click.
            act([this, index] { logic_->commandClick(index); });
        });
    }
    buttons->addStretch(1);
    rows_ = new QGridLayout;
    // Column 2, the name labels, takes any extra width.
    rows_->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addLayout(rows_);
    layout->addStretch(1);
}

ReferenceWindowBase::~ReferenceWindowBase() = default;

QLabel* ReferenceWindowBase::label(int index, const char* caption) {
    return common_gui::captionLabel(index, caption);
}

QLineEdit* ReferenceWindowBase::box(const char* name, std::string& value, int maxLength,
                                    int widthChars) {
    auto* b = new QLineEdit;
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    // The validator is parented to the box, so it is deleted with it.
    b->setValidator(new Windows1252Validator(b));
    // Room for `widthChars` average characters; short codes and numbers keep that width.
    QFontMetrics metrics(b->font());
    // E.g. an average character width of 7 with widthChars 4 gives 7 * 5 + 12 = 47 pixels. Boxes
    // up to 15 characters are fixed at that width; wider ones may grow beyond it.
    const int width = metrics.averageCharWidth() * (widthChars + 1) + 12;
    if (widthChars <= 15)
        b->setFixedWidth(width);
    else
        b->setMinimumWidth(width);
    connect(b, &QLineEdit::textEdited, this,
            [&value](const QString& text) { value = toCp1252(text); });
    // Recorded so that refresh can copy value back into the box.
    boxes_.emplace_back(b, &value);
    return b;
}

QLabel* ReferenceWindowBase::nameLabel(const char* name, const std::string& value) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAutoFillBackground(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    l->setPalette(palette);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    // The label is at least 36 average bold characters wide, so long names are not squeezed.
    l->setMinimumWidth(QFontMetrics(bold).averageCharWidth() * 36);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    names_.emplace_back(l, &value);
    return l;
}

QComboBox* ReferenceWindowBase::selection(const char* name, const geo::SelectionList& list,
                                          std::function<void(int)> choose) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->setMinimumWidth(QFontMetrics(c->font()).averageCharWidth() * 32);
    c->setMaxVisibleItems(20);
    // activated fires only for an operator's choice, never for refresh's setCurrentIndex. The
    // choice goes through act, so the new state is shown at once.
    connect(c, &QComboBox::activated, this,
            [this, choose](int index) { act([&choose, index] { choose(index); }); });
    lists_.emplace_back(c, &list);
    return c;
}

QPushButton* ReferenceWindowBase::button(int index, const char* caption) {
    return common_gui::commandButton(index, caption);
}

void ReferenceWindowBase::placeRow(int row, int labelIndex, const char* caption,
                                   const char* codeBox, std::string& code,
                                   const char* nameLabelName, const std::string& name,
                                   const char* listName, const geo::SelectionList& list,
                                   std::function<void(int)> choose) {
    rows_->addWidget(label(labelIndex, caption), row, 0);
    // Code boxes take three characters and are four characters wide.
    rows_->addWidget(box(codeBox, code, 3, 4), row, 1);
    rows_->addWidget(nameLabel(nameLabelName, name), row, 2);
    rows_->addWidget(selection(listName, list, std::move(choose)), row, 3);
}

void ReferenceWindowBase::loadOnce() {
    // The flag is set before the Load, so it runs at most once for the window's life, on the first
    // call only.
    if (loaded_) return;
    loaded_ = true;
    logic_->load();
    applyTexts();
}

void ReferenceWindowBase::open() {
    // The logic is told it is shown, Load runs once, and refresh fills the controls before the
    // window appears, so stale values are never on screen.
    logic_->shown();
    loadOnce();
    refresh();
    show();
    raise();
    activateWindow();
}

void ReferenceWindowBase::act(const std::function<void()>& action) {
    // The action runs first and refresh then shows the state it left. The window is hidden if the
    // logic asks for that; otherwise focus goes to the control the logic names.
    action();
    refresh();
    if (logic_->hidden()) {
        hide();
        return;
    }
    if (!logic_->focus().empty()) {
        // The focus is an object name. A name that matches no child is ignored.
        if (auto* w = findChild<QWidget*>(QString::fromStdString(logic_->focus()))) w->setFocus();
    }
}

void ReferenceWindowBase::closeEvent(QCloseEvent* event) {
    // Every close, whether from the frame or from Command(0), tells the logic. The event is always
    // accepted, so the window is hidden.
    logic_->Salir();
    event->accept();
}

void ReferenceWindowBase::refresh() {
    for (auto& [b, value] : boxes_) {
        QString shown = fromCp1252(*value);
        // Text is set only when it differs, so a box whose value is unchanged keeps the operator's
        // cursor.
        if (b->text() != shown) b->setText(shown);
    }
    // Name labels are always reset and trimmed of surrounding padding.
    for (auto& [l, value] : names_) l->setText(fromCp1252(*value).trimmed());
    for (auto& [c, list] : lists_) {
        QStringList items;
        for (const geo::PlaceEntry& e : list->entries)
            items << fromCp1252(std::string(text::trimRight(e.name)));
        const QSignalBlocker blocker(c);
        QStringList shown;
        for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
        if (shown != items) {
            c->clear();
            c->addItems(items);
        }
        // The logic's index chooses the entry; -1 shows none. The blocker keeps the refill and
        // this choice from signalling.
        c->setCurrentIndex(list->index);
    }
    // Runs last, after the shared controls are up to date.
    refreshMore();
}

void ReferenceWindowBase::applyTexts() {
    // Called only from loadOnce, so captions are translated on the first open.
    common_gui::applyWindowTexts(*this, logic_->texts());
}

}  // namespace geo_gui
