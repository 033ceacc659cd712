// The cities and prefixes windows' logic: the position checks, blank codes, the cascade of
// lists and "Todas", the prefix checks and their messages.
#include "geo/cities_window_logic.h"
#include "geo/prefixes_window_logic.h"
#include "geo_fixture.h"
#include "text/fixed_field.h"

namespace {

using geo_testing::GeoFixture;

// Uses the fixture's window, the messages recorded in sink.shown and recordBytes to read stored
// records; place fills the four key boxes in one call.
class CitiesWindowTest : public geo_testing::WindowFixture<geo::CitiesWindowLogic> {
  protected:
    void place(const std::string& country, const std::string& region, const std::string& province,
               const std::string& city) {
        window->CodigoPais = country;
        window->CodigoRegion = region;
        window->CodigoProvincia = province;
        window->NombreCiudad = city;
    }
};

// Each case sets all six position boxes; the limits are inclusive (90 degrees, 180 degrees, 60
// minutes), a decimal comma is read, and only upper-case N, S, E and W are taken as letters.
TEST_F(CitiesWindowTest, Chequear2TestsThePositionInItsOrder) {
    struct Case {
        std::string latLetter, latDegrees, latMinutes, lonDegrees, lonMinutes, lonLetter;
        std::vector<int> messages;
        std::string focus;
    } cases[] = {
        {"N", "40", "60", "3", "0", "W", {}, ""},  // 60 minutes are accepted
        {"N", "40", "60,5", "3", "0", "W", {9}, "MinutosLatitud"},
        {"N", "35", "41", "139", "0", "E", {}, ""},
        {"S", "90", "0", "180", "60", "E", {}, ""},
        {"", "40", "0", "3", "0", "W", {6}, "CodigoLatitud"},
        {"N", "91", "0", "3", "0", "W", {8}, "GradosLatitud"},
        {"N", "40", "0", "181", "0", "W", {10}, "GradosLongitud"},
        {"N", "40", "0", "3", "-1", "W", {9}, "MinutosLongitud"},
        {"N", "40", "0", "3", "0", "O", {7}, "CodigoLongitud"},
        {"s", "-1", "61", "200", "61", "w", {6, 8, 9, 10, 9, 7}, "CodigoLongitud"},
    };
    // The codes stay fixed across cases, so only the six position boxes change what Chequear2
    // reports.
    place("ESP", "MD", "M", "Madrid");
    for (const Case& c : cases) {
        // Cleared on every pass so the expected list holds only this case's messages.
        sink.shown.clear();
        window->CodigoLatitud = c.latLetter;
        window->GradosLatitud = c.latDegrees;
        window->MinutosLatitud = c.latMinutes;
        window->GradosLongitud = c.lonDegrees;
        window->MinutosLongitud = c.lonMinutes;
        window->CodigoLongitud = c.lonLetter;
        // The last case fails every test: the messages come in box order from the latitude letter
        // to the longitude letter, with 9 twice for both minute boxes, and focus ends on the last
        // wrong box.
        window->Chequear2();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.latMinutes << " " << c.lonDegrees;
        EXPECT_EQ(window->focus(), c.focus);
        // The error state must be set exactly when at least one message was shown.
        EXPECT_EQ(window->errorState(), !c.messages.empty());
    }
}

// An unknown country gives 4 alone, an unknown region gives 3 and then 2 for the province, an
// unknown province 2; blank region and province give nothing.
TEST_F(CitiesWindowTest, Chequear1ReportsEveryMissingCodeButMovesNoFocus) {
    struct Case {
        std::string country, region, province;
        std::vector<int> messages;
    } cases[] = {
        {"ESP", "", "", {}},         {"ESP", "AN", "SE", {}}, {"ESQ", "AN", "SE", {4}},
        {"ESP", "ZZ", "SE", {3, 2}},  // a missing region does not end the check
        {"ESP", "AN", "ZZ", {2}},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        place(c.country, c.region, c.province, "x");
        window->Chequear1();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.region << c.province;
        // Focus stays empty in every case, even when messages are shown.
        EXPECT_EQ(window->focus(), "");
    }
}

// Leer must find a city stored with blank region and province codes, and must clear the name
// boxes, which held "old", since no region or province applies.
TEST_F(CitiesWindowTest, LeerFindsCitiesWithBlankOrShortCodes) {
    place("ESP", "", "", "Ceuta");
    window->NombreRegion = window->NombreProvincia = "old";
    window->Leer();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(window->NombreRegion, "");
    EXPECT_EQ(window->NombreProvincia, "");
    EXPECT_EQ(window->GradosLatitud, "35");
    EXPECT_EQ(window->MinutosLatitud, "53");
    place("ESP", "AN", "SE", "Sevilla");  // two-character codes, padded by the window
    window->Leer();
    EXPECT_EQ(window->MinutosLongitud, "59");
    EXPECT_EQ(text::trimRight(window->NombreProvincia), "Sevilla");
    // A name one letter short of a stored one is not found: the whole name is matched, not a
    // leading part.
    place("ESP", "AN", "SE", "Sevill");
    window->Leer();
    EXPECT_EQ(sink.shown, messages(W, {1}));
    EXPECT_EQ(window->focus(), "CodigoPais");
}

// The stored city has a blank hemisphere letter; Leer still shows it, puts that single blank in
// the box and raises message 6.
TEST_F(CitiesWindowTest, ShowingACityWithABlankHemisphereRaisesMessage06) {
    place("ESP", "AN", "SE", "Villanueva");
    window->Leer();
    EXPECT_EQ(sink.shown, messages(W, {6}));
    EXPECT_EQ(window->CodigoLatitud, " ");
}

// The key is 44 bytes: country ESP, region "MD " and province "M  " take three each, and the
// 39-character name is cut to 35, so 9 + 35 = 44.
TEST_F(CitiesWindowTest, AltaCutsTheNameToTheKeyAndRefusesADuplicate) {
    std::string name = "Villafranca de los Caballeros del Campo";  // 39 characters
    place("ESP", "MD", "M", name);
    window->GradosLatitud = "39";
    window->MinutosLatitud = "25,5";
    window->CodigoLatitud = "N";
    window->GradosLongitud = "3";
    window->MinutosLongitud = "21";
    window->CodigoLongitud = "W";
    window->Alta();
    EXPECT_TRUE(sink.shown.empty()) << sink.shown[0];
    std::string added = recordBytes(store::kCiudades, 11);
    EXPECT_EQ(added.substr(0, 44), "ESPMD M  " + name.substr(0, 35));
    float minutes;
    // Minutes are stored as a four-byte float at offset 48, so "25,5" comes back as 25.5f.
    std::memcpy(&minutes, added.data() + 48, 4);
    EXPECT_EQ(minutes, 25.5f);
    float count;
    // Record 1 holds at offset 44 a float that becomes 11.0, the number of the record just added.
    std::memcpy(&count, recordBytes(store::kCiudades, 1).data() + 44, 4);
    EXPECT_EQ(count, 11.0f);
    // Three letters past the 35th change nothing once the name is cut, so Alta sees a duplicate
    // and refuses with message 5.
    place("ESP", "MD", "M", name.substr(0, 35) + "xyz");  // the same key once cut
    window->Alta();
    EXPECT_EQ(sink.shown, messages(W, {5}));
}

TEST_F(CitiesWindowTest, TheListsCascadeDownToACity) {
    // Choosing a country sets its code and resets the position boxes to "0" and empty letters
    // before the region list is filled.
    window->ComboPaisesClick(1);
    EXPECT_EQ(window->CodigoPais, "ESP");
    EXPECT_EQ(window->GradosLatitud, "0");
    EXPECT_EQ(window->CodigoLatitud, "");
    ASSERT_EQ(window->lists.ComboRegiones.entries.size(), 3u);
    window->ComboRegionesClick(0);
    ASSERT_EQ(window->lists.ComboProvincias.entries.size(), 2u);
    window->ComboProvinciasClick(1);
    // The province code comes back padded to three characters.
    EXPECT_EQ(window->CodigoProvincia, "SE ");
    ASSERT_EQ(window->lists.ComboCiudades.entries.size(), 3u);
    window->ComboCiudadesClick(2);
    EXPECT_EQ(window->NombreCiudad.substr(0, 5),
              "\xC9"
              "cija");
    EXPECT_EQ(window->MinutosLatitud, "32");
    // Todas widens the city list to all eight cities, and choosing one also sets its region code,
    // here "MD ".
    window->commandClick(7);  // Todas
    EXPECT_EQ(window->lists.ComboCiudades.entries.size(), 8u);
    window->ComboCiudadesClick(0);
    EXPECT_EQ(window->NombreCiudad.substr(0, 7), "Alcal\xE1 ");
    EXPECT_EQ(window->CodigoRegion, "MD ");
    // The city chosen is the one shown: Actualizar writes it.
    window->MinutosLatitud = "30";
    // Actualizar writes record 9, the city chosen from the list, rather than whatever the key
    // boxes held before.
    window->Actualizar();
    float minutes;
    std::memcpy(&minutes, recordBytes(store::kCiudades, 9).data() + 48, 4);
    EXPECT_EQ(minutes, 30.0f);
    EXPECT_TRUE(sink.shown.empty());
}

// Baja turns all 44 key bytes of record 8 to blanks, and the window then shows Alcalá.
TEST_F(CitiesWindowTest, BajaBlanksTheKeyOfTheDeletedCity) {
    place("ESP", "CT", "B", "Barcelona");
    window->Leer();
    window->Baja();
    EXPECT_EQ(recordBytes(store::kCiudades, 8).substr(0, 44), std::string(44, ' '));
    EXPECT_EQ(window->NombreCiudad.substr(0, 7), "Alcal\xE1 ");
}

using PrefixesWindowTest = geo_testing::WindowFixture<geo::PrefixesWindowLogic>;

// Unlike the cities window, an unknown region ends the check with 3 alone; a blank region is
// looked up as three blanks, and a blank province is accepted.
TEST_F(PrefixesWindowTest, ChequearOfTheCodes) {
    struct Case {
        std::string country, region, province;
        std::vector<int> messages;
    } cases[] = {
        {"ESP", "", "", {}},     {"ESP", "AN", "SE", {}},  {"ESP", "AN", " ", {}},
        {"FRX", "", "", {4}},    {"ESP", "ZZ", "SE", {3}},  // a missing region ends the check
        {"ESP", "", "SE", {2}},  // looked up with three blanks for the region
        {"ESP", "AN", "B", {2}},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        window->CodigoPais = c.country;
        window->CodigoRegion = c.region;
        window->CodigoProvincia = c.province;
        // Focus stays empty in every case here too.
        window->Chequear();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.region << "/" << c.province;
        EXPECT_EQ(window->focus(), "");
    }
}

TEST_F(PrefixesWindowTest, LeerAltaActualizarBaja) {
    window->Codigo = "EA7";
    // Leer of EA7 fills the region name and leaves the province code as three blanks.
    window->Leer();
    EXPECT_EQ(text::trimRight(window->NombreRegion),
              "Andaluc\xED"
              "a");
    EXPECT_EQ(window->CodigoProvincia, "   ");
    window->Codigo = "EA9";
    window->Leer();
    // An unknown prefix gives message 1 and clears the name boxes rather than keeping them.
    EXPECT_EQ(sink.shown, messages(W, {1}));
    EXPECT_EQ(window->NombrePais, "");
    EXPECT_EQ(window->NombreRegion, "");

    window->CodigoPais = "ESP";
    window->CodigoRegion = "";
    window->CodigoProvincia = "";
    window->Comentario = "Ceuta y Melilla";
    window->Alta();
    // Still one message, the earlier 1, so Alta added none; record 6 is the 6-character prefix,
    // ESP, six blanks for region and province, then the comment padded to 30, 45 bytes in all.
    EXPECT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(recordBytes(store::kPrefijos, 6).substr(0, 45),
              "EA9   ESP      " + text::fixedWidth("Ceuta y Melilla", 30));
    // Record 1 bytes 15 to 17 hold " 6 ", the number of the record just added.
    EXPECT_EQ(recordBytes(store::kPrefijos, 1).substr(15, 3), " 6 ");
    window->Alta();
    // A second Alta of the same prefix is refused with message 5.
    EXPECT_EQ(sink.shown.back(), message(W, 5));

    window->Codigo = "F";
    window->Leer();
    window->CodigoPais = "AND";
    window->Actualizar();
    // Actualizar changes only the country of record 4, keeping its prefix F.
    EXPECT_EQ(recordBytes(store::kPrefijos, 4).substr(0, 9), "F     AND");
    window->Baja();
    // Baja blanks the prefix field of record 4 and leaves the rest, so AND stays in place.
    EXPECT_EQ(recordBytes(store::kPrefijos, 4).substr(0, 9), "      AND");
    // Two messages in all: Leer, Actualizar and Baja of F added none.
    EXPECT_EQ(sink.shown.size(), 2u);
}

TEST_F(PrefixesWindowTest, ChoosingTheSecondProvinceShowsItsCodeAndName) {
    window->ComboPaisesClick(1);
    window->ComboRegionesClick(0);
    ASSERT_EQ(window->lists.ComboProvincias.entries.size(), 2u);
    window->ComboProvinciasClick(1);
    EXPECT_EQ(window->CodigoProvincia, "SE ");
    EXPECT_EQ(text::trimRight(window->NombreProvincia), "Sevilla");
    // Choosing another country clears the region code and the province list, and that country's
    // region list has one entry.
    window->ComboPaisesClick(2);
    EXPECT_EQ(window->CodigoRegion, "");
    EXPECT_TRUE(window->lists.ComboProvincias.entries.empty());
    ASSERT_EQ(window->lists.ComboRegiones.entries.size(), 1u);
}

}  // namespace
