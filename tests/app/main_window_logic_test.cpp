// The main window's logic on a fake serial port: the start-up commands in order, the S-meter
// poll, failures of the port, the band-plan display, the normal-mode controls and the memory panel.
#include "app/main_window_logic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/data_setup.h"
#include "link/fake_serial_port.h"
#include "memory/memory_keys.h"
#include "menus/factory_menu_set.h"
#include "menus/menu_items.h"
#include "support/temp_dir.h"
#include "text/numeric.h"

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
    void buscar(const std::string& callSign) override { searched.push_back(callSign); }
    int ended = 0;
    std::vector<std::string> searched;
    int configShown = 0;
    std::vector<std::string> referenceShown;
};

// The station made from nothing in a temporary folder and the main window's logic on a fake
// port, its messages and the end of the program recorded.
struct LogicRig {
    void start(char modeLetter = app::kNormalModeLetter, const char* language = "00",
               text::Separators separators = {",", "."}) {
        app::Config c;
        c.modeLetter = modeLetter;
        c.language = language;
        c.callSign = "EA4ABC";
        ASSERT_TRUE(app::writeConfig(dir.path(), c));
        std::vector<std::string> made;
        auto opened = app::Station::open(dir.path(), app::shippedDataDir(), made);
        ASSERT_TRUE(opened) << opened.error().text();
        station = std::move(*opened);
        logic = std::make_unique<app::MainWindowLogic>(*station, port, messages, host,
                                                       std::move(separators));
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

class MainWindowLogicTest : public ::testing::Test, public LogicRig {};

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

TEST_F(MainWindowLogicTest, BuscarHandsTheBoxToTheLogInMaintenanceModeOnly) {
    for (char mode : {app::kNormalModeLetter, app::kMaintenanceModeLetter}) {
        host.searched.clear();
        logic.reset();
        station.reset();
        start(mode);
        const std::size_t sent = port.writes().size();
        logic->CodigoIndicativo = "EA4XYZ";
        logic->commandClick(1);
        const auto expected = mode == app::kMaintenanceModeLetter
                                  ? std::vector<std::string>{"EA4XYZ"}
                                  : std::vector<std::string>{};
        EXPECT_EQ(host.searched, expected) << mode;
        EXPECT_EQ(port.writes().size(), sent) << mode;  // nothing for the transceiver
    }
}

TEST_F(MainWindowLogicTest, RefusedLogSettingsAreSaidOnTheStatusLineInMaintenanceMode) {
    std::ofstream(dir.path() / "TSFREC.INI", std::ios::binary)
        << "LOGTIME=CET\r\nHOME=somewhere\r\nRIGCTL=off\r\n";
    start(app::kNormalModeLetter);
    EXPECT_EQ(logic->statusText().find("CET"), std::string::npos) << logic->statusText();
    EXPECT_EQ(logic->settings().logTimeRefused, "CET");
    logic.reset();
    station.reset();
    start(app::kMaintenanceModeLetter);
    EXPECT_THAT(logic->statusText(), testing::HasSubstr("LOGTIME \"CET\""));
    EXPECT_THAT(logic->statusText(), testing::HasSubstr("HOME \"somewhere\""));
    EXPECT_EQ(logic->settings().logTime, stationlog::LogTime::Utc);
    EXPECT_FALSE(logic->settings().control.enabled);
}

TEST_F(MainWindowLogicTest, InitialisationsEmptyTheirFiles) {
    start(app::kMaintenanceModeLetter);
    store::Record bank(*store::kMemorias.layout);
    bank.setText(store::memorias::Banco, "001");
    bank.setText(store::memorias::Modo, "00000");
    bank.setText(store::memorias::Frecuencia, "0000000000");
    bank.setText(store::memorias::Comentario, "Uno");
    ASSERT_TRUE(*station->memories().keyed().insert(bank) > 0);
    logic->memories().setMemBanco("1");
    logic->leerBancoClick();
    ASSERT_EQ(logic->memories().memBancoComentario(), "Uno");
    logic->initMenuClick(0);
    EXPECT_EQ(station->memories().recordCount(), 2);
    // The panel is drawn again from the empty file.
    EXPECT_EQ(logic->memories().memBanco(), "");
    EXPECT_EQ(logic->memories().memBancoComentario(), "");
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
        testing_support::writeFile(dir / name, i == 1    ? "AND\r\n"
                                               : i == 14 ? "N\r\n"
                                               : i == 16 ? "E\r\n"
                                                         : "\r\n");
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

TEST_F(MainWindowLogicTest, TheMemoryPanelOpensOnItsFirstBankAndStoresThroughCommandTwoAndThree) {
    // A memory file with banks 000 and 004 before start-up: the panel opens on 004, the first
    // bank from 001 on, and start-up sends nothing more for it.
    ASSERT_TRUE(store::KeyedFile::initialise(store::kMemorias, dir.path()));
    {
        memory::MemoryFile file(dir.path());
        ASSERT_TRUE(file.open());
        for (const char* code : {"000", "004"}) {
            auto added = file.AltaMemoria(memory::MemoryKind::Bank, memory::bankKey(code), code);
            ASSERT_TRUE(added && *added == memory::AltaStatus::Added);
        }
    }
    start();
    EXPECT_EQ(logic->memories().memBanco(), "004");
    EXPECT_FALSE(logic->memories().confirmarEnabled());
    EXPECT_EQ(writesAfter(64),
              (std::vector<std::string>{"RX;", "AG090;", "FA00001810000;", "PC050;", "MD2;"}));

    // Command(2) prepares the tuned frequency in USB, Command(3) stores it; "A" sends it.
    logic->commandClick(2);
    EXPECT_EQ(logic->memories().memoriaFrecuencia(), "1,810.000");
    logic->commandClick(3);
    ASSERT_EQ(logic->memories().shownRows(), 1);
    EXPECT_EQ(logic->memories().row(0).frequency, "0001810000");
    const std::size_t before = port.writes().size();
    logic->memSeleccionClick(0);
    EXPECT_EQ(writesAfter(before),
              (std::vector<std::string>{"FA00001810000;", "MD2;", "FW0000;", "IS+6000;"}));

    // The rebuild menu item samples the memory file: banks 000 and 004 and the new memory.
    logic->rebuildTable(store::kMemorias);
    const std::string table = testing_support::readFile(dir / "MEMORIAS.IND");
    EXPECT_EQ(table.substr(20 + 4, 3 * (20 + 4)), std::string("000000000000000000\r\n 3\r\n") +
                                                      "004000000000000000\r\n 4\r\n" +
                                                      "004USB  0001810000\r\n 5\r\n");

    // "S" on a bank that does not exist: message 04 of the main window, in Spanish.
    logic->memories().setMemBanco("9");
    logic->leerBancoClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].substr(0, 28), "TSFREC     |No existe ning\xFAn");
}

TEST_F(MainWindowLogicTest, SalirClosesThePortAndEnds) {
    start();
    logic->commandClick(0);
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(port.isOpen());
    logic->mantenimientoMenuClick(0);
    EXPECT_EQ(host.configShown, 1);
}

// The example that message 07 gives is a frequency in every locale, in both languages.
TEST(MainWindowLogicTyped, TheExampleOfMessage07IsAcceptedEverywhere) {
    const text::Separators locales[] = {{",", "."}, {".", ","}, {" ", ","}, {"'", "."}};
    for (const char* language : {"00", "01"}) {
        for (const text::Separators& separators : locales) {
            LogicRig rig;
            rig.start(app::kNormalModeLetter, language, separators);
            rig.logic->frecuenciaManualValidate("not a frequency");
            ASSERT_EQ(rig.messages.shown.size(), 1u);
            const std::string& text = rig.messages.shown[0];
            const std::size_t word = text.rfind(' ');
            std::string example = text.substr(word + 1);
            ASSERT_EQ(example.back(), '.') << text;
            example.pop_back();
            const std::size_t before = rig.port.writes().size();
            rig.logic->frecuenciaManualValidate(example);
            EXPECT_EQ(rig.messages.shown.size(), 1u) << language << " " << example;
            ASSERT_GT(rig.port.writes().size(), before) << language << " " << example;
            EXPECT_EQ(rig.port.writes()[before], "FA00014150500;") << language << " " << example;
        }
    }
}

// A write that fails, or a port that fails on its own, loses the line: closed, said on the
// status line, nothing sent, tried again on each tick, and back with the poll alone.
TEST_F(MainWindowLogicTest, ALostLineIsTriedAgainEachTickUntilItOpens) {
    for (const bool onWrite : {true, false}) {
        LogicRig rig;
        rig.start();
        rig.logic->activate();
        rig.port.loseDevice(onWrite);
        if (onWrite) rig.logic->controls().afGainBarChange(50);  // the write that fails
        rig.port.failOpens(catlink::PortStatus::failure(catlink::kDeviceUnavailable, "gone"));
        rig.logic->timerTick({10, 0, 0});
        EXPECT_TRUE(rig.logic->lineLost()) << onWrite;
        EXPECT_EQ(rig.logic->statusText(),
                  "Se ha perdido la l\xEDnea con el transceptor. Se vuelve a abrir cada segundo.");
        EXPECT_FALSE(rig.port.isOpen());
        const std::size_t lostAt = rig.port.writes().size();

        // Nothing goes out and nothing ends the program while the device stays away.
        rig.logic->controls().afGainBarChange(60);
        rig.logic->frecuenciaManualValidate("7050");
        rig.logic->activate();
        rig.logic->timerTick({10, 0, 1});
        rig.logic->timerTick({10, 0, 2});
        EXPECT_EQ(rig.port.writes().size(), lostAt);
        EXPECT_EQ(rig.host.ended, 0);
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_EQ(rig.logic->meters().clockText(), "10:00:02");

        // The device is back: the next tick opens it, says so and polls; nothing else is sent.
        rig.port.failOpens(std::nullopt);
        rig.logic->timerTick({10, 0, 3});
        EXPECT_FALSE(rig.logic->lineLost());
        EXPECT_EQ(rig.logic->statusText(), "La l\xEDnea con el transceptor ha vuelto.");
        EXPECT_EQ(rig.writesAfter(lostAt), std::vector<std::string>{"SM;"});
        rig.port.queueInput("SM0009;");
        EXPECT_TRUE(rig.logic->readInput());
        rig.logic->controls().afGainBarChange(70);
        EXPECT_EQ(rig.port.writes().back(), "AG070;");
    }
}

// A set whose value its item does not take (a file made or damaged elsewhere) is not sent: the
// message names the set and the item; the rest of the start-up goes on.
TEST_F(MainWindowLogicTest, ASetWithAValueOutOfRangeIsNotSent) {
    struct Case {
        int slot;
        int value;
        const char* item;
    };
    // Item 003 is a bar or a list with fewer than 999 choices; slot 64 is item 068.
    const Case cases[] = {{3, 999, "003"}, {64, 999, "068"}, {10, -1, "010"}};
    for (const Case& c : cases) {
        LogicRig rig;
        menus::MenuSet set = menus::factoryMenuSet("00");
        set.setName("Concurso");
        set.setValue(c.slot, c.value);
        testing_support::writeFile(rig.dir / "Menus.DAT", set.record().bytes());
        rig.start();
        ASSERT_EQ(rig.messages.shown.size(), 1u) << c.item;
        const std::string& shown = rig.messages.shown[0];
        EXPECT_EQ(shown.substr(0, 12), "TSFREC     |");
        EXPECT_NE(shown.find("1 (Concurso)"), std::string::npos) << shown;
        EXPECT_NE(shown.find(std::string(c.item) + " vale " + std::to_string(c.value)),
                  std::string::npos)
            << shown;
        EXPECT_EQ(rig.port.writes(),
                  (std::vector<std::string>{"RX;", "AG090;", "FA00001810000;", "PC050;", "MD2;"}));
        EXPECT_EQ(rig.host.ended, 0);
    }
}

// A value of a word list is checked against the list's texts in the operator's language.
TEST_F(MainWindowLogicTest, AWordListValuePastItsTextsIsOutOfRange) {
    const menus::MenuItem* wordList = nullptr;
    for (const menus::MenuItem& item : menus::menuItems()) {
        if (item.kind == menus::ChoiceKind::WordList) {
            wordList = &item;
            break;
        }
    }
    ASSERT_NE(wordList, nullptr);
    menus::MenuSet set = menus::factoryMenuSet("01");
    set.setValue(wordList->slot, 40);  // no list of the pages has 41 texts
    testing_support::writeFile(dir / "Menus.DAT", set.record().bytes());
    start(app::kNormalModeLetter, "01");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("item " + text::zeroPadded(wordList->item, 3) + " holds 40"),
              std::string::npos)
        << messages.shown[0];
    EXPECT_EQ(port.writes().front(), "RX;");
}

