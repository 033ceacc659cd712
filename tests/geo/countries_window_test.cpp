// The countries window's logic: checks and messages, the number boxes, Alta and the country
// list, Baja, the steps at both ends and damaged files.
#include "geo/countries_window_logic.h"
#include "geo_fixture.h"
#include "text/fixed_field.h"

namespace {

using geo_testing::GeoFixture;

class CountriesWindowTest : public geo_testing::WindowFixture<geo::CountriesWindowLogic> {
  protected:
    // Sets the code box and reads it, the start of most tests here.
    void read(const std::string& code) {
        window->Codigo = code;
        window->Leer();
    }
};

TEST_F(CountriesWindowTest, LoadTranslatesTheWindow) {
    // Load fills the caption and the labels, indexed from 0, from the language data, and the
    // country list holds three entries.
    EXPECT_EQ(window->texts().caption, "Mantenimiento de Paises");
    EXPECT_EQ(window->texts().labels.at(13), "Diferencia Horaria");
    EXPECT_EQ(window->lists.ComboPaises.entries.size(), 3u);
}

// The boxes are tested in the order latitude letter, latitude, longitude letter, longitude, every
// test runs even after a failure, and focus ends on the last box that failed.
TEST_F(CountriesWindowTest, ChequearRunsEveryTestAndFocusesTheLastWrongBox) {
    struct Case {
        std::string latLetter, latitude, lonLetter, longitude;
        std::vector<int> messages;
        std::string focus;
    } cases[] = {
        {"N", "90", "E", "180", {}, ""},
        {"S", "0", "W", "0", {}, ""},
        {"N", "", "E", "", {}, ""},  // an empty degree box counts as 0
        {"N", "90,5", "E", "180", {5}, "Latitud"},
        {"N", "90", "E", "180,5", {6}, "Longitud"},
        {"n", "40", "E", "3", {1}, "CodigoLatitud"},
        {"NE", "40", "E", "3", {1}, "CodigoLatitud"},
        {"N", "-1", "e", "3", {5, 2}, "CodigoLongitud"},
        {"X", "40", "E", "200", {1, 6}, "Longitud"},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        window->CodigoLatitud = c.latLetter;
        window->Latitud = c.latitude;
        window->CodigoLongitud = c.lonLetter;
        window->Longitud = c.longitude;
        // Lower-case or two-letter hemisphere codes give 1, a degree box beyond its range or with
        // a fraction gives 5 or 6.
        window->Chequear();
        EXPECT_EQ(sink.shown, messages(W, c.messages)) << c.latitude << " " << c.longitude;
        EXPECT_EQ(window->errorState(), !c.messages.empty());
        EXPECT_EQ(window->focus(), c.focus);
    }
}

TEST_F(CountriesWindowTest, NumbersAreShownGroupedAndStoredBack) {
    read("ESP");
    ASSERT_TRUE(sink.shown.empty()) << sink.shown[0];
    // Numbers are shown with a dot between groups of three digits, even the year "1.998".
    EXPECT_EQ(window->Superficie, "505.990");
    EXPECT_EQ(window->PoblacionEn, "1.998");
    EXPECT_EQ(window->Latitud, "40");
    EXPECT_EQ(text::trimRight(window->Nombre),
              "Espa\xF1"
              "a");
    std::string before = recordBytes(store::kPaises, 3);
    // With the boxes unchanged Actualizar must write back the very same bytes, so reading and
    // showing lose nothing.
    window->Actualizar();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(recordBytes(store::kPaises, 3), before);

    window->Latitud = "40,25";
    window->Poblacion = "47.351.567";
    window->Actualizar();
    std::string after = recordBytes(store::kPaises, 3);
    float latitude;
    // Latitude is a four-byte float at offset 733, so "40,25" is stored as 40.25f; the population,
    // typed with group dots, lands at offset 729.
    std::memcpy(&latitude, after.data() + 733, 4);
    EXPECT_EQ(latitude, 40.25f);
    EXPECT_EQ(after.substr(729, 4), std::string("\x0F\x87\xD2\x02", 4));  // 47351567
}

// Each case breaks one number box: a year beyond its field, a negative area, a word, an area
// beyond its field; each gives message 7 and focuses that box.
TEST_F(CountriesWindowTest, WholeNumbersMustFitTheirFields) {
    read("ESP");
    struct Case {
        std::string area, year, population;
        std::string focus;
    } cases[] = {{"505.990", "40000", "1", "PoblacionEn"},
                 {"-3", "1998", "1", "Superficie"},
                 {"1", "1998", "muchos", "Poblacion"},
                 {"3000000000", "1998", "1", "Superficie"}};
    std::string before = recordBytes(store::kPaises, 3);
    for (const Case& c : cases) {
        sink.shown.clear();
        window->Superficie = c.area;
        window->PoblacionEn = c.year;
        window->Poblacion = c.population;
        window->Actualizar();
        EXPECT_EQ(sink.shown, messages(W, {7})) << c.focus;
        EXPECT_EQ(window->focus(), c.focus);
        // A refused update leaves record 3 byte for byte as before.
        EXPECT_EQ(recordBytes(store::kPaises, 3), before);
    }
}

// After Leer the window writes to the record it shows, record 3, so a changed code box neither
// renames nor moves it.
TEST_F(CountriesWindowTest, ChangingTheCodeBoxUpdatesTheRecordShownNotItsCode) {
    read("ESP");
    window->Codigo = "XXX";
    window->Capital = "Madrid";
    window->Actualizar();
    EXPECT_EQ(recordBytes(store::kPaises, 3).substr(0, 3), "ESP");
    // The capital field starts at offset 513 of the record.
    EXPECT_EQ(recordBytes(store::kPaises, 3).substr(513, 6), "Madrid");
}

// A failed Leer keeps what the boxes hold and sets the shown record to 0, meaning none.
TEST_F(CountriesWindowTest, LeerOfAnUnknownCodeKeepsTheBoxes) {
    read("ESP");
    window->Codigo = "ZZZ";
    window->Nombre = "typed";
    window->Leer();
    EXPECT_EQ(sink.shown, messages(W, {3}));
    EXPECT_EQ(window->Nombre, "typed");
    EXPECT_EQ(window->shownRecord(), 0);
    // Nothing shown, so nothing may be written: said in the operator's language, naming the
    // file.
    window->Actualizar();
    EXPECT_EQ(sink.shown.size(), 2u);
    // The second message must start with the window name, a bar and the file name, followed by
    // text in the operator's language.
    EXPECT_EQ(sink.shown[1].rfind("PAISES     |PAISES.DAT: no se muestra ning\xFAn registro", 0),
              0u)
        << sink.shown[1];
}

// An existing code is refused with message 4 and the record count stays at 5.
TEST_F(CountriesWindowTest, AltaAddsACountryToTheListOrRefusesAnExistingCode) {
    read("ESP");
    window->Codigo = "ESP";
    window->Alta();
    EXPECT_EQ(sink.shown, messages(W, {4}));
    EXPECT_EQ(db.keyedFile(store::kPaises)->recordCount(), 5);

    sink.shown.clear();
    window->Codigo = "DEU";
    window->Nombre = "Alemania";
    window->Superficie = "357.588";
    window->Alta();
    EXPECT_TRUE(sink.shown.empty()) << sink.shown[0];
    EXPECT_EQ(db.keyedFile(store::kPaises)->recordCount(), 6);
    std::string added = recordBytes(store::kPaises, 6);
    EXPECT_EQ(added.substr(0, 3), "DEU");
    // The area is stored at offset 723, and record 1 bytes 727 and 728 now hold 6, the new
    // record's number.
    EXPECT_EQ(added.substr(723, 4), std::string("\xD4\x74\x05\x00", 4));  // 357588
    EXPECT_EQ(recordBytes(store::kPaises, 1).substr(727, 2), std::string("\x06\x00", 2));
    std::vector<std::string> names;
    // The country list is ordered by code, so DEU lands between AND and ESP, not by name.
    for (const geo::PlaceEntry& e : db.countries) names.emplace_back(text::trimRight(e.name));
    EXPECT_EQ(names, (std::vector<std::string>{"Andorra", "Alemania",
                                               "Espa\xF1"
                                               "a",
                                               "Francia"}));
    // The new country is the one shown: Siguiente goes on from it.
    window->Siguiente();
    // Siguiente goes on from the new record in key order, so DEU is followed by ESP.
    EXPECT_EQ(window->Codigo, "ESP");
}

TEST_F(CountriesWindowTest, AltaRefusesACodeTheFileCannotStore) {
    // The hemisphere letters are valid, so the one message must come from the control byte in the
    // code.
    window->Codigo = std::string("E\x01S", 3);
    window->CodigoLatitud = "N";
    window->CodigoLongitud = "E";
    window->Alta();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_NE(sink.shown[0].find("PAISES.DAT"), std::string::npos) << sink.shown[0];
    EXPECT_EQ(db.keyedFile(store::kPaises)->recordCount(), 5);
}

TEST_F(CountriesWindowTest, StepsWrapRoundAtBothEnds) {
    read("FRA");
    // FRA is the last country, so the first step meets the end record and the second wraps to AND.
    window->Siguiente();  // onto the end record: nothing shown, the boxes keep France
    EXPECT_EQ(window->Codigo, "FRA");
    window->Siguiente();
    EXPECT_EQ(window->Codigo, "AND");
    window->Anterior();  // back from the first: the last
    EXPECT_EQ(window->Codigo, "FRA");
    window->Anterior();
    EXPECT_EQ(window->Codigo, "ESP");
    EXPECT_TRUE(sink.shown.empty());
}

// Baja blanks the three code bytes of record 3, drops ESP from the table and shows the next
// country.
TEST_F(CountriesWindowTest, BajaRemovesTheRecordShownAndItsTableEntry) {
    read("ESP");
    window->Baja();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(window->Codigo, "FRA");  // the next one is shown
    EXPECT_EQ(recordBytes(store::kPaises, 3).substr(0, 3), "   ");
    store::KeyedFile& file = *db.keyedFile(store::kPaises);
    for (int i = 0; i < file.table().size(); ++i) EXPECT_NE(file.table().entry(i).key, "ESP");
    // search still answers for the removed key, with record 2.
    auto found = file.search("ESP");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 2);
    // With nothing shown Baja writes nothing.
    window->Codigo = "QQQ";
    window->Leer();
    std::string before = testing_support::readFile(dir / "PAISES.DAT");
    sink.shown.clear();
    window->Baja();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(testing_support::readFile(dir / "PAISES.DAT"), before);
}

TEST_F(CountriesWindowTest, ADamagedFileStopsWithAMessageNamingIt) {
    read("AND");
    // Andorra's next record now points beyond the end of the file.
    std::string bytes = testing_support::readFile(dir / "PAISES.DAT");
    // One byte of the file is overwritten; the file still reopens, so the damage is found only
    // when Siguiente follows the link.
    bytes[751 + 749] = 77;
    testing_support::writeFile(dir / "PAISES.DAT", bytes);
    auto reopened = store::KeyedFile::open(store::kPaises, dir.path());
    ASSERT_TRUE(reopened);
    // The reopened file replaces the one the window uses, so the step reads the changed bytes.
    db.files["PAISES"] = std::move(*reopened);
    window->Siguiente();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].rfind(W + "|PAISES.DAT: ", 0), 0u) << sink.shown[0];
    // The step fails without moving: the window still shows AND.
    EXPECT_EQ(window->Codigo, "AND");
}

}  // namespace
