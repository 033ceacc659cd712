// The land outlines: the shipped file read whole, its rings in both views, and hostile files
// refused with the file and line named.
#include "map/land_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "map/land_geometry.h"
#include "support/temp_dir.h"

namespace {

std::filesystem::path shippedData() {
    // An unset variable gives an empty path, which is passed to load as it stands.
    const char* data = std::getenv("TSFREC_SOURCE_DATA");
    return data ? std::filesystem::path(data) : std::filesystem::path();
}

TEST(LandOutlines, ASmallFileGivesItsPointsFromTheSteps) {
    // Three points from 0 0 by the steps: 1 N 2 W, then 1.5 N 2 W, then 1 N 1 W.
    auto land = map::LandOutlines::parse("TIERRA 1 1 3\r\n3 100 -200 50 0 -50 100\r\n", "T");
    ASSERT_TRUE(land) << land.error().text();
    ASSERT_EQ(land->ringCount(), 1u);
    const auto ring = land->ring(0);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_DOUBLE_EQ(ring[0].latitude, 1);
    EXPECT_DOUBLE_EQ(ring[0].longitude, -2);
    EXPECT_DOUBLE_EQ(ring[1].latitude, 1.5);
    EXPECT_DOUBLE_EQ(ring[1].longitude, -2);
    EXPECT_DOUBLE_EQ(ring[2].latitude, 1);
    EXPECT_DOUBLE_EQ(ring[2].longitude, -1);
}

TEST(LandOutlines, HostileFilesAreRefusedNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"", "TIERRA.TXT: line 1: \"TIERRA 1 RINGS POINTS\" expected"},
        {"TIERRA 2 1 3\r\n3 0 0 1 1 1 -1\r\n", "line 1: \"TIERRA 1 RINGS POINTS\" expected"},
        {"TIERRA 1 1 3 4\r\n3 0 0 1 1 1 -1\r\n", "line 1: \"TIERRA 1 RINGS POINTS\" expected"},
        {"TIERRA 1 99999 300000\r\n", "line 1: 99999 rings of 300000 points are beyond"},
        {"TIERRA 1 1 3\r\n2 0 0 1 1\r\n", "line 2: a ring's point count"},
        {"TIERRA 1 1 3\r\n3 0 0 100 0\r\n", "line 2: point 3 of 3 is missing"},
        {"TIERRA 1 1 3\r\n3 0 0 1 x 0 1\r\n", "line 2: point 2 of 3 is missing"},
        {"TIERRA 1 1 3\r\n3 9000 0 1 0 0 1\r\n", "line 2: point 2 is off the earth"},
        {"TIERRA 1 1 3\r\n3 0 0 0 99999999999999999999 0 1\r\n", "line 2: point 2 of 3 is missing"},
        {"TIERRA 1 1 3\r\n3 0 0 1 0 0 1 7\r\n", "line 2: more numbers than the ring's 3 points"},
        {"TIERRA 1 1 3\r\n3 0 0 1 0 0 1\r\n3 0 0 1 0 0 1\r\n",
         "line 3: more rings than the first line says"},
        {"TIERRA 1 2 6\r\n3 0 0 1 0 0 1\r\n",
         "holds 1 rings of 3 points, the first line says 2 of 6"},
        {"TIERRA 1 2 6\r\n\r\n3 0 0 1 0 0 1\r\n", "line 2: a ring's point count"},
    };
    for (const Case& c : cases) {
        auto land = map::LandOutlines::parse(c.text, "TIERRA.TXT");
        ASSERT_FALSE(land) << c.text;
        // Every message names the file given to parse, whatever line failed.
        EXPECT_NE(land.error().text().find("TIERRA.TXT"), std::string::npos) << c.text;
        EXPECT_NE(land.error().text().find(c.said), std::string::npos) << c.text << "\n"
                                                                       << land.error().text();
    }
}

