// The main window's logic on a fake serial port: the start-up commands in order, the S-meter
// poll, failures of the port, the band-plan display and the normal-mode controls.
#include "app/main_window_logic.h"

#include <gtest/gtest.h>

#include "app/data_setup.h"
#include "link/fake_serial_port.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

class FakeMessages : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

class FakeHost : public app::MainWindowHost {
  public:
    void endProgram() override { ++ended; }
    void showConfigWindow() override { ++configShown; }
    void showReferenceWindow(const store::KeyedFileSpec& spec) override {
        referenceShown.emplace_back(spec.id);
    }
    int ended = 0;
    int configShown = 0;
    std::vector<std::string> referenceShown;
};

class MainWindowLogicTest : public ::testing::Test {
  protected:
    void start(char modeLetter = app::kNormalModeLetter) {
        app::Config c;
        c.modeLetter = modeLetter;
        c.callSign = "EA4ABC";
        ASSERT_TRUE(app::writeConfig(dir.path(), c));
        std::vector<std::string> made;
        auto opened = app::Station::open(dir.path(), app::shippedDataDir(), made);
        ASSERT_TRUE(opened) << opened.error().text();
        station = std::move(*opened);
        logic = std::make_unique<app::MainWindowLogic>(*station, port, messages, host,
                                                       text::Separators{",", "."});
        logic->load(made);
    }
    std::vector<std::string> writesAfter(std::size_t first) const {
        return {port.writes().begin() + std::ptrdiff_t(first), port.writes().end()};
    }

    TempDir dir;
    catlink::FakeSerialPort port;
    FakeMessages messages;
    FakeHost host;
    std::unique_ptr<app::Station> station;
    std::unique_ptr<app::MainWindowLogic> logic;
};

TEST_F(MainWindowLogicTest, StartUpSendsMenuSetThenThePanelsFirstState) {
    start();
    const auto& w = port.writes();
    ASSERT_EQ(w.size(), 64u + 5u);
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(w[i].substr(0, 2), "EX") << i;
        EXPECT_EQ(w[i].size(), 9u) << w[i];  // "EX", item, three value digits, ";"
    }
    EXPECT_EQ(w.front().substr(0, 5), "EX001");
    EXPECT_EQ(writesAfter(64),
              (std::vector<std::string>{"RX;", "AG090;", "FA00001810000;", "PC050;", "MD2;"}));
    // The port was opened on the first send with the configured settings.
    EXPECT_EQ(port.log().front(), "open 1 9600,n,8,1 ");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(logic->sIndicativo(), "EA4ABC");
    // What start-up made, on the status line (the configuration was there already).
    EXPECT_EQ(logic->statusText(),
              "Creado: Frecs.DAT IDIOMAS.DAT IDIOMAS.IND MEMORIAS.DAT MEMORIAS.IND Menus.DAT");
    EXPECT_EQ(logic->frequency().frecText(), "1,810.000");
    EXPECT_EQ(logic->controls().modoText(), "USB");
    EXPECT_EQ(logic->meters().powerCells()[14], panel::kOrange);
    EXPECT_EQ(logic->meters().powerCells()[15], panel::kDarkGrey);
    EXPECT_TRUE(station->radio().ready);
    // Captions from the language table.
    EXPECT_FALSE(logic->texts().caption.empty());
    EXPECT_FALSE(logic->texts().menus.at("M0").empty());
}

TEST_F(MainWindowLogicTest, PollsOncePerTickAndDrawsTheReply) {
    start();
    logic->activate();
    std::size_t before = port.writes().size();
    logic->timerTick({12, 0, 1});
    EXPECT_EQ(writesAfter(before), (std::vector<std::string>{"SM;"}));
    // A tick while the reply is awaited only moves the clock.
    logic->timerTick({12, 0, 2});
    EXPECT_EQ(writesAfter(before).size(), 1u);
    EXPECT_EQ(logic->meters().clockText(), "12:00:02");
    // The reply arrives in pieces.
    port.queueInput("SM00");
    EXPECT_FALSE(logic->readInput());
    port.queueInput("15;");
    EXPECT_TRUE(logic->readInput());
    EXPECT_EQ(logic->meters().sMeterText(), "15");
    EXPECT_EQ(logic->meters().sMeterCells()[14], panel::kGreen);
    EXPECT_EQ(logic->meters().sMeterCells()[15], panel::kDarkGrey);
    // The next tick polls again.
    logic->timerTick({12, 0, 3});
    EXPECT_EQ(port.writes().back(), "SM;");
    // With the line handed to a menu page, nothing is sent.
    station->polling = false;
    std::size_t during = port.writes().size();
    logic->timerTick({12, 0, 4});
    logic->timerTick({12, 0, 5});
    EXPECT_EQ(port.writes().size(), during);
    EXPECT_EQ(logic->meters().clockText(), "12:00:05");
}

