// The five reference windows, opened from the main window's menu in maintenance mode on the
// shipped data: typed codes, Leer, a changed box and Actualizar, checked in the file through the
// data command; the lists filled from real data; captions in both languages.
#include "gui/geo/reference_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "gui/data_window_fixture.h"

namespace windows_test {
namespace {

// open triggers the menu item and then fetches the window by its KeyedFileSpec; these items must
// be enabled and visible in maintenance mode, and the caller asserts on the returned pointer.
class ReferenceWindowsTest : public DataWindowTest {
  protected:
    geo_gui::ReferenceWindowBase* open(const char* menuItem, const store::KeyedFileSpec& spec) {
        auto* item = find<QAction>(menuItem);
        EXPECT_TRUE(item && item->isEnabled() && item->isVisible()) << menuItem;
        if (item) item->trigger();
        return window_->referenceWindow(spec);
    }
};

// For each of the five reference files: type the key boxes, Command(1) reads the record into a
// box, one box is changed and Command(6) stores it, then the file's dump must contain the changed
// record. Command(0) hides the window.
TEST_F(ReferenceWindowsTest, EachWindowReadsAndUpdatesARecord) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    struct Case {
        const char* menu;
        const store::KeyedFileSpec* spec;
        std::vector<std::pair<const char*, std::string>> codes;
        const char* shownBox;  // filled by Leer
        std::string shown;
        const char* changedBox;
        std::string changed;
        // Starts and ends with a tab, so it matches whole fields: "\tESP\tCT\tCatalunya\t" cannot
        // match inside a longer name or code.
        std::string line;  // a part of the record's line in the dump afterwards
    } cases[] = {
        {"Man_Paises",
         &store::kPaises,
         {{"Codigo", "ESP"}},
         "Nombre",
         "España",
         "Capital",
         "Villa de Madrid",
         "\tESP\tEspaña\t\t\t\tVilla de Madrid\t"},
        {"Man_Regiones",
         &store::kRegiones,
         {{"CodigoPais", "ESP"}, {"Codigo", "CT"}},
         "NombreRegion",
         "Cataluña",
         "NombreRegion",
         "Catalunya",
         "\tESP\tCT\tCatalunya\t"},
        {"Man_Provincias",
         &store::kProvincias,
         {{"CodigoPais", "ESP"}, {"CodigoRegion", "AN"}, {"CodigoProvincia", "SE"}},
         "NombreProvincia",
         "Sevilla",
         "NombreProvincia",
         "Sevilla la Bella",
         "\tESP\tAN\tSE\tSevilla la Bella\t"},
        {"Man_Ciudades",
         &store::kCiudades,
         {{"CodigoPais", "ESP"},
          {"CodigoRegion", "MD"},
          {"CodigoProvincia", "M"},
          {"NombreCiudad", "Madrid"}},
         "CodigoLatitud",
         "N",
         "MinutosLatitud",
         "25",
         "\tESP\tMD\tM\tMadrid\t40\t25\tN\t"},
        {"Man_Prefijos",
         &store::kPrefijos,
         {{"Codigo", "EA8"}},
         "CodigoRegion",
         "CN",
         "Comentario",
         "Islas Canarias",
         "\tEA8\tESP\tCN\t\tIslas Canarias\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        geo_gui::ReferenceWindowBase* window = open(c.menu, *c.spec);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->objectName().toStdString(), std::string(c.spec->id));
        // Keys are typed in the listed order, country before region before province, as the cases
        // give them.
        for (const auto& [box, value] : c.codes) type(window, box, value);
        click(window, 1);
        // Trimmed because a box can hold the field padded to its width, as the "CN " box in the
        // load test shows.
        EXPECT_EQ(boxText(window, c.shownBox).trimmed().toStdString(), c.shown);
        type(window, c.changedBox, c.changed);
        click(window, 6);
        EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
        // The dump is read through the data command, so the check covers what reached the file,
        // not only what the window shows.
        EXPECT_NE(dump(std::string(c.spec->id).c_str()).find(c.line), std::string::npos);
        picture(window, std::string(c.spec->id) + "-es.png");
        // Command(0) closes the window; each case leaves it hidden before the next menu item is
        // opened.
        click(window, 0);
        EXPECT_FALSE(window->isVisible());
    }
}

// Choosing a country fills its code box and the region list, a region fills the provinces, a
// province fills the cities, and a city fills its coordinates. Command(7) then lists every city of
// the country by name.
TEST_F(ReferenceWindowsTest, TheCitiesListsCascadeAndTodasListsTheCountryByName) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    auto* window = static_cast<geo_gui::CitiesWindow*>(open("Man_Ciudades", store::kCiudades));
    ASSERT_NE(window, nullptr);
    auto* paises = window->findChild<QComboBox*>(QStringLiteral("ComboPaises"));
    auto* regiones = window->findChild<QComboBox*>(QStringLiteral("ComboRegiones"));
    auto* provincias = window->findChild<QComboBox*>(QStringLiteral("ComboProvincias"));
    auto* ciudades = window->findChild<QComboBox*>(QStringLiteral("ComboCiudades"));
    ASSERT_TRUE(paises && regiones && provincias && ciudades);
    int spain = paises->findText(QStringLiteral("España"));
    ASSERT_GE(spain, 0);
    // Calling the activated signal directly stands in for the user picking an entry; findText
    // supplies the index.
    paises->activated(spain);
    EXPECT_EQ(boxText(window, "CodigoPais"), QStringLiteral("ESP"));
    // 19 regions for Spain and 8 provinces for Andalucía in the shipped data; another data set
    // changes these counts.
    EXPECT_EQ(regiones->count(), 19);
    regiones->activated(regiones->findText(QStringLiteral("Andalucía")));
    EXPECT_EQ(provincias->count(), 8);
    provincias->activated(provincias->findText(QStringLiteral("Córdoba")));
    ASSERT_GT(ciudades->count(), 50);
    ciudades->activated(ciudades->findText(QStringLiteral("Córdoba")));
    // Choosing the city fills its latitude degrees box and the province's name label.
    EXPECT_EQ(boxText(window, "GradosLatitud"), QStringLiteral("37"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("NombreProvincia"))->text(),
              QStringLiteral("Córdoba"));
    picture(window, "CIUDADES-lists.png");
    click(window, 7);  // Todas
    // More than 7000 cities once the whole country is listed, against more than 50 for one
    // province, and the first starts with "A", so the full list is ordered by name.
    EXPECT_GT(ciudades->count(), 7000);
    EXPECT_EQ(ciudades->itemText(0).left(1), QStringLiteral("A"));
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
}

// With language "01" every window's caption, first label and Command(5) text come out in English.
TEST_F(ReferenceWindowsTest, CaptionsComeFromTheLanguageTable) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    struct Case {
        const char* menu;
        const store::KeyedFileSpec* spec;
        const char* title;
        const char* label0;
    } cases[] = {
        {"Man_Paises", &store::kPaises, "Country Maintenance", "Code"},
        {"Man_Regiones", &store::kRegiones, "Region Maintenance", "Country Code"},
        {"Man_Provincias", &store::kProvincias, "Province Maintenance", "Country Code"},
        {"Man_Ciudades", &store::kCiudades, "City Maintenance", "Country Code"},
        {"Man_Prefijos", &store::kPrefijos, "Prefix Maintenance", "Prefix"},
    };
    for (const Case& c : cases) {
        geo_gui::ReferenceWindowBase* window = open(c.menu, *c.spec);
        ASSERT_NE(window, nullptr) << c.menu;
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label(0)"))->text().toStdString(),
                  c.label0);
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("Command(5)"))->text(),
                  QStringLiteral("Delete"));
        // A first record, for the picture.
        click(window, 2);
        picture(window, std::string(c.spec->id) + "-en.png");
        click(window, 0);
    }
    // Messages are checked once after all five windows; any message from one of them fails the
    // test.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
}

