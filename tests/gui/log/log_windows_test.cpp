// The station log from the front panel, off screen, on the shipped reference data: a call sign
// typed and searched, the station added, a contact logged from the panel's frequency and mode,
// found again through the contact list; the windows in both languages.
#include "gui/log/log_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "gui/data_window_fixture.h"

namespace windows_test {
namespace {

// Each test first starts the program in maintenance mode, then drives the log by name: the
// fixture's type, click, boxText and find helpers reach boxes and buttons by object name and
// button index. The log windows are reached through window_->logWindows() only after a search or a
// menu action. Each step is checked three ways: which window is visible, what its boxes hold, and
// what reached the data files through dump or an exported file. messages_.shown collects every
// message box, so an empty list after a step means the step raised no message.
class LogWindowsTest : public DataWindowTest {
  protected:
    // Types the call into the panel's call-sign box and presses the panel's button 1. What opens
    // depends on how often the station was worked: the call-sign window for none, the contact
    // window for one, the contact list for two or more.
    void buscar(const std::string& call) {
        type(window_.get(), "CodigoIndicativo", call);
        click(window_.get(), 1);
    }
};

TEST_F(LogWindowsTest, AContactLoggedFromThePanelIsFoundAgainThroughTheList) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    // The search box and button are checked enabled before buscar relies on them.
    EXPECT_TRUE(find<QWidget>("CodigoIndicativo")->isEnabled());
    EXPECT_TRUE(find<QWidget>("Command(1)")->isEnabled());

    // A station never worked: the call-sign window, its place filled and locked from the prefix.
    buscar("EA7XYZ");
    log_gui::LogWindows* log = window_->logWindows();
    ASSERT_NE(log, nullptr);
    QWidget* callSigns = &log->callSignsWindow();
    ASSERT_TRUE(callSigns->isVisible());
    EXPECT_EQ(boxText(callSigns, "Codigo"), QStringLiteral("EA7XYZ"));
    // The EA7 prefix fills the country as ESP, and the country box is disabled so the filled value
    // cannot be edited.
    EXPECT_EQ(boxText(callSigns, "CodigoPais"), QStringLiteral("ESP"));
    EXPECT_FALSE(callSigns->findChild<QWidget*>(QStringLiteral("CodigoPais"))->isEnabled());
    type(callSigns, "Nombre", "Pepe");
    click(callSigns, 5);  // Alta
    EXPECT_TRUE(messages_.shown.empty());
    // dump reads the INDICATIVOS data file, so this shows the station reached disk and is not only
    // in the window.
    EXPECT_NE(dump("INDICATIVOS").find("EA7XYZ"), std::string::npos);

    // Contactos: a new contact from the panel.
    click(callSigns, 2);
    QWidget* contacts = &log->contactsWindow();
    ASSERT_TRUE(contacts->isVisible());
    // Opening the contact window from the call-sign window hides the call-sign window.
    EXPECT_FALSE(callSigns->isVisible());
    EXPECT_EQ(boxText(contacts, "Indicativo"), QStringLiteral("EA7XYZ"));
    // A new contact starts at 0 watts and takes its frequency from the radio's tuned kHz.
    EXPECT_EQ(boxText(contacts, "Watios"), QStringLiteral("0"));
    EXPECT_EQ(boxText(contacts, "Frecuencia").toDouble(), station_->radio().tunedKHz);
    type(contacts, "Hora", "1015");
    type(contacts, "MiRST", "59");
    type(contacts, "SuRST", "57");
    click(contacts, 4);  // Alta
    EXPECT_TRUE(messages_.shown.empty());
    // The first contact gets number 1; after Nuevo the second Alta adds a separate record, as the
    // list below shows two.
    EXPECT_EQ(boxText(contacts, "Numero"), QStringLiteral("1"));
    click(contacts, 7);  // Nuevo
    type(contacts, "Hora", "1130");
    type(contacts, "Comentarios", "Second");
    click(contacts, 4);
    EXPECT_TRUE(messages_.shown.empty());
    click(contacts, 0);
    EXPECT_FALSE(contacts->isVisible());

