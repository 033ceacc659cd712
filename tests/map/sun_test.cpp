// The sun's place against an ephemeris: the sub-solar points below are the apparent geocentric
// declination and the right ascension less the apparent Greenwich sidereal time, computed with
// PyEphem 4.1.4 (its own VSOP87 theory of the sun) for each moment.
#include "map/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "map/projection.h"

namespace {

struct Instant {
    const char* when;
    std::time_t utc;
    double latitude, longitude;
};

// The March equinox and the June solstice of 2024, and a day of the largest equation of time.
const Instant kInstants[] = {
    {"2024-03-20 03:06 UTC", 1710903960, 0.000, 135.355},
    {"2024-06-20 20:51 UTC", 1718916660, 23.438, -132.304},
    {"2025-11-03 12:00 UTC", 1762171200, -15.227, -4.108},
};

TEST(Sun, TheSubSolarPointAtKnownInstants) {
    for (const Instant& i : kInstants) {
        const geo::GeoPoint p = map::subSolarPoint(i.utc);
        EXPECT_NEAR(p.latitude, i.latitude, 0.02) << i.when;
        EXPECT_NEAR(p.longitude, i.longitude, 0.05) << i.when;
        EXPECT_NEAR(map::sunElevation(p, p), 90, 1e-6) << i.when;
    }
}

TEST(Sun, TheTerminatorAtTheEquinoxRunsThroughThePoles) {
    const geo::GeoPoint sun = map::subSolarPoint(kInstants[0].utc);
    const auto line = map::terminator(sun, 360);
    ASSERT_EQ(line.size(), 361u);
    for (const geo::GeoPoint& p : line) {
        // Every point is a quarter turn from the sub-solar point: the sun on its horizon.
        EXPECT_NEAR(map::sunElevation(p, sun), 0, 1e-6) << p.longitude;
        EXPECT_NEAR(map::courseBetween(sun, p).km, map::kRimKm / 2, 0.5) << p.longitude;
    }
    // With the sun over the equator the terminator is the two meridians 90 degrees from it:
    // it crosses the equator at 135.355 - 90 = 45.355 and 135.355 + 90 - 360 = -134.645.
    std::vector<double> crossings;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if ((line[i - 1].latitude < 0) != (line[i].latitude < 0))
            crossings.push_back((line[i - 1].longitude + line[i].longitude) / 2);
    }
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR(crossings[0], -134.645, 1);
    EXPECT_NEAR(crossings[1], 45.355, 1);
}

TEST(Sun, TheTerminatorAtTheJuneSolsticeTouchesThePolarCircles) {
    const geo::GeoPoint sun = map::subSolarPoint(kInstants[1].utc);
    const auto line = map::terminator(sun, 3600);
    double north = -90, south = 90, northLongitude = 0;
    for (const geo::GeoPoint& p : line) {
        if (p.latitude > north) north = p.latitude, northLongitude = p.longitude;
        south = std::min(south, p.latitude);
    }
    // The sun 23.438 N: the line reaches 90 - 23.438 = 66.562 N opposite the sun (longitude
    // -132.304 + 180 = 47.696) and 66.562 S under it.
    EXPECT_NEAR(north, 66.562, 0.03);
    EXPECT_NEAR(northLongitude, 47.696, 0.1);
    EXPECT_NEAR(south, -66.562, 0.03);
}

TEST(Sun, TheNightShadeIsClearUnderTheSunAndFullOppositeIt) {
    const geo::GeoPoint sun{0, 0};
    // Cells of 10 by 10 degrees: cell (18, 9) has its centre at 5 E 5 S, near the sun; cell
    // (0, 9) at 175 W 5 S, near the antisolar point.
    const auto shade = map::nightShade(sun, 36, 18, 200);
    ASSERT_EQ(shade.size(), 36u * 18u);
    EXPECT_EQ(shade[9 * 36 + 18], 0);
    EXPECT_EQ(shade[9 * 36 + 0], 200);
    // 95 E on the equator: the sun 5 degrees below the horizon, in the twilight band.
    const int twilight = shade[9 * 36 + 27];
    EXPECT_GT(twilight, 200 / 3);
    EXPECT_LT(twilight, 200);
}

}  // namespace
