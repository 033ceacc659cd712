// The Q-code window: the typed code goes to the logic, its look-up fills the labels.
#include "gui/aids/q_code_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/common/widgets.h"

namespace aids_gui {

QCodeWindow::QCodeWindow(app::Station& station, lang::MessageSink& messages)
    : logic_(station.languages(), messages, station.languageCode()) {
    setObjectName(QStringLiteral("CODIGOQ"));
    setWindowTitle(QStringLiteral("Codigo Q"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setVerticalSpacing(6);

    auto* caption = new QLabel(QStringLiteral("Codigo Q"), this);
    codigo_ = new QLineEdit(this);
    codigo_->setObjectName(QStringLiteral("Codigo"));
    // The code is at most four characters. The box is fixed at the width of five "M" plus 12
    // pixels, so even the widest letters fit without scrolling.
    codigo_->setMaxLength(4);
    codigo_->setFixedWidth(codigo_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMM")) + 12);
    auto* search = new QPushButton(QStringLiteral("Buscar"), this);
    search->setObjectName(QStringLiteral("BuscarCodigoQ"));
    search->setDefault(true);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(codigo_, 0, 1);
    grid->addWidget(search, 0, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);

    // There is one label per description line of the logic, kLines in all, named
    // CodigoQDescripcion(0) upward.
    for (int i = 0; i < aids::QCodeWindowLogic::kLines; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("CodigoQDescripcion(%1)").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (i == 0) {
            // The main entry: a large box that wraps its question and answer.
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setMinimumSize(520, 80);
            label->setMargin(6);
            QFont font = label->font();
            font.setPointSizeF(font.pointSizeF() * 1.15);
            label->setFont(font);
            // The main entry spans all four columns of row 1. Each other label i takes row 1 + i,
            // so label 1 is in row 2.
            grid->addWidget(label, 1, 0, 1, 4);
        } else {
            label->setMinimumHeight(label->fontMetrics().height() + 4);
            grid->addWidget(label, 1 + i, 0, 1, 4);
        }
        descripcion_[static_cast<std::size_t>(i)] = label;
    }
    // Only row 1 stretches, so any extra height goes to the large first box.
    grid->setRowStretch(1, 1);

    connect(codigo_, &QLineEdit::textEdited, this,
            [this](const QString& typed) { logic_.Codigo = common_gui::toCp1252(typed); });
    // Enter in the box and the button run the same search.
    connect(codigo_, &QLineEdit::returnPressed, this, [this] { buscar(); });
    connect(search, &QPushButton::clicked, this, [this] { buscar(); });
}

void QCodeWindow::load() {
    // The logic is cleared first so that refresh shows its empty descriptions. Focus then goes to
    // the box, ready for typing.
    logic_.clear();
    codigo_->clear();
    refresh();
    codigo_->setFocus();
}

// The search works on logic_.Codigo, which the textEdited connection keeps current, not on the
// box's text.
void QCodeWindow::buscar() {
    logic_.BuscarCodigoQ();
    refresh();
}

void QCodeWindow::refresh() {
    // Walks the kLines labels, indexing the logic's description lines by the same position and
    // converting each from Windows-1252.
    for (std::size_t i = 0; i < descripcion_.size(); ++i) {
        descripcion_[i]->setText(common_gui::fromCp1252(logic_.CodigoQDescripcion()[i]));
    }
}

}  // namespace aids_gui
