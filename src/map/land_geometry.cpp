// The outlines' geometry in the two views.
#include "map/land_geometry.h"

#include <algorithm>
#include <cmath>

namespace map {

// Unwraps each ring by adding each longitude step taken the short way round, so x runs on without
// a jump at the 180th meridian; points 179 then -179 make a step of +2, giving x 181.
std::vector<WorldRing> worldRings(const LandOutlines& land) {
    std::vector<WorldRing> rings;
    rings.reserve(land.ringCount());
    for (std::size_t r = 0; r < land.ringCount(); ++r) {
        const auto ring = land.ring(r);
        WorldRing out;
        out.points.reserve(ring.size() + 2);
        // Reads ring[0] without a check: it relies on each ring holding a point, which
        // LandOutlines::parse keeps at 3 or more. `latitudes` is summed only to tell which pole a
        // ring goes round.
        double x = ring[0].longitude, latitudes = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (i > 0) {
                double step = ring[i].longitude - ring[i - 1].longitude;
                if (step > 180) step -= 360;
                if (step < -180) step += 360;
                x += step;
            }
            out.points.push_back({x, ring[i].latitude});
            latitudes += ring[i].latitude;
        }
        // Back to the first point: a ring round a pole ends a whole turn away from where it began.
        double closing = ring[0].longitude - ring.back().longitude;
        if (closing > 180) closing -= 360;
        if (closing < -180) closing += 360;
        // The net longitude travelled round the whole closed ring: near 0 for an ordinary ring,
        // near ±360 for one round a pole; more than 180 either way counts as round a pole.
        const double turn = x + closing - ring[0].longitude;
        if (std::fabs(turn) > 180) {
            // Chosen by the sign of the latitude sum, so a ring lying mostly south is closed along
            // the south edge (-90).
            const double pole = latitudes < 0 ? -90 : 90;
            // Two points close the polygon through the map's edge: straight to the pole at the
            // unwrapped end, then along the pole's edge back to the first point's longitude.
            out.points.push_back({x + closing, pole});
            out.points.push_back({ring[0].longitude, pole});
            out.roundPole = true;
        }
        rings.push_back(std::move(out));
    }
    return rings;
}

bool ringHolds(const WorldRing& ring, geo::GeoPoint p) {
    // Even-odd test on the plane, with the point also a turn to either side.
    for (double shift : {-360.0, 0.0, 360.0}) {
        const double px = p.longitude + shift, py = p.latitude;
        bool inside = false;
        const auto& v = ring.points;
        // j trails i, so every edge v[j]–v[i] is checked, the closing one included; a horizontal
        // edge fails the first test, which also keeps the division from being by zero.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            if ((v[i].y > py) != (v[j].y > py) &&
                px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

namespace {

// The points strictly between `a` (of `from`) and `b` (of `to`), halving the great circle until
// no step is longer than `maxStepKm` on the map or the halving is 12 deep.
void addBetween(const AzimuthalEquidistant& projection, geo::GeoPoint from, geo::GeoPoint to,
                PlanePoint a, PlanePoint b, double maxStepKm, int depth,
                std::vector<PlanePoint>& out) {
    // The test is on the map length, not the arc, because a short step on the ground can be long
    // on the plane near the antipode; depth 12 caps a pair at 2^12 - 1 = 4,095 added points.
    if (depth >= 12 || std::hypot(b.x - a.x, b.y - a.y) <= maxStepKm) return;
    const geo::GeoPoint middle = alongGreatCircle(from, to, 0.5);
    const PlanePoint m = projection.project(middle);
    addBetween(projection, from, middle, a, m, maxStepKm, depth + 1, out);
    // Recursing into the first half before pushing the middle and into the second half after keeps
    // the added points in order from a to b.
    out.push_back(m);
    addBetween(projection, middle, to, m, b, maxStepKm, depth + 1, out);
}

}  // namespace

std::vector<AzimuthalRing> azimuthalRings(const LandOutlines& land,
                                          const std::vector<WorldRing>& world,
                                          const AzimuthalEquidistant& projection,
                                          double maxStepKm) {
    const geo::GeoPoint home = projection.centre();
    // The opposite latitude and the longitude half a turn away, kept within -180..180: home at 10
    // gives -170, at -30 gives 150, and at 0 gives 180.
    const geo::GeoPoint antipode{-home.latitude,
                                 home.longitude > 0 ? home.longitude - 180 : home.longitude + 180};
    std::vector<AzimuthalRing> rings;
    rings.reserve(land.ringCount());
    for (std::size_t r = 0; r < land.ringCount(); ++r) {
        const auto ring = land.ring(r);
        AzimuthalRing out;
        // Taken from the world-view ring of the same index; when `world` is shorter, the ring
        // counts as not holding the antipode.
        out.holdsAntipode = r < world.size() && ringHolds(world[r], antipode);
        out.points.reserve(ring.size());
        const PlanePoint first = projection.project(ring[0]);
        PlanePoint a = first;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The last point pairs with the first, closing the ring, and reuses `first`'s
            // projection rather than projecting it again.
            const geo::GeoPoint to = ring[(i + 1) % ring.size()];
            const PlanePoint b = i + 1 < ring.size() ? projection.project(to) : first;
            out.points.push_back(a);
            addBetween(projection, ring[i], to, a, b, maxStepKm, 0, out.points);
            a = b;
        }
        rings.push_back(std::move(out));
    }
    return rings;
}

}  // namespace map
