// The map window MAPA: its buttons, the band list and the station's labels over the map drawn
// by map::paintMap; hovering a point shows its call sign; "Guardar imagen..." writes a PNG.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "map/map_painter.h"
#include "map/map_window_logic.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace map_gui {

// The drawing surface: paints the logic's scene and tells the call sign under the pointer.
class MapCanvas final : public QWidget {
    Q_OBJECT

  public:
    explicit MapCanvas(const map::MapWindowLogic& logic, QWidget* parent = nullptr);
    // The call sign of the station drawn nearest to `at` within a few pixels; empty: none.
    QString stationAt(QPointF at) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const map::MapWindowLogic& logic_;
    std::vector<map::PlacedStation> placed_;
};

class MapWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit MapWindow(map::MapWindowLogic& logic);
    // Shows the window (translated the first time) over the log as it is now, with `station`.
    void open(const std::optional<map::StationInWindow>& station);
    // "Guardar imagen...": the map as a PNG of the canvas's size, to `chosen` or where the
    // operator chooses.
    void saveImage(const QString& chosen = {});
    MapCanvas& canvas() { return *canvas_; }

  protected:
    // The greyline's clock runs only while the window is shown.
    void hideEvent(QHideEvent* event) override;

  private:
    void refresh();

    map::MapWindowLogic& logic_;
    MapCanvas* canvas_;
    QComboBox* bandas_;
    std::vector<std::pair<QLabel*, const std::string*>> shown_;
    QTimer clock_;
    bool translated_ = false;
};

}  // namespace map_gui
