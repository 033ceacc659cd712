// Spherical trigonometry of the map's views.
#include "map/projection.h"

#include <algorithm>
#include <cmath>

namespace map {

namespace {

// Degrees to radians.
constexpr double kDegree = kPi / 180;

struct Vector {
    double x, y, z;
};

// Unit vector: x at longitude 0 on the equator, y at 90° east, z at the north pole.
Vector unit(geo::GeoPoint p) {
    const double lat = p.latitude * kDegree, lon = p.longitude * kDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

geo::GeoPoint pointOf(const Vector& v) {
    // Latitude comes from atan2 against the equatorial length, so the vector need not be of unit
    // length.
    return {std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree, std::atan2(v.y, v.x) / kDegree};
}

}  // namespace

// The centre's sine and cosine are kept, since every land point is projected from the same centre.
AzimuthalEquidistant::AzimuthalEquidistant(geo::GeoPoint centre)
    : centre_(centre),
      sinLat_(std::sin(centre.latitude * kDegree)),
      cosLat_(std::cos(centre.latitude * kDegree)) {}

PlanePoint AzimuthalEquidistant::project(geo::GeoPoint p) const {
    const double lat = p.latitude * kDegree;
    const double dLon = (p.longitude - centre_.longitude) * kDegree;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat), cosDLon = std::cos(dLon);
    // East and north components of the direction to the point, and the cosine of the angle.
    const double east = cosLat * std::sin(dLon);
    const double north = cosLat_ * sinLat - sinLat_ * cosLat * cosDLon;
    const double cosAngle = sinLat_ * sinLat + cosLat_ * cosLat * cosDLon;
    const double sinAngle = std::hypot(east, north);
    // A near-zero sine means the centre itself (cosine positive, the origin) or the antipode (due
    // south on the rim).
    if (sinAngle < 1e-12) return cosAngle > 0 ? PlanePoint{} : PlanePoint{0, -kRimKm};
    // The vector (east, north) has length sin(angle), so scaling by angle·kKmPerRadian/sin(angle)
    // sets its length to the great-circle distance. A point 90° away ends up 90 × 111.1775 =
    // 10,005.975 km from the centre.
    const double scale = std::atan2(sinAngle, cosAngle) * kKmPerRadian / sinAngle;
    return {east * scale, north * scale};
}

Course courseBetween(geo::GeoPoint from, geo::GeoPoint to) {
    const PlanePoint p = AzimuthalEquidistant(from).project(to);
    const double km = std::hypot(p.x, p.y);
    // The antipode projects to (0, -kRimKm), which atan2 would call 180°. This test gives it
    // bearing 0, as for coincident points.
    if (km < 1e-9 || std::fabs(km - kRimKm) < 1e-6) return {km, 0};
    // atan2(east, north) measures clockwise from north: a point due east gives 90.
    double bearing = std::atan2(p.x, p.y) / kDegree;
    if (bearing < 0) bearing += 360;
    return {km, bearing};
}

geo::GeoPoint alongGreatCircle(geo::GeoPoint from, geo::GeoPoint to, double fraction) {
    const Vector a = unit(from), b = unit(to);
    // Rounding can push the dot product past ±1, where acos would return NaN.
    const double dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0);
    const double angle = std::acos(dot);
    if (angle < 1e-12) return from;
    const double s = std::sin(angle);
    // Antipodes have no one great circle: go through the north (or south) pole's meridian.
    if (s < 1e-9) {
        const geo::GeoPoint pole{from.latitude >= 0 ? 90.0 : -90.0, from.longitude};
        // Each half of `fraction` covers one leg via the pole: 0.25 is halfway from `from` to the
        // pole.
        return fraction < 0.5 ? alongGreatCircle(from, pole, fraction * 2)
                              : alongGreatCircle(pole, to, fraction * 2 - 1);
    }
    // Spherical interpolation weights: fraction 0 gives `a`, 1 gives `b`.
    const double wa = std::sin((1 - fraction) * angle) / s, wb = std::sin(fraction * angle) / s;
    return pointOf({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
}

std::vector<geo::GeoPoint> greatCirclePath(geo::GeoPoint from, geo::GeoPoint to, int segments) {
    // Segments below 1 become 1. Segments 4 gives fractions 0, 0.25, 0.5, 0.75 and 1, which is
    // five points.
    segments = std::max(1, segments);
    std::vector<geo::GeoPoint> path;
    path.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i)
        path.push_back(alongGreatCircle(from, to, static_cast<double>(i) / segments));
    return path;
}

}  // namespace map
