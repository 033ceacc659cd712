// The selection lists: the country list, the key-range fills of each level and "Todas".
#include "geo/place_lists.h"

#include "geo/cities_window_logic.h"
#include "geo/provinces_window_logic.h"
#include "geo_fixture.h"

namespace {

using geo_testing::GeoFixture;

std::vector<std::string> names(const geo::SelectionList& list) {
    std::vector<std::string> out;
    for (const geo::PlaceEntry& e : list.entries) out.emplace_back(text::trimRight(e.name));
    return out;
}

using PlaceListsTest = GeoFixture;

TEST_F(PlaceListsTest, CountryListHoldsEveryCountryInCodeOrder) {
    ASSERT_EQ(db.countries.size(), 3u);
    EXPECT_EQ(text::trimRight(db.countries[0].name), "Andorra");
    EXPECT_EQ(db.countries[0].record, 2);
    EXPECT_EQ(text::trimRight(db.countries[1].name),
              "Espa\xF1"
              "a");
    EXPECT_EQ(db.countries[2].record, 4);
}

TEST_F(PlaceListsTest, EachLevelListsItsRangeInKeyOrder) {
    geo::PlaceLists lists(db);
    lists.load();
    EXPECT_EQ(lists.ComboPaises.entries, db.countries);
    struct Case {
        std::vector<std::string> codes;
        std::vector<std::string> expected;
    } cases[] = {
        {{"ESP"},
         {"Andaluc\xED"
          "a",
          "Catalu\xF1"
          "a",
          "Madrid"}},
        {{"AND"}, {}},  // a country without regions
        {{"FR"}, {}},   // codes are padded, never matched by a leading part
        {{"ESP", "AN"}, {"C\xF3rdoba", "Sevilla"}},
        {{"ESP", "AN", "SE"},
         {"Sevilla", "Villanueva",
          "\xC9"
          "cija"}},
        {{"ESP", "", ""}, {"Ceuta"}},  // the cities without region and province
    };
    for (const Case& c : cases) {
        if (c.codes.size() == 1) {
            ASSERT_TRUE(lists.Ver_Regiones(c.codes[0]));
            EXPECT_EQ(names(lists.ComboRegiones), c.expected) << c.codes[0];
        } else if (c.codes.size() == 2) {
            ASSERT_TRUE(lists.Ver_Provincias(c.codes[0], c.codes[1]));
            EXPECT_EQ(names(lists.ComboProvincias), c.expected) << c.codes[1];
        } else {
            ASSERT_TRUE(lists.Ver_Ciudades(c.codes[0], c.codes[1], c.codes[2]));
            EXPECT_EQ(names(lists.ComboCiudades), c.expected) << c.codes[2];
        }
    }
}

TEST_F(PlaceListsTest, TodasListsEveryCityOfTheCountryByName) {
    geo::PlaceLists lists(db);
    ASSERT_TRUE(lists.Ver_Todas_Ciudades("ESP"));
    EXPECT_EQ(names(lists.ComboCiudades),
              (std::vector<std::string>{"Alcal\xE1", "Barcelona", "Ceuta", "C\xF3rdoba", "Sevilla",
                                        "Villanueva", "Villanueva",
                                        "\xC9"
                                        "cija"}));
    // Of the two of the same name the one earlier in key order (Córdoba's, record 4) comes first.
    EXPECT_EQ(lists.ComboCiudades.entries[5].record, 4);
    EXPECT_EQ(lists.ComboCiudades.entries[6].record, 6);
    ASSERT_TRUE(lists.Ver_Todas_Ciudades("AND"));
    EXPECT_TRUE(lists.ComboCiudades.entries.empty());
}

// Each window keeps its own lists: a fill in one window does not change what a choice in
// another names.
TEST_F(PlaceListsTest, AChoiceNamesTheRecordItsOwnWindowListed) {
    geo::ProvincesWindowLogic provinces(db, sink, separators);
    geo::CitiesWindowLogic cities(db, sink, separators);
    provinces.load();
    cities.load();
    provinces.ComboPaisesClick(1);  // España: Andalucía, Cataluña, Madrid
    cities.ComboPaisesClick(2);     // Francia: Île-de-France
    provinces.ComboRegionesClick(2);
    EXPECT_EQ(provinces.CodigoRegion, "MD ");
    EXPECT_EQ(text::trimRight(provinces.NombreRegion), "Madrid");
    cities.ComboRegionesClick(0);
    EXPECT_EQ(cities.CodigoRegion, "IDF");
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
