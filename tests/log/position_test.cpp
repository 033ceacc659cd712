// Distances, locators, the home station setting and the distance text.
#include "log/position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stationlog::CalcularDistancias;
using stationlog::CalcularLocator;
using stationlog::HomeStation;
using stationlog::Position;

constexpr double kCircumference = 40023.9;

// Builds a Position from degrees, minutes and hemisphere letter, latitude first; minutes are not
// limited to 0–59 here, as the test of differently written coordinates relies on.
Position at(double gLat, double mLat, std::string cLat, double gLon, double mLon,
            std::string cLon) {
    return {gLat, mLat, std::move(cLat), gLon, mLon, std::move(cLon)};
}

// One distance expectation: the short and long path in km, with its own tolerance; the home case
// uses tolerance 0, so both paths must be exactly zero.
struct DistanceCase {
    const char* what;
    Position city;
    double corta, larga;
    double tolerance;
};

TEST(CalcularDistancias, Cases) {
    // Madrid as degrees, minutes and hemisphere letter for latitude, then the same for longitude.
    const HomeStation home{40, 25, 'N', 3, 42, 'W'};
    const DistanceCase cases[] = {
        {"the home position itself", at(40, 25, "N", 3, 42, "W"), 0, 0, 0},
        {"one degree due north: the shortened quarter turn takes 0.04 km",
         at(41, 25, "N", 3, 42, "W"), 111.14, 39912.76, 0.005},
        {"the antipodes", at(40, 25, "S", 176, 18, "E"), 20011.95, 20011.95, 0.05},
    };
    for (const auto& c : cases) {
        // For the very same coordinates both paths come out 0, not 0 and the full circumference as
        // in the next test.
        auto d = CalcularDistancias(c.city, home);
        // Near the antipodes the shortened quarter turn is 0.04 km off the exact half turn.
        EXPECT_NEAR(d.corta, c.corta, c.tolerance) << c.what;
        EXPECT_NEAR(d.larga, c.larga, c.tolerance) << c.what;
        // Covers home and the antipodes too, where neither path may be NaN or infinite.
        EXPECT_TRUE(std::isfinite(d.corta) && std::isfinite(d.larga)) << c.what;
    }
}

TEST(CalcularDistancias, SameCoordinatesWrittenDifferentlyGiveZeroAndTheCircumference) {
    // 3 degrees 102 minutes is 4 degrees 42 minutes; 40 degrees 85 minutes is 41 degrees 25.
    const HomeStation home{41, 25, 'N', 4, 42, 'W'};
    auto d = CalcularDistancias(at(40, 85, "N", 3, 102, "W"), home);
    // The short path is zero, yet the long path is the whole circumference, unlike the
    // identical-position case above.
    EXPECT_NEAR(d.corta, 0, 0.05);
    EXPECT_NEAR(d.larga, kCircumference, 0.05);
}

TEST(CalcularDistancias, TheTwoPathsAddUpToTheCircumference) {
    const HomeStation home{40, 25, 'N', 3, 42, 'W'};
    const Position cities[] = {at(51, 30, "N", 0, 7, "W"), at(35, 40, "N", 139, 45, "E"),
                               at(33, 52, "S", 151, 12, "E"), at(0, 0, "N", 0, 0, "E"),
                               at(64, 8, "N", 21, 56, "W")};
    for (const Position& p : cities) {
        auto d = CalcularDistancias(p, home);
        // Whatever the city, short plus long equals the circumference within 0.01 km.
        EXPECT_NEAR(d.corta + d.larga, kCircumference, 0.01);
        // None of these cities is home, so every short path is positive.
        EXPECT_GT(d.corta, 0);
    }
    // London from Madrid is about 1,260 km.
    EXPECT_NEAR(CalcularDistancias(cities[0], home).corta, 1262, 10);
}

