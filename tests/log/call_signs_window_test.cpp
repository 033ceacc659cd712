// The call-sign window: prefix resolution filling and locking the place codes, the checks and
// their messages, add, read, steps, update and delete, distances, locator and contact totals.
#include <gtest/gtest.h>

#include <cstring>

#include "geo/cities_window_logic.h"
#include "log/position.h"
#include "log_fixture.h"

namespace {

using log_testing::LogFixture;

class CallSignsWindow : public LogFixture {
  protected:
    stationlog::CallSignsWindowLogic& w() { return log->callSigns; }
    const std::string W = "INDICATIVOS";
};

struct PrefixCase {
    const char* call;
    const char* pais;
    const char* region;
    const char* provincia;
    bool paisLocked, regionLocked;
    std::size_t regiones, provincias;  // entries of the lists filled
};

TEST_F(CallSignsWindow, LeavingTheCallSignFillsAndLocksThePlaceFromItsPrefix) {
    const PrefixCase cases[] = {
        {"EA7XYZ", "ESP", "AN ", "   ", true, true, 3, 2},
        {"EA4ABC", "ESP", "   ", "   ", true, false, 3, 0},
        {"F5AB", "FRA", "   ", "   ", true, false, 1, 0},
    };
    for (const auto& c : cases) {
        w().lists.ComboRegiones.clear();
        w().lists.ComboProvincias.clear();
        w().Codigo = c.call;
        w().CodigoValidate();
        EXPECT_EQ(w().CodigoPais, c.pais) << c.call;
        EXPECT_EQ(w().CodigoRegion, c.region) << c.call;
        EXPECT_EQ(w().CodigoProvincia, c.provincia) << c.call;
        EXPECT_EQ(w().paisLocked, c.paisLocked) << c.call;
        EXPECT_EQ(w().regionLocked, c.regionLocked) << c.call;
        EXPECT_FALSE(w().provinciaLocked) << c.call;
        EXPECT_EQ(w().lists.ComboRegiones.entries.size(), c.regiones) << c.call;
        EXPECT_EQ(w().lists.ComboProvincias.entries.size(), c.provincias) << c.call;
    }
    EXPECT_EQ(text::trimRight(w().NombrePais), "Francia");
    EXPECT_TRUE(sink.shown.empty());
    // A locked list takes no choice; an unknown prefix changes nothing.
    w().ComboPaisesClick(1);
    EXPECT_EQ(w().CodigoPais, "FRA");
    w().Codigo = "XX1ABC";
    w().CodigoValidate();
    EXPECT_EQ(w().CodigoPais, "FRA");
}

TEST_F(CallSignsWindow, ChecksShowTheirMessagesAndAltaWritesNothingUntilTheyPass) {
    w().Codigo = "EA7XYZ";
    w().CodigoPais = "XXX";
    w().Alta();
    EXPECT_EQ(sink.shown, messages(W, {3}));
    EXPECT_EQ(w().NombrePais, messageText(W, 3));
    w().CodigoPais = "ESP";
    w().CodigoRegion = "ZZ";
    w().CodigoProvincia = "QQ";
    w().NombreCiudad = "Atlantis";
    sink.shown.clear();
    w().Alta();
    EXPECT_EQ(sink.shown, messages(W, {4, 5, 6}));
    EXPECT_EQ(file(store::kIndicativos).recordCount(), 2);
    w().CodigoRegion = "AN";
    w().CodigoProvincia = "CO";
    w().NombreCiudad = "Villanueva";
    sink.shown.clear();
    w().Alta();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(file(store::kIndicativos).recordCount(), 3);
    w().Alta();
    EXPECT_EQ(sink.shown, messages(W, {2}));
}

TEST_F(CallSignsWindow, CallSignsTheFileCannotHoldAreRefused) {
    for (const char* call :
         {"", " EA7", "EA 7X", "EA7\x01", "EA7\xF1", "EA7XYZW", "EA?4X", "EA7/P", "<EOR>"}) {
        sink.shown.clear();
        w().Codigo = call;
        w().CodigoPais = "ESP";
        w().Alta();
        EXPECT_EQ(sink.shown, messages(W, {8})) << call;
    }
    EXPECT_EQ(file(store::kIndicativos).recordCount(), 2);
}

TEST_F(CallSignsWindow, TheRecordOnDiskHoldsTheBoxesFieldByField) {
    w().Codigo = "EA7XY";
    w().Nombre = "Juan";
    w().CodigoPais = "ESP";
    w().CodigoRegion = "AN";
    w().CodigoProvincia = "SE";
    w().NombreCiudad = "Sevilla";
    w().Locator = "IM77";
    w().Transceptor1 = "TS-870";
    w().Comentarios = "QSL via bureau";
    w().Alta();
    ASSERT_FALSE(w().errorState());
    auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
    std::string expected = pad("EA7XY", 6) + pad("Juan", 30) + "ESP" + "AN " + "SE " +
                           pad("Sevilla", 35) + pad("IM77", 6) + pad("TS-870", 20) +
                           std::string(100, ' ') + pad("QSL via bureau", 256);
    // Links: first and only station, between the header (1) and the end record (2).
    expected += std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    EXPECT_EQ(recordBytes(store::kIndicativos, 3), expected);
    EXPECT_EQ(recordBytes(store::kIndicativos, 1).substr(6, 3), " 3 ");
    // A five-character call sign is shown padded and found again as typed.
    EXPECT_EQ(w().Codigo, "EA7XY ");
    w().Codigo = "EA7XY";
    w().Leer();
    EXPECT_EQ(w().Nombre, std::string("Juan") + std::string(26, ' '));
}

TEST_F(CallSignsWindow, DistancesAndLocatorFollowTheCity) {
    // A city at the home position shows two empty distances.
    store::Record home(*store::kCiudades.layout);
    namespace c = store::ciudades;
    home.setText(c::CodigoPais, "ESP");
    home.setText(c::CodigoRegion, "MD");
    home.setText(c::CodigoProvincia, "M");
    home.setText(c::NombreCiudad, "Madrid");
    home.setNumber(c::GradosLatitud, 40);
    home.setNumber(c::MinutosLatitud, 25);
    home.setText(c::CodigoLatitud, "N");
    home.setNumber(c::GradosLongitud, 3);
    home.setNumber(c::MinutosLongitud, 42);
    home.setText(c::CodigoLongitud, "W");
    ASSERT_TRUE(file(store::kCiudades).insert(home));

    addStation("EA4AA", "ESP", "MD", "M", "Madrid");
    EXPECT_EQ(w().DistanciaCorta, "");
    EXPECT_EQ(w().DistanciaLarga, "");
    addStation("EA7AA", "ESP", "AN", "CO", "Villanueva");
    // Villanueva (38 5 N, 5 0 W) from Madrid: about 290 km; both paths add up to 40,023.
    const int corta = std::stoi(w().DistanciaCorta);
    std::string larga = w().DistanciaLarga;
    larga.erase(larga.find('.'), 1);
    EXPECT_NEAR(corta, 290, 15);
    EXPECT_NEAR(corta + std::stoi(larga), 40023, 1);
    EXPECT_FALSE(w().posicionAproximada);
    // A city without region and province (Ceuta) is a city all the same: its own distances.
    addStation("EA9AA", "ESP", "", "", "Ceuta");
    EXPECT_NE(w().DistanciaCorta, "");
    EXPECT_FALSE(w().posicionAproximada);

    // Choosing a city: its name, distances and locator.
    w().Codigo = "EA7BB";
    w().CodigoValidate();
    w().ComboProvinciasClick(0);  // Córdoba
    ASSERT_EQ(w().lists.ComboCiudades.entries.size(), 2u);
    w().ComboCiudadesClick(0);
    EXPECT_EQ(w().NombreCiudad.substr(0, 7), "C\xF3rdoba");
    EXPECT_EQ(w().Locator, stationlog::CalcularLocator({37, 53, "N", 4, 46, "W"}));
    EXPECT_EQ(w().Locator, "IM77OV");
    EXPECT_FALSE(w().DistanciaCorta.empty());
}

TEST_F(CallSignsWindow, ContactTotalsCountTheStationsContacts) {
    addStation("EA7AA", "ESP", "AN", "SE", "Sevilla");
    EXPECT_EQ(w().NumeroContactos, "0");
    EXPECT_EQ(w().FechaPrimerContacto, "");
    addContact("EA7AA", "05/03/2001", "1200");
    addContact("EA7AA", "07/08/2023", "0930");
    addContact("EA7AAB", "01/01/2024", "0930");
    w().Codigo = "EA7AA";
    w().Leer();
    EXPECT_EQ(w().NumeroContactos, "2");
    EXPECT_EQ(w().FechaPrimerContacto, "05/03/2001");
    EXPECT_EQ(w().FechaUltimoContacto, "07/08/2023");
}

TEST_F(CallSignsWindow, StepsWrapRoundAndAnEmptyFileSaysSo) {
    w().Siguiente();
    w().Anterior();
    EXPECT_EQ(sink.shown, messages(W, {7, 7}));
    addStation("EA7BB", "ESP", "AN", "", "");
    w().Siguiente();
    EXPECT_EQ(w().Codigo, "EA7BB ");
    w().Anterior();
    EXPECT_EQ(w().Codigo, "EA7BB ");
    addStation("EA7AA", "ESP", "AN", "", "");
    addStation("EA7CC", "ESP", "AN", "", "");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        w().Siguiente();
        seen.push_back(w().Codigo);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"EA7AA ", "EA7BB ", "EA7CC ", "EA7AA "}));
    w().Anterior();
    EXPECT_EQ(w().Codigo, "EA7CC ");
}

