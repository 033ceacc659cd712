// The log on the map over the small reference database: each station placed as the log windows
// place it and coloured by its last contact's band; the map window's logic on it. Positions by
// hand from the fixture's columns: Sevilla 37 23 N 5 59 W, Barcelona 41 23 N 2 10 E; France's
// reference point 46 N 2 E; IN80DK's square 40.4167 to 40.4583 N, 3.75 to 3.6667 W.
#include "map/log_stations.h"

#include <gtest/gtest.h>

#include "../log/log_fixture.h"
#include "map/map_window_logic.h"

namespace {

class LogStationsTest : public log_testing::LogFixture {
  protected:
    // Four stations: two with a city (one never worked), one with a locator only, and one
    // worked without a station record.
    void fourStations() {
        ASSERT_NO_FATAL_FAILURE(addStation("EA7ABC", "ESP", "AN", "SE", "Sevilla"));
        ASSERT_NO_FATAL_FAILURE(addStation("EA3QQ", "ESP", "CT", "B", "Barcelona"));
        auto& w = log->callSigns;
        w.Codigo = "EA1XYZ";
        w.CodigoPais = "ESP";
        w.CodigoRegion = "";
        w.CodigoProvincia = "";
        w.NombreCiudad = "";
        w.Locator = "IN80DK";
        w.Nombre = "Op";
        w.Alta();
        ASSERT_FALSE(w.errorState());
        ASSERT_NO_FATAL_FAILURE(addContact("EA7ABC", "01/03/2024", "1000", "7050"));
        ASSERT_NO_FATAL_FAILURE(addContact("EA7ABC", "02/03/2024", "0900", "14200"));
        ASSERT_NO_FATAL_FAILURE(addContact("EA1XYZ", "02/03/2024", "0930", "28400"));
        ASSERT_NO_FATAL_FAILURE(addContact("F5ABC", "03/03/2024", "1200", "7020"));
        // An older contact on another band does not change the last one.
        ASSERT_NO_FATAL_FAILURE(addContact("F5ABC", "01/01/2024", "1200", "21200"));
    }
};

TEST_F(LogStationsTest, EveryStationIsPlacedAndColouredByItsLastContact) {
    ASSERT_NO_FATAL_FAILURE(fourStations());
    auto read = map::readLogStations(db);
    ASSERT_TRUE(read) << read.error().text();
    struct Expected {
        const char* call;
        double latitude, longitude;
        bool approximate, worked;
        const char* band;
    };
    const Expected expected[] = {
        {"EA1XYZ", 40.4375, -3.708333, true, true, "10m"},
        {"EA3QQ", 41.383333, 2.166667, false, false, ""},
        {"EA7ABC", 37.383333, -5.983333, false, true, "20m"},
        {"F5ABC", 46, 2, true, true, "40m"},
    };
    ASSERT_EQ(read->stations.size(), std::size(expected));
    EXPECT_EQ(read->withoutPosition, 0);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const map::MapStation& s = read->stations[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.callSign, e.call);
        EXPECT_NEAR(s.position.latitude, e.latitude, 1e-4) << e.call;
        EXPECT_NEAR(s.position.longitude, e.longitude, 1e-4) << e.call;
        EXPECT_EQ(s.approximate, e.approximate) << e.call;
        EXPECT_EQ(s.worked, e.worked) << e.call;
        EXPECT_EQ(s.band, e.band) << e.call;
    }
}

TEST_F(LogStationsTest, TheStationOfAWindowIsPlacedFromItsBoxes) {
    // The city typed in the boxes, not yet stored.
    auto placed = map::placeStation(db, {"ea7zz", "", "ESP", "AN", "SE", "Sevilla"});
    ASSERT_TRUE(placed);
    ASSERT_TRUE(*placed);
    EXPECT_EQ((*placed)->callSign, "EA7ZZ");
    EXPECT_NEAR((*placed)->position.latitude, 37.383333, 1e-4);
    EXPECT_FALSE((*placed)->approximate);
    // A city the file does not hold: the locator, then the entity.
    placed = map::placeStation(db, {"EA7ZZ", "IN80DK", "ESP", "AN", "SE", "Nowhere"});
    ASSERT_TRUE(placed && *placed);
    EXPECT_NEAR((*placed)->position.longitude, -3.708333, 1e-4);
    EXPECT_TRUE((*placed)->approximate);
    placed = map::placeStation(db, {"F6XX", "", "", "", "", ""});
    ASSERT_TRUE(placed && *placed);
    EXPECT_NEAR((*placed)->position.latitude, 46, 1e-9);
    placed = map::placeStation(db, {"  ", "", "", "", "", ""});
    ASSERT_TRUE(placed);
    EXPECT_FALSE(*placed);
}

TEST_F(LogStationsTest, TheWindowShowsTheStationTheBandsAndTheFilter) {
    ASSERT_NO_FATAL_FAILURE(fourStations());
    const char* data = std::getenv("TSFREC_SOURCE_DATA");
    ASSERT_NE(data, nullptr);
    map::MapWindowLogic window(db, sink, separators, session.home, data);
    ASSERT_TRUE(
        window.abrir(map::StationInWindow{"EA7ABC", "", "ESP", "AN", "SE", "Sevilla"}, 1718916660));
    EXPECT_TRUE(sink.shown.empty()) << sink.shown.front();
    EXPECT_EQ(window.texts().caption, "Mapa");
    // Bands in frequency order after "Todas".
    EXPECT_EQ(window.Bandas, (std::vector<std::string>{"Todas", "40m", "20m", "10m"}));
    EXPECT_EQ(window.Estaciones, "4");
    // Sevilla from Madrid, computed apart in Python: the log's distance formula (quarter turn
    // 1.57079) gives 390.77 km; the bearing from unit vectors 211.09 degrees.
    EXPECT_EQ(window.Indicativo, "EA7ABC");
    EXPECT_EQ(window.RumboCorto, "211\xB0");
    EXPECT_EQ(window.RumboLargo, "31\xB0");
    EXPECT_EQ(window.Distancia, "390 km");
    EXPECT_FALSE(window.posicionAproximada);
    EXPECT_EQ(window.scene().shownText,
              (std::vector<std::string>{"EA7ABC", "Rumbo Corto: 211\u00b0", "Rumbo Largo: 31\u00b0",
                                        "Distancia: 390 km"}));
    window.BandasClick(2);
    EXPECT_EQ(window.scene().band, "20m");
    EXPECT_EQ(window.Estaciones, "1");
    window.commandClick(map::MapWindowLogic::VistaMundo);
    EXPECT_EQ(window.view(), map::MapView::World);
    // The greyline of the June solstice instant: the sun over 23.44 N.
    EXPECT_NEAR(window.scene().subSolar.latitude, 23.438, 0.02);
    // Opened again from the menu: no station, the filter kept while its band is in the log.
    ASSERT_TRUE(window.abrir(std::nullopt, 1718916660));
    EXPECT_EQ(window.bandIndex, 2);
    EXPECT_TRUE(window.Indicativo.empty());
    EXPECT_TRUE(window.scene().shownText.empty());
}

}  // namespace
