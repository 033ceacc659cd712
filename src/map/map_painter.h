// The map drawn with QPainter, in either view: land, grid, the log's stations coloured by band
// (hollow when their position is approximate), the shown station with its short path and text,
// the legend; in the world view the night's shade, the terminator and the sun. No widgets: the
// window and `tsfrec-data map` both draw through it, the latter on an image off screen.
#pragma once

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "map/map_scene.h"

class QPainter;

namespace map {

// Where a station was drawn: its centre on the target and its index in scene.stations.
struct PlacedStation {
    float x = 0;
    float y = 0;
    std::uint32_t index = 0;
};

// Draws `scene` to fill `area` of `painter` (antialiased; the painter's state is kept). When
// `placed` is given it receives every station drawn, in drawing order.
void paintMap(QPainter& painter, const QRectF& area, const MapScene& scene,
              std::vector<PlacedStation>* placed = nullptr);

// The scene drawn on a new image of `size` (ARGB32, premultiplied), white around the map.
QImage renderMap(const MapScene& scene, QSize size);

// Where `p` (longitude, latitude) falls in the world view drawn in `area`, and where a point
// of the azimuthal view (kilometres) falls in it; for the window's hover and the tests.
QPointF worldToArea(const QRectF& area, geo::GeoPoint p);
QPointF azimuthalToArea(const QRectF& area, PlanePoint km);

}  // namespace map
