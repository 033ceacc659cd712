// The About window and the two pictures it shows.
#include "gui/aids/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "gui/common/widgets.h"

namespace aids_gui {

namespace {

const QColor kBlue(0, 0, 128);
const QColor kGreen(0, 255, 0);

// The small picture: the program's icon.
class IconPicture final : public QWidget {
  public:
    explicit IconPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture1"));
        setFixedSize(64, 64);
    }

  protected:
    // The same drawing as the standalone icon, scaled to the widget's 64 by 64 pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintStationIcon(painter, QRectF(rect()));
    }
};

// The banner: the transceiver's name over an S-meter scale of lit cells.
class BannerPicture final : public QWidget {
  public:
    explicit BannerPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Picture2"));
        setMinimumSize(360, 64);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is trimmed on each side so the 1-pixel border falls on whole pixels instead
        // of being cut at the widget's edge.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient sky(area.topLeft(), area.bottomLeft());
        sky.setColorAt(0, QColor(20, 40, 110));
        sky.setColorAt(1, QColor(5, 10, 40));
        painter.setBrush(sky);
        painter.setPen(QPen(QColor(120, 160, 255), 1));
        painter.drawRoundedRect(area, 6, 6);

        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(26);
        painter.setFont(font);
        painter.setPen(QColor(230, 235, 255));
        // Both texts share one rectangle that leaves the bottom 22 pixels free for the row of
        // cells: the name goes on the left and the small line on the right.
        painter.drawText(area.adjusted(14, 4, -14, -22), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("TS-870"));
        font.setPixelSize(12);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(QColor(160, 190, 255));
        painter.drawText(area.adjusted(14, 4, -14, -22), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("HF  \u00b7  CAT  \u00b7  RS-232"));

        // Thirty cells, lit to S9 + 20: green, then yellow, then red.
        const int cells = 30;
        // Example: a 360-pixel-wide widget gives an area 359 wide, so the cells span 331 pixels
        // and each is about 11.03 wide. They are drawn 9 high, with a pixel of gap on each side.
        const double left = area.left() + 14, width = area.width() - 28;
        const double cell = width / cells;
        for (int i = 0; i < cells; ++i) {
            // Cells 0 to 14 are green, 15 to 21 yellow and 22 to 29 red. Cells 24 and up are
            // darkened to look unlit, so 24 cells stay lit.
            QColor colour = i < 15   ? QColor(0, 200, 0)
                            : i < 22 ? QColor(230, 200, 0)
                                     : QColor(220, 40, 40);
            if (i >= 24) colour = colour.darker(300);
            painter.fillRect(QRectF(left + i * cell + 1, area.bottom() - 16, cell - 2, 9), colour);
        }
    }
};

}  // namespace

void paintStationIcon(QPainter& painter, const QRectF& area) {
    // The painter's state is saved and restored, so the caller's transform, pen and brush are
    // unchanged afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    // Example: a 32 by 32 area gives a scale of 0.5, so every grid unit below covers half a pixel.
    painter.scale(area.width() / 64.0, area.height() / 64.0);
    // Drawn on a 64 x 64 grid, as the icon file is.
    painter.setPen(QPen(QColor(10, 20, 50), 2));
    painter.setBrush(QColor(31, 59, 115));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setPen(QPen(QColor(127, 209, 127), 1.5));
    painter.setBrush(QColor(11, 26, 11));
    painter.drawRect(QRectF(9, 11, 46, 17));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(127, 255, 127));
    for (int i = 0; i < 7; ++i)
        painter.drawRect(QRectF(13 + i * 5.5, 23 - i * 1.4, 3.5, 2 + i * 1.4));
    painter.setBrush(QColor(224, 224, 224));
    painter.drawRoundedRect(QRectF(10, 36, 14, 7), 2, 2);
    painter.drawRoundedRect(QRectF(10, 47, 14, 7), 2, 2);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawEllipse(QPointF(42, 45), 11, 11);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawEllipse(QPointF(42, 45), 6, 6);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    // A short mark at the top of the knob, between its outer edge at y = 34 and the inner circle
    // at y = 39.
    painter.drawLine(QPointF(42, 35.5), QPointF(42, 39.5));
    painter.restore();
}

AboutWindow::AboutWindow(app::Station& station, lang::MessageSink& messages)
    : logic_(station.languages(), messages, station.languageCode()) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About"));
    // Without auto-fill, the palette's Window colour would not paint the background, and the green
    // text would sit on the default background.
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, kBlue);
    blue.setColor(QPalette::WindowText, kGreen);
    setPalette(blue);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(12);
    pictures->addWidget(new IconPicture(this));
    pictures->addWidget(new BannerPicture(this), 1);
    column->addLayout(pictures);
    column->addSpacing(8);

    // Top to bottom: the title, the version, the credit line, the invitation, the address.
    for (int index : {0, 4, 1, 2, 3}) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label(%1)").arg(index));
        label->setAlignment(Qt::AlignHCenter);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont font = label->font();
        if (index == 0) {
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 1.4);
        }
        label->setFont(font);
        column->addWidget(label);
        labels_[static_cast<std::size_t>(index)] = label;
    }
    column->addStretch();
}

// The texts are translated again on each load, so a change of language shows the next time the
// window opens. They are stored as Windows-1252 and are converted for Qt.
void AboutWindow::load() {
    logic_.Traducir();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setText(common_gui::fromCp1252(logic_.labels()[i]));
    }
}

}  // namespace aids_gui