// Each PRE0n.CSV holds one column, one CRLF line per record: line i of every file makes record i.
// A clean load replaces PREFIJOS; a file whose keys are out of order is refused with its line
// named and leaves the stored file unchanged.
TEST_F(ReferenceWindowsTest, TheLoadsOfTheMenuReplaceAFileOrNameTheBadLine) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    // "Espa\xF1" and "a" are separate literals because "\xF1a" would be read as a single hex
    // escape; the expected dump shows that byte as ñ.
    const std::pair<const char*, const char*> columns[] = {{"PRE01.CSV", "EA\r\nEA8\r\n"},
                                                           {"PRE02.CSV", "ESP\r\nESP\r\n"},
                                                           {"PRE03.CSV", "888\r\nCN\r\n"},
                                                           {"PRE04.CSV", "888\r\n888\r\n"},
                                                           {"PRE05.CSV",
                                                            "Espa\xF1"
                                                            "a\r\nCanarias\r\n"}};
    for (const auto& [name, lines] : columns) testing_support::writeFile(dir_ / name, lines);
    auto* load = find<QAction>("Cargar_prefijos");
    ASSERT_TRUE(load && load->isEnabled() && load->isVisible());
    load->trigger();
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    // The expected dump has exactly the two loaded records; where a column held 888, the expected
    // record has an empty field.
    EXPECT_EQ(dump("PREFIJOS"),
              "2\tEA\tESP\t\t\tEspa\u00f1a\t1\t3\n3\tEA8\tESP\tCN\t\tCanarias\t2\t4\n");
    geo_gui::ReferenceWindowBase* window = open("Man_Prefijos", store::kPrefijos);
    ASSERT_NE(window, nullptr);
    type(window, "Codigo", "EA8");
    click(window, 1);
    // Not trimmed: the box keeps the two-letter code padded with a space.
    EXPECT_EQ(boxText(window, "CodigoRegion"), QStringLiteral("CN "));

    // The file's bytes before the refused load, to prove that load writes nothing.
    std::string before = testing_support::readFile(dir_ / "PREFIJOS.DAT");
    testing_support::writeFile(dir_ / "PRE01.CSV", "EA8\r\nEA\r\n");
    load->trigger();
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The refusal is prefixed with the main window's name, padded to 12 characters like the window
    // messages, and gives the file, the line and the rule.
    EXPECT_EQ(messages_.shown[0],
              "TSFREC     |PRE01.CSV: line 2: the key does not follow the key of line 1 in "
              "ascending order");
    EXPECT_EQ(testing_support::readFile(dir_ / "PREFIJOS.DAT"), before);
}

// A key not on file gives one message prefixed "PAISES     |", and the box keeps what was typed.
TEST_F(ReferenceWindowsTest, AMessageOfTheWindowIsShownWithItsName) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    geo_gui::ReferenceWindowBase* window = open("Man_Paises", store::kPaises);
    ASSERT_NE(window, nullptr);
    type(window, "Codigo", "QQQ");
    click(window, 1);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].substr(0, 12), "PAISES     |");
    EXPECT_EQ(boxText(window, "Codigo"), QStringLiteral("QQQ"));
    // A character the files cannot hold is not taken by the box.
    type(window, "Nombre", "Chi\u0219in\u0103u");
    // ș and ă are dropped from the box, leaving "Chiinu".
    EXPECT_EQ(boxText(window, "Nombre"), QStringLiteral("Chiinu"));
    type(window, "Nombre", "Espa\u00f1a \u20ac");
    // ñ and € are kept; € is outside Latin-1, so the box accepts by what the files can hold, not
    // by Latin-1.
    EXPECT_EQ(boxText(window, "Nombre"), QString::fromUtf8("Espa\u00f1a \u20ac"));
}

}  // namespace
}  // namespace windows_test