// What start-up mends in the menu file is said on the status line.
TEST_F(MainWindowLogicTest, TheStatusLineSaysWhatWasMendedInTheMenuFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string status;
    };
    menus::MenuSet damaged = menus::factoryMenuSet("00");
    damaged.setState('X');
    const Case cases[] = {
        {"set 1 damaged", damaged.record().bytes(),
         "Menus.DAT: el juego 1 estaba da\xF1"
         "ado y se ha repuesto el de f\xE1"
         "brica."},
        {"shorter than a set", std::string(40, 'A'),
         "Menus.DAT no ten\xED"
         "a ning\xFAn juego entero y se ha rehecho con el de f\xE1"
         "brica."},
    };
    for (const Case& c : cases) {
        LogicRig rig;
        testing_support::writeFile(rig.dir / "Menus.DAT", c.bytes);
        rig.start();
        EXPECT_NE(rig.logic->statusText().find(c.status), std::string::npos)
            << c.what << ": " << rig.logic->statusText();
        EXPECT_EQ(rig.port.writes().size(), 64u + 5u) << c.what;
    }
}

// A partial record past the count (a write that never finished, the disk full) is dropped at
// start-up, which says so on the status line; the start goes on.
TEST_F(MainWindowLogicTest, APartialRecordDroppedAtStartUpIsSaidOnTheStatusLine) {
    start();
    logic.reset();
    station.reset();
    const std::string whole = testing_support::readFile(dir / "MEMORIAS.DAT");
    testing_support::writeFile(dir / "MEMORIAS.DAT", whole + "001USB  001415");
    start();
    EXPECT_EQ(logic->statusText(),
              "MEMORIAS.DAT: se ha descartado un registro incompleto al final, "
              "de una escritura que no termin\xF3.");
    EXPECT_EQ(testing_support::readFile(dir / "MEMORIAS.DAT"), whole);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(logic->ended());
}

}  // namespace

