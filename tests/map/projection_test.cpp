// The azimuthal equidistant projection against points worked out by hand. Expected values were
// computed apart from this code, in Python with unit vectors: the bearing from the east and
// north components of the target's vector in the plane tangent at Madrid, the distance from the
// angle between the vectors (atan2 of the cross and dot products) times 6370.0015 km, the
// log's 111.1775 km per degree.
#include "map/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The home station of the program by default: 40 25 N 3 42 W.
const geo::GeoPoint kMadrid{40 + 25 / 60.0, -(3 + 42 / 60.0)};

double bearingOf(map::PlanePoint p) {
    const double b = std::atan2(p.x, p.y) * 180 / map::kPi;
    return b < 0 ? b + 360 : b;
}

TEST(AzimuthalEquidistant, HomeIsTheCentreAndItsAntipodeLiesOnTheRim) {
    const map::AzimuthalEquidistant projection(kMadrid);
    const map::PlanePoint centre = projection.project(kMadrid);
    EXPECT_NEAR(centre.x, 0, 1e-9);
    EXPECT_NEAR(centre.y, 0, 1e-9);
    // Half the great circle: 180 degrees of 111.1775 km.
    EXPECT_NEAR(map::kRimKm, 20011.95, 0.01);
    const map::PlanePoint antipode = projection.project({-kMadrid.latitude, 176.3});
    EXPECT_NEAR(std::hypot(antipode.x, antipode.y), map::kRimKm, 0.01);
    // A step short of the antipode is on the rim's side too, in its own direction.
    const map::PlanePoint near = projection.project({-kMadrid.latitude + 0.01, 176.3});
    EXPECT_NEAR(std::hypot(near.x, near.y), map::kRimKm - 0.01 * 111.1775, 0.05);
}

TEST(AzimuthalEquidistant, APointDueEastAt5000KmLiesOnTheFirstRing) {
    // 5,000 km from Madrid on bearing 90: the vector turned by 5000 / 6370.0015 radians towards
    // the local east, 27.300774 N 48.990272 E.
    const map::PlanePoint p = map::AzimuthalEquidistant(kMadrid).project({27.300774, 48.990272});
    EXPECT_NEAR(p.x, 5000, 0.1);
    EXPECT_NEAR(p.y, 0, 0.1);
}

TEST(AzimuthalEquidistant, CapitalsLieOnTheirBearingsAndDistancesFromMadrid) {
    struct Case {
        const char* city;
        geo::GeoPoint position;
        double bearing;  // degrees
        double km;
    };
    const Case cases[] = {
        {"Paris", {48.8566, 2.3522}, 24.94, 1052.6},
        {"Moscow", {55.7558, 37.6173}, 46.27, 3439.6},
        {"Washington", {38.8951, -77.0364}, 294.09, 6088.0},
        {"Tokyo", {35.6895, 139.6917}, 29.19, 10760.3},
        {"Buenos Aires", {-34.6037, -58.3816}, 222.19, 10043.6},
        {"Canberra", {-35.2809, 149.1300}, 85.23, 17569.8},
    };
    const map::AzimuthalEquidistant projection(kMadrid);
    for (const Case& c : cases) {
        const map::PlanePoint p = projection.project(c.position);
        EXPECT_NEAR(bearingOf(p), c.bearing, 0.01) << c.city;
        EXPECT_NEAR(std::hypot(p.x, p.y), c.km, 0.1) << c.city;
        const map::Course course = map::courseBetween(kMadrid, c.position);
        EXPECT_NEAR(course.bearing, c.bearing, 0.01) << c.city;
        EXPECT_NEAR(course.km, c.km, 0.1) << c.city;
    }
}

TEST(GreatCircle, ThePathFromTheEquatorToThePoleRunsAlongTheMeridian) {
    // 0 N 10 E to the north pole: 90 degrees in nine steps of ten along longitude 10.
    const auto path = map::greatCirclePath({0, 10}, {90, 10}, 9);
    ASSERT_EQ(path.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(path[static_cast<std::size_t>(i)].latitude, 10 * i, 1e-9) << i;
        EXPECT_NEAR(path[static_cast<std::size_t>(i)].longitude, 10, 1e-9) << i;
    }
    EXPECT_NEAR(path.back().latitude, 90, 1e-9);
    // Along the equator the short way round crosses the 180th meridian: halfway from 170 E to
    // 170 W is 180.
    const geo::GeoPoint middle = map::alongGreatCircle({0, 170}, {0, -170}, 0.5);
    EXPECT_NEAR(std::fabs(middle.longitude), 180, 1e-9);
    EXPECT_NEAR(middle.latitude, 0, 1e-9);
}

}  // namespace