    // Two contacts: the list, oldest first.
    buscar("EA7XYZ");
    QWidget* list = &log->listWindow();
    ASSERT_TRUE(list->isVisible());
    // Rows are indexed from 0, oldest first, and a time typed as 1015 shows as 10:15; row 2 is
    // empty because only two contacts exist.
    EXPECT_EQ(boxText(list, "Hora(0)"), QStringLiteral("10:15"));
    EXPECT_EQ(boxText(list, "MiRST(0)"), QStringLiteral("59"));
    EXPECT_EQ(boxText(list, "Hora(1)"), QStringLiteral("11:30"));
    EXPECT_EQ(boxText(list, "Comentarios(1)"), QStringLiteral("Second"));
    EXPECT_EQ(boxText(list, "Hora(2)"), QString());
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("NumeroContactos"))->text(),
              QStringLiteral("2"));
    picture(list, "listcont_es.png");
    // Indicativos: the station read in the call-sign window.
    click(list, 2);
    EXPECT_FALSE(list->isVisible());
    ASSERT_TRUE(callSigns->isVisible());
    EXPECT_EQ(boxText(callSigns, "Nombre").trimmed(), QStringLiteral("Pepe"));
    EXPECT_EQ(callSigns->findChild<QLabel*>(QStringLiteral("NumeroContactos"))->text(),
              QStringLiteral("2"));
    picture(callSigns, "indicativos_es.png");
}

TEST_F(LogWindowsTest, TheMaintenanceMenuExportsAndImportsADIF) {
    // The "01" argument starts the program in English, which the action text below checks.
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    EXPECT_EQ(find<QAction>("ADIF(0)")->text(), QStringLiteral("Export ADIF..."));
    EXPECT_TRUE(find<QAction>("ADIF(1)")->isEnabled());
    buscar("EA7XYZ");
    log_gui::LogWindows* log = window_->logWindows();
    click(&log->callSignsWindow(), 2);
    type(&log->contactsWindow(), "Hora", "0815");
    click(&log->contactsWindow(), 4);
    ASSERT_TRUE(messages_.shown.empty());
    const QString file = QString::fromStdString((dir_ / "log.adi").string());
    log->exportAdif(window_.get(), file);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_NE(testing_support::readFile(dir_ / "log.adi").find("<CALL:6>EA7XYZ"),
              std::string::npos);
    // The same file again: the contact is logged already.
    log->importAdif(window_.get(), file);
    ASSERT_EQ(messages_.shown.size(), 1u) << messages_.shown.back();
    EXPECT_EQ(messages_.shown[0].rfind("CONTACTOS  |ADIF: 0 contacts added, 1 skipped.", 0), 0u)
        << messages_.shown[0];
    messages_.shown.clear();
    // A missing file also gives exactly one message, saying it cannot be read.
    log->importAdif(window_.get(), file + QStringLiteral(".missing"));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find("cannot be read"), std::string::npos);
}

TEST_F(LogWindowsTest, TheHomeStationComesFromTheIniFileAndABadOneIsNamedOnTheStatusLine) {
    // A latitude of 91 degrees is out of range, so the setting is refused: the status line quotes
    // it, home stays at its default and homeRefused keeps the text.
    testing_support::writeFile(dir_ / "TSFREC.INI", "HOME=91 0 N 3 42 W\r\n");
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    EXPECT_NE(find<QLabel>("StatusText")
                  ->text()
                  .indexOf(QStringLiteral("\"91 0 N 3 42 W\" is not valid")),
              -1)
        << find<QLabel>("StatusText")->text().toStdString();
    app::Settings settings = app::readSettings(dir_.path());
    EXPECT_EQ(settings.home, stationlog::HomeStation{});
    EXPECT_EQ(settings.homeRefused, "91 0 N 3 42 W");
    // A lowercase key, spaces around the equals sign and a bare newline are all accepted, and a
    // valid value clears homeRefused.
    testing_support::writeFile(dir_ / "TSFREC.INI", "home = 33 52 S 151 12 E\n");
    settings = app::readSettings(dir_.path());
    EXPECT_EQ(settings.home, (stationlog::HomeStation{33, 52, 'S', 151, 12, 'E'}));
    EXPECT_EQ(settings.homeRefused, "");
}