TEST_F(CallSignsWindow, UpdateAndDeleteWorkOnTheStationShownOnly) {
    // Nothing shown yet: refused, nothing written.
    const std::string before = testing_support::readFile(dir / "INDICATIVOS.DAT");
    w().Codigo = "EA7AA";
    w().CodigoPais = "ESP";
    w().Actualizar();
    w().Baja();
    EXPECT_EQ(testing_support::readFile(dir / "INDICATIVOS.DAT"), before);
    EXPECT_EQ(sink.shown.size(), 2u);

    addStation("EA7AA", "ESP", "AN", "", "");
    addStation("EA7BB", "ESP", "AN", "", "");
    // After Alta, Actualizar changes the new record even when Codigo was retyped.
    w().Codigo = "EA7AA";
    w().Nombre = "Changed";
    w().Actualizar();
    w().Codigo = "EA7BB";
    w().Leer();
    EXPECT_EQ(w().Nombre.substr(0, 7), "Changed");
    w().Codigo = "EA7AA";
    w().Leer();
    EXPECT_EQ(w().Nombre.substr(0, 8), "Op EA7AA");
    // Delete the first: the next is shown; delete the last: the first is shown.
    w().Baja();
    EXPECT_EQ(w().Codigo, "EA7BB ");
    w().Baja();
    EXPECT_EQ(sink.shown.back(), message(W, 7));
}

}  // namespace