TEST(LandOutlines, AFileBeyondTheBoundIsRefusedBeforeItIsRead) {
    testing_support::TempDir dir;
    {
        // Binary mode keeps the CR LF line ends as written; the file then exceeds the bound by the
        // header's length.
        std::ofstream out(dir / "TIERRA.TXT", std::ios::binary);
        out << "TIERRA 1 1 3\r\n" << std::string(map::LandOutlines::kMaxFileBytes, ' ');
    }
    // load takes the directory and reads TIERRA.TXT inside it.
    auto land = map::LandOutlines::load(dir.path());
    ASSERT_FALSE(land);
    EXPECT_NE(land.error().text().find("TIERRA.TXT: the file is larger than"), std::string::npos)
        << land.error().text();
    std::filesystem::remove(dir / "TIERRA.TXT");
    // A missing file is also an error naming TIERRA.TXT.
    auto missing = map::LandOutlines::load(dir.path());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().text().find("TIERRA.TXT"), std::string::npos);
}

TEST(LandOutlines, TheShippedLandHoldsTheContinentsAndNotTheOceans) {
    auto land = map::LandOutlines::load(shippedData());
    ASSERT_TRUE(land) << land.error().text();
    // Natural Earth's 110m land: 126 rings (tools/geodata/land.tsv has 126 ring numbers and
    // 4,995 lines).
    EXPECT_EQ(land->ringCount(), 126u);
    EXPECT_EQ(land->pointCount(), 4995u);
    const auto world = map::worldRings(*land);
    // Counts every ring holding a point rather than stopping at the first, so overlapping rings
    // would show as 2.
    auto onLand = [&](geo::GeoPoint p) {
        int rings = 0;
        for (const map::WorldRing& r : world) rings += map::ringHolds(r, p) ? 1 : 0;
        return rings;
    };
    struct Place {
        const char* name;
        geo::GeoPoint p;
        int rings;
    };
    const Place places[] = {
        {"Madrid", {40.42, -3.70}, 1},
        {"Tokyo", {35.69, 139.69}, 1},
        {"Buenos Aires", {-34.6, -60.0}, 1},
        {"Chukotka, east of 180", {66.0, -172.0}, 1},
        {"Chukotka, west of 180", {66.0, 175.0}, 1},
        {"the south pole", {-89.9, 0}, 1},
        {"the Atlantic", {30.0, -40.0}, 0},
        {"the Pacific", {0.0, -150.0}, 0},
        {"the north pole", {89.9, 0}, 0},
    };
    for (const Place& place : places) EXPECT_EQ(onLand(place.p), place.rings) << place.name;
    int roundPole = 0;
    // The south pole lies in the one ring marked as going round a pole; the north pole lies in
    // none.
    for (const map::WorldRing& r : world) roundPole += r.roundPole ? 1 : 0;
    EXPECT_EQ(roundPole, 1);  // Antarctica
}

TEST(LandOutlines, OnTheMadridMapOnlyTheRingOfItsAntipodeLiesAgainstTheRim) {
    auto land = map::LandOutlines::load(shippedData());
    ASSERT_TRUE(land) << land.error().text();
    // Madrid's antipode, 40.42 S 176.3 E, is on New Zealand's North Island.
    const map::AzimuthalEquidistant projection({40.42, -3.70});
    const auto world = map::worldRings(*land);
    // 150 is the longest step allowed on the map, in km, as the loop below checks.
    const auto rings = map::azimuthalRings(*land, world, projection, 150);
    // One map ring per land ring in the same order, so world[i] is the geographic view of
    // rings[i].
    ASSERT_EQ(rings.size(), land->ringCount());
    int againstRim = 0;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (!rings[i].holdsAntipode) continue;
        ++againstRim;
        EXPECT_TRUE(map::ringHolds(world[i], {-40.42, 176.3}));
    }
    EXPECT_EQ(againstRim, 1);
    // No step of any ring is longer than 150 km on the map.
    double longest = 0;
    for (const map::AzimuthalRing& r : rings) {
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            // The index wraps, so the closing step from the last point back to the first is
            // measured too.
            const map::PlanePoint a = r.points[i], b = r.points[(i + 1) % r.points.size()];
            longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
        }
    }
    // The 0.01 allows for floating-point rounding on the bound.
    EXPECT_LE(longest, 150.01);
}

}  // namespace