TEST_F(LogWindowsTest, ThreeStationsInThreeCountries) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    log_gui::LogWindows* log = nullptr;
    const char* calls[] = {"EA7XYZ", "DL1ABC", "JA1XYZ"};
    for (const char* call : calls) {
        buscar(call);
        log = window_->logWindows();
        ASSERT_NE(log, nullptr);
        QWidget* w = &log->callSignsWindow();
        ASSERT_TRUE(w->isVisible()) << call;
        // The first city of the first province of the lists the prefix filled.
        for (const char* list : {"ComboRegiones", "ComboProvincias", "ComboCiudades"}) {
            auto* combo = w->findChild<QComboBox*>(QString::fromLatin1(list));
            // Lists that the prefix left disabled or empty are skipped; activated is emitted as a
            // user's choice would emit it, so the next list fills.
            if (combo->isEnabled() && combo->count() > 0) emit combo->activated(0);
        }
        type(w, "Nombre", std::string("Op ") + call);
        click(w, 5);
        click(w, 2);
        type(&log->contactsWindow(), "Hora", "1200");
        click(&log->contactsWindow(), 4);
        EXPECT_TRUE(messages_.shown.empty()) << call;
        click(&log->contactsWindow(), 0);
    }
    ASSERT_NE(log, nullptr);
    // Each has one contact now: the contact window on it, with its country.
    buscar("DL1ABC");
    // Each station now has one contact, so the search opens the contact window rather than the
    // list.
    EXPECT_TRUE(log->contactsWindow().isVisible());
    EXPECT_FALSE(
        log->contactsWindow().findChild<QLabel*>(QStringLiteral("NombrePais"))->text().isEmpty());
    picture(&log->contactsWindow(), "contactos_es.png");
    log->hideAll();
    // With every window hidden, the menu opens call-sign maintenance; the record is read through
    // the log's callSigns object by setting Codigo before Leer, then shown.
    find<QAction>("Man_Indicativos")->trigger();
    log->log().callSigns.Codigo = "EA7XYZ";
    log->log().callSigns.Leer();
    log->showCallSigns();
    picture(&log->callSignsWindow(), "indicativos_ea7.png");
    // The stored station has a locator.
    EXPECT_FALSE(log->log().callSigns.Locator.empty());
}

TEST_F(LogWindowsTest, AnUnknownPrefixOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    // QQ9 matches no known prefix, so the only result is one message and no window.
    buscar("QQ9ZZZ");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].rfind("TSFREC     |No se conoce el prefijo", 0), 0u)
        << messages_.shown[0];
    EXPECT_FALSE(window_->logWindows()->callSignsWindow().isVisible());
}

TEST_F(LogWindowsTest, TheWindowsAreTranslated) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    // The contact window opens from the menu without a search.
    find<QAction>("Man_Contactos")->trigger();
    QWidget* contacts = &window_->logWindows()->contactsWindow();
    ASSERT_TRUE(contacts->isVisible());
    EXPECT_EQ(contacts->windowTitle(), QStringLiteral("Contact Maintenance"));
    EXPECT_EQ(contacts->findChild<QPushButton*>(QStringLiteral("Command(7)"))->text(),
              QStringLiteral("New"));
    picture(contacts, "contactos_en.png");
    find<QAction>("Man_Indicativos")->trigger();
    QWidget* callSigns = &window_->logWindows()->callSignsWindow();
    EXPECT_EQ(callSigns->windowTitle(), QStringLiteral("Call Sign Maintenance"));
    EXPECT_EQ(callSigns->findChild<QLabel*>(QStringLiteral("Label(14)"))->text(),
              QStringLiteral("Short Path"));
}

}  // namespace
}  // namespace windows_test