TEST_F(MainWindowLogicTest, AnUnavailablePortEndsTheProgramWithItsMessage) {
    port.failOpens(catlink::PortStatus::failure(catlink::kDeviceUnavailable, "no such device"));
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "TSFREC     |COMM PORT not available");
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(logic->ended());
    EXPECT_TRUE(port.writes().empty());
    logic->timerTick({1, 2, 3});  // nothing more happens once the program ends
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(MainWindowLogicTest, OtherOpenFailuresShowTheirOwnText) {
    port.failOpens(catlink::PortStatus::failure(catlink::kPortAlreadyOpen, "port in use"));
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "TSFREC     |port in use");
    EXPECT_EQ(host.ended, 1);
}

TEST_F(MainWindowLogicTest, BandPlanDisplayAndTypedFrequency) {
    start();
    EXPECT_EQ(logic->bandRows().rows[0][0], " ");  // the header row is blank
    EXPECT_EQ(logic->bandRows().rows[1][0], "1810");
    EXPECT_EQ(logic->bandBar().maximum, station->bandPlan().segmentCount());
    logic->bandBarChange(logic->bandBar().maximum);
    EXPECT_EQ(logic->bandRows().rows[2][0], " ");  // the trailer row is blank

    std::size_t before = port.writes().size();
    logic->frecuenciaManualValidate("14150.5");
    ASSERT_FALSE(port.writes().empty());
    EXPECT_EQ(writesAfter(before).front(), "FA00014150500;");
    EXPECT_LE(station->radio().segmentStart, 14150.5f);
    EXPECT_GE(station->radio().segmentEnd, 14150.5f);
    EXPECT_EQ(logic->bandRows().current.start, station->radio().segmentStart);

    before = port.writes().size();
    for (const char* bad : {"abc", "-5"}) {
        messages.shown.clear();
        logic->frecuenciaManualValidate(bad);
        ASSERT_EQ(messages.shown.size(), 1u) << bad;
        EXPECT_EQ(messages.shown[0].substr(0, 12), "TSFREC     |");
        EXPECT_GT(messages.shown[0].size(), 20u);
    }
    EXPECT_EQ(port.writes().size(), before);
}

TEST_F(MainWindowLogicTest, NormalModeHidesTheMaintenanceControls) {
    start();
    const auto& hidden = logic->hiddenControls();
    for (const char* name : {"CargarIdiomas", "Act_Tablas_acceso", "Command(1)", "Shape1",
                             "CodigoIndicativo", "Command19", "Label(5)"}) {
        EXPECT_NE(std::find(hidden.begin(), hidden.end(), name), hidden.end()) << name;
    }
}

TEST_F(MainWindowLogicTest, MaintenanceModeHidesNothing) {
    start(app::kMaintenanceModeLetter);
    EXPECT_TRUE(logic->hiddenControls().empty());
    EXPECT_NE(station->keyedFile(store::kContactos), nullptr);
}

TEST_F(MainWindowLogicTest, InitialisationsEmptyTheirFiles) {
    start(app::kMaintenanceModeLetter);
    store::Record bank(*store::kMemorias.layout);
    bank.setText(store::memorias::Banco, "001");
    bank.setText(store::memorias::Modo, "00000");
    bank.setText(store::memorias::Frecuencia, "0000000000");
    ASSERT_TRUE(*station->memories().insert(bank) > 0);
    logic->initMenuClick(0);
    EXPECT_EQ(station->memories().recordCount(), 2);
    EXPECT_EQ(std::filesystem::file_size(dir / "MEMORIAS.DAT"), 104u);

    logic->initIndicativos();
    logic->initContactos();
    EXPECT_EQ(std::filesystem::file_size(dir / "INDICATIVOS.DAT"), 940u);
    EXPECT_EQ(std::filesystem::file_size(dir / "CONTACTOS.DAT"), 656u);
    EXPECT_NE(station->keyedFile(store::kContactos), nullptr);

    logic->initMenuClick(1);
    EXPECT_EQ(std::filesystem::file_size(dir / "Menus.DAT"), 159u);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

TEST_F(MainWindowLogicTest, LoadsKeepTheOldFileWhenTheColumnFilesAreBad) {
    start(app::kMaintenanceModeLetter);
    std::string languages = testing_support::readFile(dir / "IDIOMAS.DAT");
    std::string plan = testing_support::readFile(dir / "Frecs.DAT");
    testing_support::writeFile(dir / "IDIOMA03.CSV", "M\r\n");
    testing_support::writeFile(dir / "F2.CSV", "1838\r\nabc\r\n");
    logic->cargarIdiomas();
    logic->cargarFrecuencias();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].substr(0, 26), "TSFREC     |IDIOMA03.CSV: ");
    EXPECT_EQ(messages.shown[1].substr(0, 20), "TSFREC     |F2.CSV: ");
    EXPECT_EQ(testing_support::readFile(dir / "IDIOMAS.DAT"), languages);
    EXPECT_EQ(testing_support::readFile(dir / "Frecs.DAT"), plan);
}

