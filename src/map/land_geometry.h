// The land outlines made ready to fill and stroke in each view: in the world view each ring
// with its longitudes made continuous across the 180th meridian (a ring round a pole closed
// along the pole's edge of the map), in the azimuthal view each ring projected, with points
// added along the great circle where a step would otherwise be long on the map, and marked when
// it holds the antipode (its land then lies between its outline and the rim).
#pragma once

#include <vector>

#include "map/land_outlines.h"
#include "map/projection.h"

namespace map {

struct WorldRing {
    // Longitude (x) and latitude (y); x may run past -180 or 180 where the ring crosses the
    // meridian: draw it again 360 degrees to the other side.
    std::vector<PlanePoint> points;
    // The ring goes round a pole: its last two points are on the pole's edge of the map and
    // the edges to them are not coast.
    bool roundPole = false;
};

std::vector<WorldRing> worldRings(const LandOutlines& land);

// Whether the land of `ring` holds `p`.
bool ringHolds(const WorldRing& ring, geo::GeoPoint p);

struct AzimuthalRing {
    std::vector<PlanePoint> points;  // kilometres from the centre
    bool holdsAntipode = false;
};

// `world` is worldRings(land). No step between two points is longer than `maxStepKm` on the
// map, unless it would take more than 4,095 added points between two points of the ring.
std::vector<AzimuthalRing> azimuthalRings(const LandOutlines& land,
                                          const std::vector<WorldRing>& world,
                                          const AzimuthalEquidistant& projection, double maxStepKm);

}  // namespace map
