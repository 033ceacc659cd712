// The geometry of the map's two views. The azimuthal equidistant projection centred on the home
// station is the one a beam heading is read from: a station lies on its short-path bearing from
// the centre, at its great-circle distance; the rim is the antipode. The world view plots
// longitude and latitude as they are.
#pragma once

#include <vector>

#include "geo/entity_positions.h"

namespace map {

inline constexpr double kPi = 3.14159265358979323846;
// Kilometres per radian of great circle: the log's 111.1775 km per degree, so that the map's
// rings and the distances the log windows show agree.
inline constexpr double kKmPerRadian = 111.1775 * 57.2957795131;
// Half the great circle: the distance of the antipode and the radius of the azimuthal map.
inline constexpr double kRimKm = kPi * kKmPerRadian;

// A point of the plane: kilometres east (x) and north (y) of the centre in the azimuthal view;
// degrees of longitude (x) and latitude (y) in the world view.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

class AzimuthalEquidistant {
  public:
    explicit AzimuthalEquidistant(geo::GeoPoint centre);

    // The point at the bearing and distance of `p` from the centre. The antipode, whose bearing
    // is undefined, lies due south on the rim.
    PlanePoint project(geo::GeoPoint p) const;
    geo::GeoPoint centre() const { return centre_; }

  private:
    geo::GeoPoint centre_;
    double sinLat_, cosLat_;
};

// The great-circle distance in kilometres and the initial bearing in degrees (0 to 360, 0
// north, 90 east) from `from` to `to`; bearing 0 when the two points coincide or are antipodes.
struct Course {
    double km = 0;
    double bearing = 0;
};
Course courseBetween(geo::GeoPoint from, geo::GeoPoint to);

// `segments` + 1 points of the short great-circle path from `from` to `to`, both ends included
// (`segments` at least 1).
std::vector<geo::GeoPoint> greatCirclePath(geo::GeoPoint from, geo::GeoPoint to, int segments);

// The point `fraction` (0 to 1) of the way along the short great circle from `from` to `to`.
geo::GeoPoint alongGreatCircle(geo::GeoPoint from, geo::GeoPoint to, double fraction);

}  // namespace map