TEST_F(MainWindowLogicTest, LoadsAndRebuildsReplaceTheFiles) {
    start(app::kMaintenanceModeLetter);
    // A band plan of two segments: the band-plan bar's range follows it.
    testing_support::writeFile(dir / "F1.CSV", "3500\r\n14000\r\n");
    testing_support::writeFile(dir / "F2.CSV", "3800\r\n14350\r\n");
    testing_support::writeFile(dir / "F3.CSV", "80m\r\n20m\r\n");
    testing_support::writeFile(dir / "F4.CSV", "Todos\r\nTodos\r\n");
    testing_support::writeFile(dir / "F5.CSV", "All\r\nAll\r\n");
    logic->bandBarChange(40);
    logic->cargarFrecuencias();
    EXPECT_EQ(station->bandPlan().segmentCount(), 2);
    EXPECT_EQ(logic->bandBar().maximum, 2);
    EXPECT_EQ(logic->bandBar().position, 2);

    logic->cargarIdiomas();
    std::filesystem::remove(dir / "PAISES.IND");
    logic->rebuildTable(store::kPaises);
    logic->rebuildTable(store::kIdiomas);
    EXPECT_TRUE(std::filesystem::exists(dir / "PAISES.IND"));
    EXPECT_EQ(*station->languages().buscarTexto("00TSFREC     M       07"), 1);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

TEST_F(MainWindowLogicTest, ReferenceLoadsReplaceTheFileAndItsTableOrKeepTheOldOne) {
    start(app::kMaintenanceModeLetter);
    testing_support::writeFile(dir / "PRE01.CSV", "EA\r\nEA8\r\n");
    testing_support::writeFile(dir / "PRE02.CSV", "ESP\r\nESP\r\n");
    for (const char* name : {"PRE03.CSV", "PRE04.CSV", "PRE05.CSV"})
        testing_support::writeFile(dir / name, "888\r\n888\r\n");
    logic->cargarReferencia(store::kPrefijos);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    store::KeyedFile* prefixes = station->keyedFile(store::kPrefijos);
    EXPECT_EQ(prefixes->recordCount(), 4);
    auto found = prefixes->search("EA8");  // searched at once: the table was rebuilt
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(prefixes->position(), 3);

    // A country file of one country: the country list follows it.
    std::string before = testing_support::readFile(dir / "PAISES.DAT");
    testing_support::writeFile(dir / "PAIS13.CSV", "norte\r\n");
    logic->cargarReferencia(store::kPaises);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].substr(0, 22), "TSFREC     |PAIS13.CSV") << messages.shown[0];
    EXPECT_EQ(testing_support::readFile(dir / "PAISES.DAT"), before);
    for (int i = 1; i <= 17; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "PAIS%02d.CSV", i);
        testing_support::writeFile(dir / name, i == 1 ? "AND\r\n" : "\r\n");
    }
    testing_support::writeFile(dir / "PAIS02.CSV", "Andorra\r\n");
    logic->cargarReferencia(store::kPaises);
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(station->countryList().size(), 1u);
    EXPECT_EQ(station->countryList()[0].name.substr(0, 8), "Andorra ");
}

TEST_F(MainWindowLogicTest, TheReferenceWindowsOpenInMaintenanceModeOnly) {
    start();
    logic->mantenimientoReferencia(store::kCiudades);
    logic->cargarReferencia(store::kCiudades);
    EXPECT_TRUE(host.referenceShown.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "CIUDADES.DAT"));
    station.reset();
    logic.reset();
    std::filesystem::remove(dir / "Config.DAT");
    start(app::kMaintenanceModeLetter);
    logic->mantenimientoReferencia(store::kCiudades);
    EXPECT_EQ(host.referenceShown, std::vector<std::string>{"CIUDADES"});
}

TEST_F(MainWindowLogicTest, SalirClosesThePortAndEnds) {
    start();
    logic->commandClick(0);
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(port.isOpen());
    logic->mantenimientoMenuClick(0);
    EXPECT_EQ(host.configShown, 1);
}

}  // namespace