TEST(CalcularDistancias, LettersOtherThanSAndECountAsNorthAndWest) {
    const HomeStation home{40, 25, 'N', 3, 42, 'W'};
    auto blank = CalcularDistancias(at(41, 25, " ", 3, 42, " "), home);
    auto named = CalcularDistancias(at(41, 25, "N", 3, 42, "W"), home);
    // A blank letter gives exactly the same distance as N and W.
    EXPECT_DOUBLE_EQ(blank.corta, named.corta);
}

struct LocatorCase {
    Position city;
    const char* locator;
};

TEST(CalcularLocator, Cases) {
    // Worked example for the blank-letter case, read as 35°40' S 139°45' W: longitude plus 180 is
    // 40.25, giving field C and square 0; latitude plus 90 is 54.33, giving field F and square 4.
    // For 1°59.0', 1.9833 degrees gives longitude square 0, latitude square 1, and the last
    // subsquare X on both.
    const LocatorCase cases[] = {
        {at(0, 0, "N", 0, 0, "E"), "JJ00AA"},
        {at(35, 40, "N", 139, 45, "E"), "PM95VQ"},
        {at(51, 30, "N", 0, 7, "W"), "IO91WM"},
        // 1 degree 59.999 minutes rounds to 2.00 degrees: the next square.
        {at(1, 59.999, "N", 1, 59.999, "E"), "JJ12AA"},
        {at(1, 59.0, "N", 1, 59.0, "E"), "JJ01XX"},
        // A latitude letter other than "N" counts as south, a longitude letter other than "E"
        // as west.
        {at(35, 40, " ", 139, 45, " "), "CF04DH"},
        {at(35, 40, "S", 139, 45, "W"), "CF04DH"},
        {at(90, 0, "N", 180, 0, "E"), "SS00AA"},
    };
    for (const auto& c : cases) EXPECT_EQ(CalcularLocator(c.city), c.locator) << c.locator;
}

TEST(FormatDistance, IntegerPartWithGroupingAndEmptyForZero) {
    // The first separator groups thousands: here a point, so 39912.76 reads "39.912".
    const text::Separators es{".", ","};
    EXPECT_EQ(stationlog::formatDistance(0, es), "");
    // The distance is cut to its integer part, not rounded (39912.76 gives 39.912), and anything
    // below 1 km shows as empty text.
    EXPECT_EQ(stationlog::formatDistance(0.9, es), "");
    EXPECT_EQ(stationlog::formatDistance(111.14, es), "111");
    EXPECT_EQ(stationlog::formatDistance(39912.76, es), "39.912");
    EXPECT_EQ(stationlog::formatDistance(39912.76, {",", "."}), "39,912");
}

struct HomeCase {
    const char* setting;
    std::optional<HomeStation> home;
};

TEST(ParseHomeStation, Cases) {
    // Exactly six fields, split by blanks or commas, any letter case. Latitude is at most 90 with
    // no minutes at 90, minutes stay below 60, and longitude is at most 180. The latitude letter
    // must be N or S. Numbers are unsigned integers and each letter is a single character.
    const HomeCase cases[] = {
        {"40 25 N 3 42 W", HomeStation{40, 25, 'N', 3, 42, 'W'}},
        {" 33,52,s,151,12,e ", HomeStation{33, 52, 'S', 151, 12, 'E'}},
        {"90 0 N 180 0 E", HomeStation{90, 0, 'N', 180, 0, 'E'}},
        {"", std::nullopt},
        {"40 25 N 3 42", std::nullopt},
        {"40 25 N 3 42 W 7", std::nullopt},
        {"91 0 N 3 42 W", std::nullopt},
        {"90 1 N 3 42 W", std::nullopt},
        {"40 60 N 3 42 W", std::nullopt},
        {"40 25 E 3 42 W", std::nullopt},
        {"40 25 N 181 0 W", std::nullopt},
        {"40 25 N 3 42 X", std::nullopt},
        {"40.5 25 N 3 42 W", std::nullopt},
        {"-1 25 N 3 42 W", std::nullopt},
        {"40 25 NN 3 42 W", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stationlog::parseHomeStation(c.setting), c.home) << c.setting;
}

}  // namespace
