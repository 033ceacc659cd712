// Where a station is without a city, and which way to turn the antenna: the centre of a
// locator's square, beam headings from Madrid against values computed apart (unit vectors on
// the sphere, not the formula of the program), and the position of a station by its city, its
// locator or its call sign's entity.
#include "log/station_position.h"

#include <gtest/gtest.h>

#include "log_fixture.h"

namespace {

using stationlog::HomeStation;
using stationlog::Position;

Position at(double lat, double lon) {
    return stationlog::positionAt({lat, lon});
}

TEST(LocatorCentre, TheCentreOfItsSquare) {
    const struct {
        const char* locator;
        double lat, lon;
    } cases[] = {
        {"JJ", 5, 10},                   // field: 10 x 20 degrees
        {"IN80", 40.5, -3},              // square: 1 x 2 degrees
        {"in80dk", 40.4375, -3.7083},    // subsquare: 2.5 x 5 minutes, any case
        {"IN80DK45", 40.4396, -3.7125},  // extended square: a tenth of those
        {"PM95VQ", 35.6875, 139.7917},   // Tokyo's subsquare
        {"RR99XX", 89.9792, 179.9583},   // the last of all
    };
    for (const auto& c : cases) {
        auto centre = stationlog::locatorCentre(c.locator);
        ASSERT_TRUE(centre) << c.locator;
        EXPECT_NEAR(centre->latitude, c.lat, 0.0001) << c.locator;
        EXPECT_NEAR(centre->longitude, c.lon, 0.0001) << c.locator;
    }
    for (const char* bad : {"", "J", "JJ0", "SS00", "IN8", "IN80D", "IN80YY", "IN80DKA5", "1N80"})
        EXPECT_FALSE(stationlog::locatorCentre(bad)) << bad;
}

TEST(CalcularRumbos, BearingsOfCapitalsFromMadrid) {
    const HomeStation madrid;  // 40 25 N 3 42 W
    const struct {
        const char* city;
        double lat, lon;
        int corto;
    } cases[] = {
        {"Tokyo", 35 + 41 / 60.0, 139 + 42 / 60.0, 29},
        {"New York", 40 + 43 / 60.0, -74, 295},
        {"Sydney", -(33 + 52 / 60.0), 151 + 13 / 60.0, 80},
        {"Buenos Aires", -34.6, -(58 + 23 / 60.0), 222},
        {"Moscow", 55.75, 37 + 37 / 60.0, 46},
        {"Reykjavik", 64 + 8 / 60.0, -(21 + 56 / 60.0), 342},
    };
    for (const auto& c : cases) {
        const auto r = stationlog::CalcularRumbos(at(c.lat, c.lon), madrid);
        EXPECT_EQ(r.corto, c.corto) << c.city;
        EXPECT_EQ(r.largo, (c.corto + 180) % 360) << c.city;
    }
    // Due north and due east of the equator; home itself.
    EXPECT_EQ(stationlog::CalcularRumbos(at(60, -(3 + 42 / 60.0)), madrid).corto, 0);
    const HomeStation equator{0, 0, 'N', 0, 0, 'E'};
    EXPECT_EQ(stationlog::CalcularRumbos(at(0, 90), equator).corto, 90);
    EXPECT_EQ(stationlog::CalcularRumbos(at(0, -90), equator).corto, 270);
    EXPECT_EQ(stationlog::CalcularRumbos(at(0, 0), equator).corto, 0);
    EXPECT_EQ(stationlog::formatHeading(47), "47\xB0");
}

class StationFix : public log_testing::LogFixture {};

TEST_F(StationFix, TheCityElseTheLocatorElseTheEntity) {
    // With a city record: exact.
    ASSERT_EQ(*file(store::kCiudades).search(text::fixedWidth("ESPAN SE Sevilla", 44)), 1);
    auto fix = stationlog::stationFix(db, "EA7XYZ", "IN80", &file(store::kCiudades).buffer());
    ASSERT_TRUE(fix && *fix);
    EXPECT_EQ((*fix)->source, stationlog::PositionSource::City);
    EXPECT_FALSE((*fix)->approximate());
    // Without one: the locator's square.
    fix = stationlog::stationFix(db, "EA7XYZ", "IN80", nullptr);
    ASSERT_TRUE(fix && *fix);
    EXPECT_EQ((*fix)->source, stationlog::PositionSource::Locator);
    EXPECT_NEAR(stationlog::pointOf((*fix)->position).latitude, 40.5, 1e-9);
    // Without either: the country of the prefix (no prefix positions here), approximate.
    fix = stationlog::stationFix(db, "F5ABC", "", nullptr);
    ASSERT_TRUE(fix && *fix);
    EXPECT_EQ((*fix)->source, stationlog::PositionSource::Entity);
    EXPECT_TRUE((*fix)->approximate());
    EXPECT_NEAR(stationlog::pointOf((*fix)->position).latitude, 46, 1e-4);
    EXPECT_NEAR(stationlog::pointOf((*fix)->position).longitude, 2, 1e-4);
    // A call sign of no known prefix: nowhere.
    fix = stationlog::stationFix(db, "QQ1ABC", "", nullptr);
    ASSERT_TRUE(fix);
    EXPECT_FALSE(*fix);
}

}  // namespace