namespace {

// The line goes to a menu page and back: the main window's port closes and sends nothing, the
// page's own port carries only the page's commands, and after "EXIT" the main window polls again.
TEST_F(MainWindowLogicTest, AMenuPageHoldsTheLineUntilItCloses) {
    start();
    catlink::FakeSerialPort* pagePort = nullptr;
    logic->setPagePorts([&pagePort]() -> std::unique_ptr<catlink::SerialPort> {
        auto port = std::make_unique<catlink::FakeSerialPort>();
        pagePort = port.get();
        return port;
    });
    logic->activate();
    logic->timerTick({9, 0, 0});
    const std::size_t mainBefore = port.writes().size();

    logic->openMenuPage(3);  // "CW"
    EXPECT_EQ(logic->openPage(), 3);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(station->polling);
    ASSERT_NE(pagePort, nullptr);
    EXPECT_EQ(pagePort->writes(), (std::vector<std::string>{"EX0230001;", "EX0240008;"}));

    // Meanwhile the main window's controls, ticks and activation send nothing.
    logic->controls().afGainBarChange(10);
    logic->frequency().okFrecClick();
    logic->timerTick({9, 0, 1});
    logic->activate();
    EXPECT_EQ(port.writes().size(), mainBefore);
    EXPECT_FALSE(port.isOpen());
    logic->openMenuPage(4);  // a second page waits for the first to close
    EXPECT_EQ(logic->openPage(), 3);

    menus::MenuPage* page = logic->menuPage(3);
    ASSERT_NE(page, nullptr);
    page->listClick("CW_RISE", 3);
    EXPECT_EQ(pagePort->writes().back(), "EX0230003;");
    page->Salir();
    EXPECT_EQ(logic->openPage(), -1);
    EXPECT_TRUE(station->polling);
    EXPECT_FALSE(pagePort->isOpen());
    logic->timerTick({9, 0, 2});
    EXPECT_EQ(writesAfter(mainBefore), std::vector<std::string>{"SM;"});

    // The change lives in the current set; "Guardar" stores it under the set number shown.
    logic->menuSets().setMenuActivo("2");
    logic->commandClick(5);
    auto stored = station->menuFile().read(2);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(menus::findMenuItem(23)->slot), 3);

    // Opened again: the page shows its state and sends nothing new.
    const std::size_t pageBefore = pagePort->writes().size();
    logic->openMenuPage(3);
    EXPECT_EQ(pagePort->writes().size(), pageBefore);
    EXPECT_EQ(page->menuActivo(), "2");
}

}  // namespace
