// The regions and provinces windows' logic: the checks of the parent codes and their messages,
// Alta of duplicates, the steps, the choices in their lists.
#include "geo/provinces_window_logic.h"
#include "geo/regions_window_logic.h"
#include "geo_fixture.h"
#include "text/fixed_field.h"

namespace {

using geo_testing::GeoFixture;

using RegionsWindowTest = geo_testing::WindowFixture<geo::RegionsWindowLogic>;

// Each case clears the sink and NombreRegion so nothing carries over from the last case.
// NombrePais is not reset, so every case depends on Leer writing it.
TEST_F(RegionsWindowTest, LeerChecksTheCountryThenSearchesTheRegion) {
    struct Case {
        std::string country, region;
        std::vector<int> messages;
        std::string nombrePais;  // trimmed; "#3" the text of message 03
        std::string nombreRegion;
    } cases[] = {
        {"ESP",
         "CT",
         {},
         "Espa\xF1"
         "a",
         "Catalu\xF1"
         "a"},
        {"ES", "CT", {3}, "#3", ""},  // no such country: no search
        {"ESP", "XX", {2}, "", ""},   // no such region: the country name is blanked
        {"FRA",
         "IDF",
         {},
         "Francia",
         "\xCE"
         "le-de-France"},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        window->CodigoPais = c.country;
        window->Codigo = c.region;
        window->NombreRegion.clear();
        window->Leer();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.country << c.region;
        // "#3" stands for the text of message 03 itself, read from the language table rather than
        // written into the test.
        std::string expected = c.nombrePais == "#3" ? messageText(W, 3) : c.nombrePais;
        EXPECT_EQ(text::trimRight(window->NombrePais), expected);
        EXPECT_EQ(text::trimRight(window->NombreRegion), c.nombreRegion);
    }
}

// The fixture's region file reports six records, its four regions plus two more; the shipped test
// also subtracts two. The added record is therefore number 7, even though country XXX does not
// exist.
TEST_F(RegionsWindowTest, AltaNeedsNoCountryAndRefusesADuplicate) {
    window->CodigoPais = "XXX";
    window->Codigo = "R1";
    window->NombreRegion = std::string(40, 'n');
    window->Alta();
    EXPECT_TRUE(sink.shown.empty());
    std::string added = recordBytes(store::kRegiones, 7);
    // The first six bytes are the codes, "XXX" and "R1" padded to three. The 40-letter name is cut
    // to 35, so substr(0, 41) covers 6 + 35 bytes.
    EXPECT_EQ(added.substr(0, 41), "XXXR1 " + std::string(35, 'n'));  // the name cut to 35
    // Adding the record also rewrites record 1, which then holds " 7 " at bytes 6 to 8.
    EXPECT_EQ(recordBytes(store::kRegiones, 1).substr(6, 3), " 7 ");
    // A second Alta with the same key shows message 01 and leaves the record count at 7.
    window->Alta();
    EXPECT_EQ(sink.shown, messages(W, {1}));
    EXPECT_EQ(db.keyedFile(store::kRegiones)->recordCount(), 7);
    // Showing it finds no country: message 03.
    sink.shown.clear();
    // XXX sorts after FRA, so Anterior steps back to IDF and Siguiente returns to the new record.
    // Showing that record then looks up the missing country XXX.
    window->Anterior();
    window->Siguiente();
    EXPECT_EQ(window->CodigoPais, "XXX");
    EXPECT_EQ(sink.shown, messages(W, {3}));
}

// The countries are listed in code order (AND, ESP, FRA), so index 1 is ESP. Its first region in
// key order, AN, comes back padded to three bytes.
TEST_F(RegionsWindowTest, ChoosingACountryShowsItsFirstRegionAndSiguienteGoesOn) {
    window->ComboPaisesClick(1);
    EXPECT_EQ(window->CodigoPais, "ESP");
    EXPECT_EQ(window->Codigo, "AN ");
    EXPECT_EQ(text::trimRight(window->NombreRegion),
              "Andaluc\xED"
              "a");
    window->Siguiente();
    EXPECT_EQ(window->Codigo, "CT ");
    window->NombreRegion = "Catalunya";
    window->Actualizar();
    // Record 1 is not a region, so CT is record 3. Its name starts at byte 6, after the two 3-byte
    // codes.
    EXPECT_EQ(recordBytes(store::kRegiones, 3).substr(6, 9), "Catalunya");
    window->ComboPaisesClick(0);  // Andorra has no region
    // For a country without regions the code and name become a single blank, nothing is shown and
    // no message appears.
    EXPECT_EQ(window->Codigo, " ");
    EXPECT_EQ(window->NombreRegion, " ");
    EXPECT_EQ(window->shownRecord(), 0);
    EXPECT_TRUE(sink.shown.empty());
}

using ProvincesWindowTest = geo_testing::WindowFixture<geo::ProvincesWindowLogic>;

// NombreRegion is preset to "keep" in every case. "keep" as the expected value means Chequear left
// it alone. "#2" means the text of message 02 was written into it.
TEST_F(ProvincesWindowTest, ChequearOfTheParentCodes) {
    struct Case {
        std::string country, region;
        std::vector<int> messages;
        std::string focus, nombreRegion;
    } cases[] = {
        {"ESP",
         "AN",
         {},
         "",
         "Andaluc\xED"
         "a"},
        {"ESP", " X", {}, "", ""},  // a region box beginning with a blank is not checked
        {"ESP", "", {2}, "CodigoRegion", "#2"},  // an empty one is
        {"ESP", "ZZ", {2}, "CodigoRegion", "#2"},
        {"QQQ", "AN", {3}, "CodigoPais", "keep"},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        window->CodigoPais = c.country;
        window->CodigoRegion = c.region;
        window->NombreRegion = "keep";
        window->Chequear();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.country << "/" << c.region;
        EXPECT_EQ(window->focus(), c.focus);
        std::string expected = c.nombreRegion == "#2" ? messageText(W, 2) : c.nombreRegion;
        EXPECT_EQ(text::trimRight(window->NombreRegion), expected);
    }
}

// The first Leer stops at the country check with message 03. The corrected second Leer adds no
// message and finds Sevilla, so the failed check leaves nothing behind.
TEST_F(ProvincesWindowTest, AFailedCheckThenACorrectedOneLetsLeerProceed) {
    window->CodigoPais = "ESQ";
    window->CodigoRegion = "AN";
    window->CodigoProvincia = "SE";
    window->Leer();
    EXPECT_EQ(sink.shown, messages(W, {3}));
    window->CodigoPais = "ESP";
    window->Leer();
    EXPECT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(text::trimRight(window->NombreProvincia), "Sevilla");
    window->CodigoProvincia = "XX";
    window->Leer();
    EXPECT_EQ(sink.shown.back(), message(W, 1));
    // For an unknown province, message 01 is shown, the name is emptied and focus moves to the
    // province box.
    EXPECT_EQ(window->NombreProvincia, "");
    EXPECT_EQ(window->focus(), "CodigoProvincia");
}

TEST_F(ProvincesWindowTest, AltaChecksAndRefusesADuplicate) {
    window->CodigoPais = "ESP";
    window->CodigoRegion = "AN";
    window->CodigoProvincia = "CO";
    // CO already exists under ESP/AN, so Alta shows message 04 and adds nothing.
    window->Alta();
    EXPECT_EQ(sink.shown, messages(W, {4}));
    window->CodigoProvincia = "J";
    window->NombreProvincia = "Ja\xE9n, con un nombre demasiado largo";
    window->Alta();
    EXPECT_EQ(sink.shown.size(), 1u);
    // Three 3-byte codes come first, then the name cut to 30 bytes, which makes 39 bytes in all.
    EXPECT_EQ(recordBytes(store::kProvincias, 7).substr(0, 39),
              "ESPAN J  " + std::string("Ja\xE9n, con un nombre demasiado "));
    EXPECT_EQ(recordBytes(store::kProvincias, 1).substr(9, 3), " 7 ");
    // Region QQ does not exist, so the check shows message 02 and the count stays 7.
    window->CodigoRegion = "QQ";
    window->CodigoProvincia = "Q";
    window->Alta();
    EXPECT_EQ(sink.shown.back(), message(W, 2));
    EXPECT_EQ(db.keyedFile(store::kProvincias)->recordCount(), 7);
}

TEST_F(ProvincesWindowTest, ChoicesFillTheRegionsAndStepsLeaveTheListsAlone) {
    window->ComboPaisesClick(1);
    EXPECT_EQ(window->CodigoPais, "ESP");
    ASSERT_EQ(window->lists.ComboRegiones.entries.size(), 3u);
    window->CodigoProvincia = "SE";
    window->NombreProvincia = "x";
    // Choosing a region empties the province fields but does not fill the province list.
    window->ComboRegionesClick(0);
    EXPECT_EQ(window->CodigoRegion, "AN ");
    EXPECT_EQ(window->CodigoProvincia, "");  // emptied, and no list filled
    EXPECT_EQ(window->NombreProvincia, "");
    EXPECT_TRUE(window->lists.ComboProvincias.entries.empty());
    auto regions = window->lists.ComboRegiones.entries;
    window->CodigoProvincia = "SE";
    window->Leer();
    // Anterior steps from SE back to CO in key order. The region list and its index stay as they
    // were.
    window->Anterior();
    EXPECT_EQ(window->CodigoProvincia, "CO ");
    EXPECT_EQ(window->lists.ComboRegiones.entries, regions);
    EXPECT_EQ(window->lists.ComboRegiones.index, 0);
    // Deleting CO, record 2, leaves SE on show and blanks the nine code bytes of record 2.
    window->Baja();
    EXPECT_EQ(window->CodigoProvincia, "SE ");
    EXPECT_EQ(recordBytes(store::kProvincias, 2).substr(0, 9), "         ");
    EXPECT_TRUE(sink.shown.empty());
}

}  // namespace
