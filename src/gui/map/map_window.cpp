// The map window's widgets.
#include "gui/map/map_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

#include "gui/common/widgets.h"
#include "gui/geo/reference_window_base.h"

namespace map_gui {

using common_gui::fromCp1252;

namespace {
// How near the pointer must be to a point for its call sign, in pixels.
constexpr float kHoverPixels = 6;
}  // namespace

MapCanvas::MapCanvas(const map::MapWindowLogic& logic, QWidget* parent)
    : QWidget(parent), logic_(logic) {
    setObjectName(QStringLiteral("Mapa"));
    // Mouse tracking makes mouseMoveEvent arrive without a button held, which the call-sign
    // tooltip needs.
    setMouseTracking(true);
    setMinimumSize(360, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // paintMap records in placed_ where each station was drawn. stationAt searches only these
    // positions from the last paint.
    map::paintMap(painter, QRectF(rect()), logic_.scene(), &placed_);
}

QString MapCanvas::stationAt(QPointF at) const {
    const auto* stations = logic_.scene().stations;
    if (!stations) return {};
    // The search compares squared distances. It starts at 6 * 6 = 36, so a point counts only when
    // it lies within 6 pixels of the pointer.
    float best = kHoverPixels * kHoverPixels;
    const map::PlacedStation* nearest = nullptr;
    // The last drawn is on top: it wins a tie.
    for (const map::PlacedStation& p : placed_) {
        const float dx = p.x - static_cast<float>(at.x()), dy = p.y - static_cast<float>(at.y());
        // Using <= lets a later point at the same distance replace an earlier one. Two points both
        // 3 px away leave the second one chosen.
        if (dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            nearest = &p;
        }
    }
    // The index is checked against the current station list, because placed_ comes from the last
    // paint and may not match the list.
    if (!nearest || nearest->index >= stations->size()) return {};
    return fromCp1252((*stations)[nearest->index].callSign);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QString call = stationAt(event->position());
    // With no station near the pointer, any tooltip still shown is hidden.
    if (call.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), call, this);
}

MapWindow::MapWindow(map::MapWindowLogic& logic) : QWidget(nullptr, Qt::Window), logic_(logic) {
    setObjectName(QStringLiteral("MAPA"));
    setWindowTitle(QStringLiteral("Mapa"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto button = [&](int index, const char* caption) {
        QPushButton* b = common_gui::commandButton(index, caption);
        top->addWidget(b);
        return b;
    };
    auto label = &common_gui::captionLabel;
    QPushButton* rumbos = button(map::MapWindowLogic::VistaRumbos, "Rumbos");
    QPushButton* mundo = button(map::MapWindowLogic::VistaMundo, "Mundo");
    // Both view buttons are checkable and auto-exclusive, so checking one unchecks the other.
    // Rumbos starts checked.
    for (QPushButton* view : {rumbos, mundo}) {
        view->setCheckable(true);
        view->setAutoExclusive(true);
    }
    rumbos->setChecked(true);
    // A click passes the literal 2 or 3 to commandClick, then refresh rereads the logic and
    // repaints.
    for (auto [b, index] : {std::pair{rumbos, 2}, std::pair{mundo, 3}}) {
        connect(b, &QPushButton::clicked, this, [this, index] {
            logic_.commandClick(index);
            refresh();
        });
    }
    top->addSpacing(12);
    top->addWidget(label(0, "Banda"));
    bandas_ = new QComboBox;
    bandas_->setObjectName(QStringLiteral("Bandas"));
    bandas_->setMinimumContentsLength(8);
    connect(bandas_, &QComboBox::activated, this, [this](int index) {
        logic_.BandasClick(index);
        refresh();
    });
    top->addWidget(bandas_);
    top->addWidget(label(4, "Estaciones"));
    // Each value label is stored with a pointer to the logic's string. refresh rereads that
    // string, so the pointers stay valid only while logic_ lives.
    auto value = [this](const char* name, const std::string& v) {
        QLabel* l = common_gui::framedValue(QString::fromLatin1(name), 60);
        shown_.emplace_back(l, &v);
        return l;
    };
    top->addWidget(value("Estaciones", logic_.Estaciones));
    top->addStretch(1);
    QPushButton* save = button(map::MapWindowLogic::GuardarImagen, "Guardar imagen...");
    connect(save, &QPushButton::clicked, this, [this] { saveImage(); });
    QPushButton* salir = button(map::MapWindowLogic::Salir, "Salir");
    connect(salir, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(top);

    canvas_ = new MapCanvas(logic_, this);
    layout->addWidget(canvas_, 1);

    auto* bottom = new QHBoxLayout;
    const std::tuple<int, const char*, const char*, const std::string*> station[] = {
        {1, "Estaci\xF3n", "Indicativo", &logic_.Indicativo},
        {2, "Rumbo Corto", "RumboCorto", &logic_.RumboCorto},
        {7, "Rumbo Largo", "RumboLargo", &logic_.RumboLargo},
        {3, "Distancia", "Distancia", &logic_.Distancia}};
    for (auto [index, caption, name, v] : station) {
        bottom->addWidget(label(index, caption));
        bottom->addWidget(value(name, *v));
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);
    resize(820, 760);

    // The greyline follows the clock.
    clock_.setInterval(60 * 1000);
    // The clock ticks every 60 s and passes the logic the current seconds since the epoch. The
    // canvas is repainted only in the world view.
    connect(&clock_, &QTimer::timeout, this, [this] {
        logic_.tick(QDateTime::currentSecsSinceEpoch());
        if (logic_.view() == map::MapView::World) canvas_->update();
    });
}

void MapWindow::open(const std::optional<map::StationInWindow>& station) {
    logic_.abrir(station, QDateTime::currentSecsSinceEpoch());
    // The window texts are applied only on the first open. Later opens keep them.
    if (!translated_) {
        translated_ = true;
        common_gui::applyWindowTexts(*this, logic_.texts());
    }
    refresh();
    // Each open starts the clock, and hideEvent stops it.
    clock_.start();
    show();
    raise();
    activateWindow();
}

void MapWindow::hideEvent(QHideEvent* event) {
    clock_.stop();
    QWidget::hideEvent(event);
}

void MapWindow::refresh() {
    common_gui::showItems(bandas_, logic_.Bandas, logic_.bandIndex);
    const QString mark = QStringLiteral("\u2248 ");
    for (auto& [label, v] : shown_) {
        QString text = fromCp1252(*v).trimmed();
        // Bearing and distance fields are recognised by their address in the logic, not by their
        // label.
        const bool position =
            v == &logic_.RumboCorto || v == &logic_.RumboLargo || v == &logic_.Distancia;
        // For example, "  1234 " is trimmed to "1234" and shown as "≈ 1234" when the position is
        // approximate. An empty value stays empty.
        if (position && logic_.posicionAproximada && !text.isEmpty()) text = mark + text;
        label->setText(text);
    }
    const bool world = logic_.view() == map::MapView::World;
    // The checked view button is set from the logic's view, so it also follows view changes made
    // by the logic itself.
    findChild<QPushButton*>(QStringLiteral("Command(2)"))->setChecked(!world);
    findChild<QPushButton*>(QStringLiteral("Command(3)"))->setChecked(world);
    canvas_->update();
}

void MapWindow::saveImage(const QString& chosen) {
    // An empty `chosen` opens the save dialog. A cancelled dialog gives an empty name, and the
    // function returns with nothing written.
    const QString name = chosen.isEmpty() ? QFileDialog::getSaveFileName(
                                                this, windowTitle(), QStringLiteral("mapa.png"),
                                                QStringLiteral("PNG (*.png)"))
                                          : chosen;
    if (name.isEmpty()) return;
    QImageWriter writer(name, "png");
    // The map is rendered afresh from the scene at the canvas's current size. On failure, the file
    // name and the writer's error text are passed to the logic, converted to Windows-1252.
    if (!writer.write(map::renderMap(logic_.scene(), canvas_->size())))
        logic_.imageNotSaved(common_gui::toCp1252(name),
                             common_gui::toCp1252(writer.errorString()));
}

}  // namespace map_gui