namespace {

using CallSignsCities = CallSignsWindow;

TEST_F(CallSignsCities, ACityTheFileDoesNotHoldIsKeptAsTextAndSaidOnlyWhenTyped) {
    w().Codigo = "EA4ABC";
    w().CodigoPais = "ESP";
    w().NombreCiudad = "Tokio";
    w().Alta();
    // Said once, for the name typed; the station is stored with it all the same.
    EXPECT_EQ(sink.shown, messages(W, {6}));
    EXPECT_EQ(file(store::kIndicativos).recordCount(), 3);
    // No city: the position of its entity (here Spain's reference point), approximate.
    EXPECT_EQ(w().DistanciaCorta, "52");
    EXPECT_TRUE(w().posicionAproximada);

    // Shown again: no message, no distances; Actualizar stores.
    sink.shown.clear();
    w().Codigo = "EA4ABC";
    w().Leer();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(text::trimRight(w().NombreCiudad), "Tokio");
    EXPECT_EQ(w().DistanciaCorta, "52");
    EXPECT_TRUE(w().posicionAproximada);
    w().Nombre = "Taro";
    w().Actualizar();
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_FALSE(w().errorState());
    EXPECT_EQ(recordBytes(store::kIndicativos, 3).substr(6, 4), "Taro");

    // Another name typed: said, and stored.
    w().NombreCiudad = "Kioto";
    w().Actualizar();
    EXPECT_EQ(sink.shown, messages(W, {6}));
    EXPECT_EQ(recordBytes(store::kIndicativos, 3).substr(45, 5), "Kioto");
}

TEST_F(CallSignsCities, TheCityButtonOpensTheCityWindowAndComesBackWithTheNewCity) {
    geo::CitiesWindowLogic cities(db, sink, separators);
    cities.load();
    w().Codigo = "EA7XYZ";
    w().CodigoValidate();
    ASSERT_TRUE(w().regionLocked);
    int sevilla = -1;
    for (std::size_t i = 0; i < w().lists.ComboProvincias.entries.size(); ++i) {
        if (text::trimRight(w().lists.ComboProvincias.entries[i].name) == "Sevilla")
            sevilla = static_cast<int>(i);
    }
    ASSERT_GE(sevilla, 0);
    w().ComboProvinciasClick(sevilla);
    w().NombreCiudad = "Dos Hermanas";

    EXPECT_EQ(log->callSignsAltaCiudad(cities), stationlog::LogWindow::Cities);
    EXPECT_TRUE(w().hidden());
    EXPECT_FALSE(cities.hidden());
    EXPECT_TRUE(cities.desdeIndicativos);
    EXPECT_EQ(cities.CodigoPais, "ESP");
    EXPECT_EQ(text::trimRight(cities.CodigoRegion), "AN");
    EXPECT_EQ(text::trimRight(cities.CodigoProvincia), "SE");
    EXPECT_EQ(cities.NombreCiudad, "Dos Hermanas");
    for (const std::string* box :
         {&cities.GradosLatitud, &cities.MinutosLatitud, &cities.CodigoLatitud,
          &cities.GradosLongitud, &cities.MinutosLongitud, &cities.CodigoLongitud})
        EXPECT_EQ(*box, "");

    cities.GradosLatitud = "37";
    cities.MinutosLatitud = "17";
    cities.CodigoLatitud = "N";
    cities.GradosLongitud = "5";
    cities.MinutosLongitud = "55";
    cities.CodigoLongitud = "W";
    cities.Alta();
    EXPECT_TRUE(sink.shown.empty()) << sink.shown.front();

    int back = 0;
    cities.onVuelta = [&] {
        ++back;
        EXPECT_EQ(log->ciudadesSalir(cities), stationlog::LogWindow::CallSigns);
    };
    cities.Salir();
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(cities.hidden());
    EXPECT_FALSE(w().hidden());
    // The list of the province holds the new city, chosen; its locator and distances by hand:
    // 37 17 N 5 55 W is IM77AG, and 397.65 km from the home station by the short path.
    const auto& list = w().lists.ComboCiudades;
    ASSERT_GE(list.index, 0);
    EXPECT_EQ(text::trimRight(list.entries[static_cast<std::size_t>(list.index)].name),
              "Dos Hermanas");
    EXPECT_EQ(w().Locator, "IM77AG");
    EXPECT_EQ(w().DistanciaCorta, "397");
    EXPECT_EQ(w().DistanciaLarga, "39.626");
    EXPECT_TRUE(sink.shown.empty());
    // Left again (opened from the menu this time): no way back to the call-sign window.
    cities.shown();
    cities.Salir();
    EXPECT_EQ(back, 1);
}

}  // namespace
