// Drawing the map. Stations are stamped from small images made once per drawing (one per colour,
// filled and hollow), each pixel of the target taking one stamp of each kind at most: 100,000
// points cost one image copy each, not one antialiased path each.
#include "map/map_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "map/band_colours.h"
#include "map/projection.h"

namespace map {

namespace {

const QColor kOcean(0xdd, 0xe9, 0xf4);
const QColor kLand(0xf2, 0xec, 0xd9);
const QColor kCoast(0x8a, 0x83, 0x6d);
// The fourth value is alpha, so the grid shows partly through over land and ocean.
const QColor kGrid(0x6f, 0x86, 0xa3, 110);
const QColor kHome(0xc0, 0x10, 0x10);
const QColor kPath(0xc0, 0x10, 0x10);

// Splits a 0xRRGGBB value from bandColour into its three bytes. No alpha is given, so the colour
// is opaque.
QColor rgb(std::uint32_t c) {
    return QColor((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
}

// The disc of the azimuthal view inside `area`: room for the bearings around it.
struct Disc {
    QPointF centre;
    double radius;
    double margin;
};

Disc discOf(const QRectF& area) {
    const double side = std::min(area.width(), area.height());
    // Below 240 pixels the margin is 10% of the side; from 240 up it stays 24 pixels for the
    // bearing labels. A side of 200 gives margin 20 and radius 80; the radius is at least 1.
    const double margin = side < 240 ? side * 0.1 : 24;
    return {area.center(), std::max(1.0, side / 2 - margin), margin};
}

QRectF worldRectOf(const QRectF& area) {
    // The largest 2:1 rectangle centred in `area`, since longitude spans 360 degrees and latitude
    // 180: an 800x300 area gives 600x300.
    double w = area.width(), h = area.height();
    if (w > 2 * h)
        w = 2 * h;
    else
        h = w / 2;
    return {area.center().x() - w / 2, area.center().y() - h / 2, w, h};
}

// A station's stamp: a disc of its colour with a darker edge, or a ring for an approximate
// position. `radius` in pixels.
QImage stamp(QColor colour, bool hollow, double radius) {
    // Two pixels beyond the diameter keep the antialiased edge inside the image: radius 3 gives an
    // 8x8 image.
    const int size = static_cast<int>(std::ceil(radius * 2 + 2));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    if (hollow) {
        // The hollow mark is an outline whose pen grows with the radius (at least 1.2), over a
        // mostly opaque white fill, drawn 0.6 pixels smaller than the filled disc.
        p.setPen(QPen(colour, std::max(1.2, radius * 0.45)));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c, radius - 0.6, radius - 0.6);
    } else {
        p.setPen(QPen(colour.darker(150), 0.8));
        p.setBrush(colour);
        p.drawEllipse(c, radius, radius);
    }
    return image;
}

// Keeps, for each pixel of `bounds`, the id of the last stamp put there. A later mark of the same
// kind at the same rounded pixel is skipped; a different kind overwrites the cell and is drawn.
class Stamps {
  public:
    Stamps(const QRect& bounds, double radius) : bounds_(bounds), radius_(radius) {
        // A negative width or height counts as 0, leaving no cells.
        seen_.assign(static_cast<std::size_t>(std::max(0, bounds.width())) *
                         static_cast<std::size_t>(std::max(0, bounds.height())),
                     0);
    }
    // Stamps the station's mark at `at` unless the same mark is there already.
    void put(QPainter& p, QPointF at, std::uint32_t colour, bool hollow) {
        // Rounded to a whole pixel; that pixel is both the mark's centre and its cell.
        const int x = static_cast<int>(std::lround(at.x())),
                  y = static_cast<int>(std::lround(at.y()));
        // Points outside the bounds are not drawn, which also keeps the cell index inside seen_.
        if (!bounds_.contains(x, y)) return;
        // Packs colour and hollowness into one key; a 24-bit colour doubled plus one still fits 32
        // bits, so keys never collide.
        const std::uint32_t key = colour * 2 + (hollow ? 1 : 0);
        auto found = ids_.find(key);
        if (found == ids_.end()) {
            // Ids start at 1 because 0 marks an untouched cell; id n is images_[n-1]. Each kind's
            // image is made the first time it is put.
            found = ids_.emplace(key, static_cast<std::uint16_t>(images_.size() + 1)).first;
            images_.push_back(stamp(rgb(colour), hollow, radius_));
        }
        std::uint16_t& cell = seen_[static_cast<std::size_t>(y - bounds_.top()) *
                                        static_cast<std::size_t>(bounds_.width()) +
                                    static_cast<std::size_t>(x - bounds_.left())];
        if (cell == found->second) return;
        cell = found->second;
        const QImage& image = images_[found->second - 1u];
        p.drawImage(QPoint(x - image.width() / 2, y - image.height() / 2), image);
    }

  private:
    QRect bounds_;
    double radius_;
    std::vector<std::uint16_t> seen_;
    std::map<std::uint32_t, std::uint16_t> ids_;
    std::vector<QImage> images_;
};

double stampRadius(const QRectF& area) {
    // One pixel of radius per 220 pixels of the shorter side, kept between 2 and 4.5: a side of
    // 660 gives 3.
    return std::clamp(std::min(area.width(), area.height()) / 220.0, 2.0, 4.5);
}

// The log's stations in two passes: never worked first, so that worked ones stay on top.
template <typename Place>
void drawStations(QPainter& p, const QRectF& area, const MapScene& scene, Place place,
                  std::vector<PlacedStation>* placed) {
    if (!scene.stations) return;
    // One Stamps for the whole drawing, so the skipping of repeated marks spans both passes.
    Stamps stamps(area.toAlignedRect(), stampRadius(area));
    const auto& all = *scene.stations;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const MapStation& s = all[i];
            // Pass 0 takes the stations never worked and pass 1 the worked ones; stations that
            // scene.shows refuses are skipped in both.
            if (s.worked != (pass == 1) || !scene.shows(s)) continue;
            const QPointF at = place(s.position);
            stamps.put(p, at, bandColour(s.band, s.worked), s.approximate);
            // Each shown station is recorded with its pixel and its index in scene.stations. This
            // holds even when its stamp was skipped as a repeat or fell outside the bounds.
            if (placed)
                placed->push_back({static_cast<float>(at.x()), static_cast<float>(at.y()),
                                   static_cast<std::uint32_t>(i)});
        }
    }
}

void drawHome(QPainter& p, QPointF at, double size) {
    p.setPen(QPen(kHome, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(at.x() - size, at.y() - size, 2 * size, 2 * size));
    p.drawLine(at - QPointF(size * 1.8, 0), at + QPointF(size * 1.8, 0));
    p.drawLine(at - QPointF(0, size * 1.8), at + QPointF(0, size * 1.8));
}

void drawShown(QPainter& p, QPointF at, const MapStation& s, double radius) {
    // A station not worked that has a band gets kNotWorked. An empty band, worked or not, matches
    // no entry and gets kOtherBand.
    const QColor c = rgb(bandColour(s.band, s.worked || s.band.empty()));
    p.setPen(QPen(kPath, 2));
    // Approximate positions are filled white like the hollow stamps. The outer ring at 3 times the
    // stamp radius sets the station apart from the marks around it.
    p.setBrush(s.approximate ? QBrush(Qt::white) : QBrush(c));
    p.drawEllipse(at, radius * 1.6, radius * 1.6);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, radius * 3, radius * 3);
}

// A box of text lines with a mark before each (or none), at a corner of `area`.
void drawBox(QPainter& p, const QRectF& area, bool bottom,
             const std::vector<std::pair<QString, std::function<void(QPointF)>>>& lines) {
    if (lines.empty()) return;
    const QFontMetricsF metrics(p.font());
    double width = 0;
    for (const auto& [text, mark] : lines)
        width = std::max(width, metrics.horizontalAdvance(text) + (mark ? 18 : 0));
    const double line = metrics.height() + 2;
    const QRectF box(area.left() + 6,
                     bottom ? area.bottom() - 6 - line * lines.size() - 8 : area.top() + 6,
                     width + 14, line * lines.size() + 8);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(box, 4, 4);
    double y = box.top() + 4;
    for (const auto& [text, mark] : lines) {
        double x = box.left() + 7;
        if (mark) {
            // The mark is centred 6 pixels into its slot, halfway down the line.
            mark(QPointF(x + 6, y + line / 2));
            x += 18;
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(x, y, width + 4, line), Qt::AlignVCenter | Qt::AlignLeft, text);
        y += line;
    }
}

void drawLegend(QPainter& p, const QRectF& area, const MapScene& scene, double radius) {
    std::vector<std::pair<QString, std::function<void(QPointF)>>> lines;
    auto dot = [&p, radius](QColor colour, bool hollow) {
        return [&p, radius, colour, hollow](QPointF at) {
            const QImage image = stamp(colour, hollow, radius + 1);
            p.drawImage(at - QPointF(image.width() / 2.0, image.height() / 2.0), image);
        };
    };
    for (std::string_view band : scene.bands) {
        // Once a band is chosen, only that band's entry is listed. scene.bands sets the order of
        // the entries.
        if (!scene.band.empty() && scene.band != band) continue;
        lines.emplace_back(QString::fromUtf8(band.data(), static_cast<qsizetype>(band.size())),
                           dot(rgb(bandColour(band)), false));
    }
    // Listed only when some station was never worked and no band is chosen.
    if (scene.anyNotWorked && scene.band.empty())
        lines.emplace_back(QString::fromStdString(scene.notWorkedCaption),
                           dot(rgb(bandColour({}, false)), false));
    // The approximate entry is added only after some other line, so a scene without entries draws
    // no box at all.
    if (!lines.empty())
        lines.emplace_back(QString::fromStdString(scene.approximateCaption),
                           dot(QColor(0x40, 0x40, 0x40), true));
    drawBox(p, area, false, lines);
}

void drawShownText(QPainter& p, const QRectF& area, const MapScene& scene) {
    std::vector<std::pair<QString, std::function<void(QPointF)>>> lines;
    for (const std::string& line : scene.shownText)
        lines.emplace_back(QString::fromStdString(line), nullptr);
    if (!lines.empty()) {
        // The font is put back after the box, so the text drawn next is not bold.
        QFont bold = p.font();
        QFont plain = bold;
        bold.setBold(true);
        p.setFont(bold);
        drawBox(p, area, true, lines);
        p.setFont(plain);
    }
}

QString kilometres(double km, const text::Separators& separators) {
    // The thousands are grouped by the scene's separators, and " km" is appended.
    return QString::fromStdString(text::formatNumber(km, "##,##0", separators) + " km");
}

void paintAzimuthal(QPainter& p, const QRectF& area, const MapScene& scene,
                    std::vector<PlacedStation>* placed) {
    const Disc disc = discOf(area);
    // Pixels per kilometre, so that kRimKm reaches the disc's edge.
    const double scale = disc.radius / kRimKm;
    auto toArea = [&area](PlanePoint km) { return azimuthalToArea(area, km); };
    QPainterPath rim;
    rim.addEllipse(disc.centre, disc.radius, disc.radius);
    p.setPen(Qt::NoPen);
    p.setBrush(kOcean);
    p.drawPath(rim);

    p.save();
    // Land, grid and stations are clipped to the disc; the rim, its labels and the marks drawn
    // after restore() are not.
    p.setClipPath(rim);
    if (scene.azimuthal) {
        for (const AzimuthalRing& ring : *scene.azimuthal) {
            QPolygonF outline;
            outline.reserve(static_cast<qsizetype>(ring.points.size()));
            for (const PlanePoint& km : ring.points) outline << toArea(km);
            QPainterPath land;
            land.addPolygon(outline);
            land.closeSubpath();
            QPainterPath fill = land;
            // With odd-even fill, the outline and the rim together fill only the band between
            // them. The coast is still stroked from `land` alone.
            if (ring.holdsAntipode) {
                // Its land lies between the outline and the rim.
                fill.addPath(rim);
                fill.setFillRule(Qt::OddEvenFill);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(kLand);
            p.drawPath(fill);
            p.setPen(QPen(kCoast, 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(land);
        }
    }
    // Distance rings every 5,000 km and bearing spokes every 30 degrees.
    p.setPen(QPen(kGrid, 1));
    p.setBrush(Qt::NoBrush);
    // Circles at 5,000, 10,000 km and so on, stopping below kRimKm, whose circle is the rim drawn
    // later.
    for (double km = 5000; km < kRimKm; km += 5000)
        p.drawEllipse(disc.centre, km * scale, km * scale);
    for (int bearing = 0; bearing < 360; bearing += 30) {
        const double a = bearing * kPi / 180;
        // Bearing 0 points up: x is the sine and y the cosine in kilometres, and azimuthalToArea
        // turns y upward on screen.
        p.drawLine(disc.centre, toArea({std::sin(a) * kRimKm, std::cos(a) * kRimKm}));
    }
    p.setPen(QColor(0x4a, 0x5f, 0x7a));
    for (double km = 5000; km < kRimKm; km += 5000) {
        // y = -km puts each distance label on the bearing-180 spoke, just right of its ring.
        const QPointF at = toArea({0, -km});
        p.drawText(QRectF(at.x() + 3, at.y() - 16, 120, 16), Qt::AlignLeft | Qt::AlignBottom,
                   kilometres(km, scene.separators));
    }
    if (scene.shown) {
        p.setPen(QPen(kPath, 2));
        // A straight line from the centre: in an azimuthal equidistant view, the short path from
        // home is a straight radius.
        p.drawLine(disc.centre,
                   toArea(AzimuthalEquidistant(scene.home).project(scene.shown->position)));
    }
    const AzimuthalEquidistant projection(scene.home);
    drawStations(
        p, area, scene, [&](geo::GeoPoint g) { return toArea(projection.project(g)); }, placed);
    p.restore();

    p.setPen(QPen(QColor(0x4a, 0x5f, 0x7a), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc.centre, disc.radius, disc.radius);
    // The bearings round the rim.
    for (int bearing = 0; bearing < 360; bearing += 30) {
        const double a = bearing * kPi / 180;
        // The labels sit halfway into the margin, outside the rim.
        const QPointF at(disc.centre.x() + std::sin(a) * (disc.radius + disc.margin / 2),
                         disc.centre.y() - std::cos(a) * (disc.radius + disc.margin / 2));
        p.drawText(QRectF(at.x() - 24, at.y() - 10, 48, 20), Qt::AlignCenter,
                   QString::number(bearing) + QChar(0x00B0));
    }
    // Home is always the centre of the azimuthal view.
    drawHome(p, disc.centre, 3.5);
    const double radius = stampRadius(area);
    if (scene.shown)
        drawShown(p, toArea(projection.project(scene.shown->position)), *scene.shown, radius);
}

void paintWorld(QPainter& p, const QRectF& area, const MapScene& scene,
                std::vector<PlacedStation>* placed) {
    const QRectF world = worldRectOf(area);
    auto toArea = [&area](double lon, double lat) { return worldToArea(area, {lat, lon}); };
    p.setPen(Qt::NoPen);
    p.setBrush(kOcean);
    p.drawRect(world);
    p.save();
    p.setClipRect(world);
    if (scene.world) {
        for (const WorldRing& ring : *scene.world) {
            // x can pass ±180, so each ring is tried at three shifts. A copy whose longitude span
            // misses -180..180 entirely is skipped; the rest are clipped to the world rectangle.
            for (double shift : {-360.0, 0.0, 360.0}) {
                double west = 1e9, east = -1e9;
                for (const PlanePoint& v : ring.points) {
                    west = std::min(west, v.x + shift);
                    east = std::max(east, v.x + shift);
                }
                if (east < -180 || west > 180) continue;
                QPolygonF outline;
                for (const PlanePoint& v : ring.points) outline << toArea(v.x + shift, v.y);
                p.setPen(Qt::NoPen);
                p.setBrush(kLand);
                p.drawPolygon(outline);
                // The coast: not the edges along the pole's side of the map.
                const qsizetype coast = ring.roundPole ? outline.size() - 2 : outline.size();
                QPolygonF line = outline.mid(0, coast);
                if (!ring.roundPole) line << outline.front();
                p.setPen(QPen(kCoast, 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(line);
            }
        }
    }
    p.setPen(QPen(kGrid, 1));
    // Meridians every 30 degrees from -150 to 150 and parallels from -60 to 60; the frame drawn
    // after restore() marks ±180 and ±90.
    for (int lon = -150; lon < 180; lon += 30) p.drawLine(toArea(lon, 90), toArea(lon, -90));
    for (int lat = -60; lat < 90; lat += 30) p.drawLine(toArea(-180, lat), toArea(180, lat));
    // Night and the greyline.
    if (!scene.shade.empty() && scene.shadeWidth > 0 && scene.shadeHeight > 0) {
        QImage night(scene.shadeWidth, scene.shadeHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < scene.shadeHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(night.scanLine(y));
            for (int x = 0; x < scene.shadeWidth; ++x) {
                // scene.shade is row-major, one alpha value per cell, stretched over the world
                // rectangle. Blue a*40/255 never exceeds alpha, as the premultiplied format needs:
                // a = 255 gives blue 40.
                const int a = scene.shade[static_cast<std::size_t>(y * scene.shadeWidth + x)];
                row[x] = qRgba(0, 0, a * 40 / 255, a);
            }
        }
        // Filtered scaling, so the coarse grid stretches without hard steps between cells.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(world, night);
    }
    // The sun's mark is drawn only together with a terminator of two points or more.
    if (scene.terminator.size() > 1) {
        QPolygonF line;
        for (const geo::GeoPoint& g : scene.terminator) line << toArea(g.longitude, g.latitude);
        p.setPen(QPen(QColor(0x30, 0x30, 0x60, 160), 1.2));
        p.drawPolyline(line);
        const QPointF sun = toArea(scene.subSolar.longitude, scene.subSolar.latitude);
        p.setPen(QPen(QColor(0xc0, 0x80, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xd0, 0x20));
        p.drawEllipse(sun, 6, 6);
    }
    // The short path, broken where it crosses the 180th meridian.
    if (scene.shown) {
        p.setPen(QPen(kPath, 2));
        p.setBrush(Qt::NoBrush);
        const auto path = greatCirclePath(scene.home, scene.shown->position, 256);
        QPolygonF line;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // A jump of more than 180 degrees between neighbours marks the meridian crossing: the
            // line so far is drawn and a new one begun, so no stroke runs across the whole map.
            if (i > 0 && std::fabs(path[i].longitude - path[i - 1].longitude) > 180) {
                p.drawPolyline(line);
                line.clear();
            }
            line << toArea(path[i].longitude, path[i].latitude);
        }
        p.drawPolyline(line);
    }
    drawStations(
        p, area, scene, [&](geo::GeoPoint g) { return toArea(g.longitude, g.latitude); }, placed);
    p.restore();
    p.setPen(QPen(QColor(0x4a, 0x5f, 0x7a), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(world);
    // Home, the frame and the shown station come after restore(), so they are drawn over
    // everything else and outside the clip.
    drawHome(p, toArea(scene.home.longitude, scene.home.latitude), 3.5);
    if (scene.shown)
        drawShown(p, toArea(scene.shown->position.longitude, scene.shown->position.latitude),
                  *scene.shown, stampRadius(area));
}

}  // namespace

QPointF worldToArea(const QRectF& area, geo::GeoPoint p) {
    const QRectF world = worldRectOf(area);
    // Equirectangular: longitude -180..180 runs across the width and latitude 90..-90 down the
    // height. In a 720x360 rectangle, 0,0 lands 360 and 180 pixels from its top-left corner.
    return {world.left() + (p.longitude + 180) / 360 * world.width(),
            world.top() + (90 - p.latitude) / 180 * world.height()};
}

QPointF azimuthalToArea(const QRectF& area, PlanePoint km) {
    const Disc disc = discOf(area);
    const double scale = disc.radius / kRimKm;
    // Scaled so that kRimKm meets the disc's edge; y is subtracted because screen y grows downward
    // while north is up.
    return {disc.centre.x() + km.x * scale, disc.centre.y() - km.y * scale};
}

void paintMap(QPainter& painter, const QRectF& area, const MapScene& scene,
              std::vector<PlacedStation>* placed) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // The shorter side over 55, kept between 10 and 14 pixels: a side of 660 gives 12.
    font.setPixelSize(
        static_cast<int>(std::clamp(std::min(area.width(), area.height()) / 55, 10.0, 14.0)));
    painter.setFont(font);
    // Cleared first, so afterwards it holds only this drawing's stations.
    if (placed) placed->clear();
    if (scene.view == MapView::World)
        paintWorld(painter, area, scene, placed);
    else
        paintAzimuthal(painter, area, scene, placed);
    // The legend (top left) and the shown station's text (bottom left) come after either view and
    // outside its clip, so they sit on top.
    drawLegend(painter, area, scene, stampRadius(area));
    drawShownText(painter, area, scene);
    // Paired with the save() above, so the caller's font and render hints come back unchanged.
    painter.restore();
}

QImage renderMap(const MapScene& scene, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Filled white first, because nothing is painted outside the world rectangle or the disc.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintMap(painter, QRectF(QPointF(0, 0), QSizeF(size)), scene);
    // Ending the painter finishes all painting on the image before it is returned.
    painter.end();
    return image;
}

}  // namespace map
