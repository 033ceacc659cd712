// The station log in daily use, off screen on the shipped reference data: stations of every
// prefix found, call signs in capitals, a city added from the call-sign window, new contacts
// proposed with the station, the time and the tuning of the moment, stations abroad whose city
// is not on file, times of day, the log kept in UTC (or local time) through ADIF, and refusals in
// the operator's language.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QRadioButton>

#include "gui/data_window_fixture.h"
#include "gui/geo/reference_windows.h"
#include "gui/log/log_windows.h"
#include "store/keyed_files.h"
#include "support/time_zone.h"

namespace windows_test {
namespace {

using namespace std::chrono_literals;

// Drives the log windows from the main window: buscar searches a call sign, and callSigns and
// contacts return the two windows owned by LogWindows.
class DailyLogTest : public DataWindowTest {
  protected:
    // Types into the main window's CodigoIndicativo box and clicks its Command(1); the tests then
    // expect the call-sign window, or the contacts window for a call already in the log.
    void buscar(const std::string& call) {
        type(window_.get(), "CodigoIndicativo", call);
        click(window_.get(), 1);
    }
    log_gui::LogWindows& log() { return *window_->logWindows(); }
    QWidget* callSigns() { return &log().callSignsWindow(); }
    QWidget* contacts() { return &log().contactsWindow(); }
    // Returns "(no label)" when the label is missing, so a comparison fails readably instead of
    // crashing.
    QString label(QWidget* w, const char* name) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(no label)");
    }
    // A station of the log, added from the main window's search.
    void addStation(const std::string& call) {
        buscar(call);
        ASSERT_TRUE(callSigns()->isVisible()) << call;
        type(callSigns(), "Nombre", "Op " + call);
        click(callSigns(), 5);
        ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front();
        click(callSigns(), 0);
    }
    // The date as the contact window proposes it, in either order of day and month.
    static std::vector<QString> shownDates(const QDate& d) {
        // For the fifth of March 2024 this gives "05/03/2024" and "03/05/2024".
        return {d.toString(QStringLiteral("dd/MM/yyyy")), d.toString(QStringLiteral("MM/dd/yyyy"))};
    }
    static bool oneOf(const QString& s, const std::vector<QString>& candidates) {
        return std::find(candidates.begin(), candidates.end(), s) != candidates.end();
    }
};

// Each call must give its country code with no message; messages are cleared per call, so a
// failure belongs to that call.
TEST_F(DailyLogTest, BuscarFindsStationsWhosePrefixIsOneLetter) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    const std::pair<const char*, const char*> cases[] = {
        {"W1AW", "USA"}, {"K1ABC", "USA"}, {"F5ABC", "FRA"}, {"G4ABC", "GBR"}, {"I2ABC", "ITA"}};
    for (auto [call, country] : cases) {
        messages_.shown.clear();
        buscar(call);
        EXPECT_TRUE(messages_.shown.empty()) << call << ": " << messages_.shown.front();
        ASSERT_TRUE(callSigns()->isVisible()) << call;
        EXPECT_EQ(boxText(callSigns(), "Codigo"), QString::fromLatin1(call));
        EXPECT_EQ(boxText(callSigns(), "CodigoPais"), QString::fromLatin1(country)) << call;
        click(callSigns(), 0);
    }
}

// The boxes take call signs in capitals: "ea?4-x" becomes "EA4X" because "?" and "-" are dropped.
// The main window, the call-sign window's Codigo box and the contacts window's Indicativo box all
// behave this way.
TEST_F(DailyLogTest, CallSignsTypedInSmallLettersAreWrittenInCapitals) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    type(window_.get(), "CodigoIndicativo", "ea4xyz");
    EXPECT_EQ(boxText(window_.get(), "CodigoIndicativo"), QStringLiteral("EA4XYZ"));
    // Only letters, digits and "/" go in.
    type(window_.get(), "CodigoIndicativo", "ea?4-x");
    EXPECT_EQ(boxText(window_.get(), "CodigoIndicativo"), QStringLiteral("EA4X"));
    buscar("ea4xyz");
    ASSERT_TRUE(callSigns()->isVisible());
    EXPECT_EQ(boxText(callSigns(), "Codigo"), QStringLiteral("EA4XYZ"));
    type(callSigns(), "Codigo", "ea7abc");
    EXPECT_EQ(boxText(callSigns(), "Codigo"), QStringLiteral("EA7ABC"));
    find<QAction>("Man_Contactos")->trigger();
    type(contacts(), "Indicativo", "f5abc");
    EXPECT_EQ(boxText(contacts(), "Indicativo"), QStringLiteral("F5ABC"));
}

// Command(9) hides the call-sign window and opens the cities window with the chosen country,
// region, province and typed name, and empty coordinates. After Alta and Salir the call-sign
// window comes back with the new city chosen and its locator and distances.
TEST_F(DailyLogTest, TheCityButtonAddsTheCityAndComesBackWithItsLocatorAndDistances) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    buscar("EA7XYZ");
    ASSERT_TRUE(callSigns()->isVisible());
    auto* provinces = callSigns()->findChild<QComboBox*>(QStringLiteral("ComboProvincias"));
    const int sevilla = provinces->findText(QStringLiteral("Sevilla"));
    ASSERT_GE(sevilla, 0);
    // Emitting activated stands in for the user choosing Sevilla from the list.
    emit provinces->activated(sevilla);
    type(callSigns(), "NombreCiudad", "Villa de Prueba");
    click(callSigns(), 9);

    QWidget* cities = window_->referenceWindow(store::kCiudades);
    ASSERT_NE(cities, nullptr);
    ASSERT_TRUE(cities->isVisible());
    EXPECT_FALSE(callSigns()->isVisible());
    EXPECT_EQ(boxText(cities, "CodigoPais"), QStringLiteral("ESP"));
    // Trimmed, because region and province codes come padded to their field width.
    EXPECT_EQ(boxText(cities, "CodigoRegion").trimmed(), QStringLiteral("AN"));
    EXPECT_EQ(boxText(cities, "CodigoProvincia").trimmed(), QStringLiteral("SE"));
    EXPECT_EQ(boxText(cities, "NombreCiudad"), QStringLiteral("Villa de Prueba"));
    for (const char* box : {"GradosLatitud", "MinutosLatitud", "CodigoLatitud", "GradosLongitud",
                            "MinutosLongitud", "CodigoLongitud"})
        EXPECT_EQ(boxText(cities, box), QString()) << box;
    for (auto [box, value] : {std::pair{"GradosLatitud", "37"},
                              {"MinutosLatitud", "17"},
                              {"CodigoLatitud", "N"},
                              {"GradosLongitud", "5"},
                              {"MinutosLongitud", "55"},
                              {"CodigoLongitud", "W"}})
        type(cities, box, value);
    click(cities, 4);  // Alta
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    click(cities, 0);  // Salir: back to the call-sign window

    EXPECT_FALSE(cities->isVisible());
    ASSERT_TRUE(callSigns()->isVisible());
    auto* list = callSigns()->findChild<QComboBox*>(QStringLiteral("ComboCiudades"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Villa de Prueba"));
    // 37 17 N 5 55 W: locator IM77AG, 397.65 km and 39,626.25 km from 40 25 N 3 42 W.
    EXPECT_EQ(boxText(callSigns(), "Locator"), QStringLiteral("IM77AG"));
    // Distances are cut to whole kilometres, not rounded: 397.65 shows as "397" and 39,626.25 as
    // "39,626", with a thousands separator.
    EXPECT_EQ(label(callSigns(), "DistanciaCorta"), QStringLiteral("397"));
    EXPECT_EQ(label(callSigns(), "DistanciaLarga"), QStringLiteral("39,626"));
    // The new city must be in the CIUDADES file, not only in the list.
    EXPECT_NE(dump("CIUDADES").find("Villa de Prueba"), std::string::npos);
    picture(callSigns(), "indicativos_ciudad_nueva.png");
}

// After Leer and a change of mode and frequency on the main panel, Command(2) opens the contacts
// window proposing the call sign, the radio's current frequency and mode, and the date and time in
// UTC.
TEST_F(DailyLogTest, ContactosAfterLeerProposesTheStationTheTimeAndTheTuningOfNow) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    ASSERT_NO_FATAL_FAILURE(addStation("EA7XYZ"));
    find<QAction>("Man_Indicativos")->trigger();
    type(callSigns(), "Codigo", "EA7XYZ");
    click(callSigns(), 1);  // Leer
    EXPECT_EQ(boxText(callSigns(), "Nombre").trimmed(), QStringLiteral("Op EA7XYZ"));
    // The panel now: another mode and frequency.
    find<QRadioButton>("Mode(3)")->click();
    auto* typed = find<QLineEdit>("FrecuenciaManual");
    typed->setText(QStringLiteral("14074"));
    // setText does not emit returnPressed, so the signal is emitted by hand to make the panel take
    // the typed frequency.
    emit typed->returnPressed();
    // The times before and after the click bracket it, so a minute or a day turning over during
    // the click still matches one of them.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    click(callSigns(), 2);  // Contactos
    const QDateTime after = QDateTime::currentDateTimeUtc();

    ASSERT_TRUE(contacts()->isVisible());
    EXPECT_EQ(boxText(contacts(), "Indicativo"), QStringLiteral("EA7XYZ"));
    // The proposed frequency must equal the radio's tuned value, and that value must be the 14074
    // kHz typed, within 0.1.
    EXPECT_DOUBLE_EQ(boxText(contacts(), "Frecuencia").toDouble(), station_->radio().tunedKHz);
    EXPECT_NEAR(station_->radio().tunedKHz, 14074, 0.1);
    EXPECT_TRUE(contacts()->findChild<QRadioButton*>(QStringLiteral("Mode(3)"))->isChecked());
    EXPECT_TRUE(oneOf(boxText(contacts(), "Fecha"), shownDates(before.date())) ||
                oneOf(boxText(contacts(), "Fecha"), shownDates(after.date())))
        << boxText(contacts(), "Fecha").toStdString();
    const QString hora = boxText(contacts(), "Hora");
    EXPECT_TRUE(hora == before.toString(QStringLiteral("HHmm")) ||
                hora == after.toString(QStringLiteral("HHmm")))
        << hora.toStdString();
    // Without LOGTIME=LOCAL the time column is labelled as UTC.
    EXPECT_EQ(label(contacts(), "Label(2)"), QStringLiteral("Hora UTC"));
}

// Alta for a city not on file gives one message and still stores the station; a later Leer shows
// it with no message, and Command(7) updates it.
TEST_F(DailyLogTest, AStationWhoseCityIsNotOnFileIsShownAndUpdatedWithoutAMessage) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    buscar("EA4XYZ");
    type(callSigns(), "NombreCiudad", "Pueblo Inventado");
    click(callSigns(), 5);  // Alta: said once for the name typed, and stored
    ASSERT_EQ(messages_.shown.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a starts-with check.
    EXPECT_EQ(messages_.shown[0].rfind("INDICATIVOS|No existe esa ciudad", 0), 0u)
        << messages_.shown[0];
    messages_.shown.clear();
    click(callSigns(), 0);
    find<QAction>("Man_Indicativos")->trigger();
    type(callSigns(), "Codigo", "EA4XYZ");
    click(callSigns(), 1);  // Leer
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    EXPECT_EQ(boxText(callSigns(), "NombreCiudad").trimmed(), QStringLiteral("Pueblo Inventado"));
    // No distance of the city: the one of the call sign's entity, marked approximate.
    EXPECT_TRUE(label(callSigns(), "DistanciaCorta").startsWith(QStringLiteral("\u2248 ")));
    type(callSigns(), "Nombre", "Juana");
    click(callSigns(), 7);  // Actualizar
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    EXPECT_NE(dump("INDICATIVOS").find("Juana"), std::string::npos);
}

// Hour 24 and minute 60 are both out of range, so each must give exactly one refusal; the empty
// dump shows neither attempt stored a contact.
TEST_F(DailyLogTest, TimesThatAreNotTimesOfDayAreRefused) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    find<QAction>("Man_Contactos")->trigger();
    type(contacts(), "Indicativo", "EA7XYZ");
    type(contacts(), "Fecha", "2024-03-05");
    for (const char* hora : {"2400", "1260"}) {
        messages_.shown.clear();
        type(contacts(), "Hora", hora);
        click(contacts(), 4);  // Alta
        ASSERT_EQ(messages_.shown.size(), 1u) << hora;
        EXPECT_EQ(messages_.shown[0].rfind("CONTACTOS  |La hora no es v", 0), 0u)
            << messages_.shown[0];
    }
    EXPECT_EQ(dump("CONTACTOS"), "");
}

TEST_F(DailyLogTest, UnderAFarZoneANewContactCarriesUtcAndIsExportedUnchanged) {
    // Built before startMaintenance, so the main window and its clock start with this zone in
    // place.
    testing_support::TimeZone zone("Asia/Tokyo");
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    buscar("EA7XYZ");
    const QDateTime before = QDateTime::currentDateTimeUtc();
    click(callSigns(), 2);  // Contactos
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QString hora = boxText(contacts(), "Hora");
    ASSERT_TRUE(hora == before.toString(QStringLiteral("HHmm")) ||
                hora == after.toString(QStringLiteral("HHmm")))
        << hora.toStdString();
    click(contacts(), 4);  // Alta
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    const std::string stored = dump("CONTACTOS");
    // "RECORD\tCALL\tDATE\t...".
    const std::size_t call = stored.find("EA7XYZ\t");
    ASSERT_NE(call, std::string::npos) << stored;
    // call + 7 skips the six letters of "EA7XYZ" and the tab to the date field; 8 characters are
    // yyyyMMdd, compared with the UTC date around the click.
    const std::string date = stored.substr(call + 7, 8);
    EXPECT_TRUE(date == before.toString(QStringLiteral("yyyyMMdd")).toStdString() ||
                date == after.toString(QStringLiteral("yyyyMMdd")).toStdString())
        << stored;
    const QString file = QString::fromStdString((dir_ / "log.adi").string());
    log().exportAdif(window_.get(), file);
    const std::string adi = testing_support::readFile(dir_ / "log.adi");
    // The ADIF lengths 8 and 4 match yyyyMMdd and HHmm, and both values must be the stored ones,
    // so export does not shift a UTC log.
    EXPECT_NE(adi.find("<QSO_DATE:8>" + date + " <TIME_ON:4>" + hora.toStdString() + " "),
              std::string::npos)
        << adi;
}

// With LOGTIME=LOCAL the label says "Local Time" and entries are local; under Tokyo's UTC+9, 08:30
// on the first day of the year is 23:30 UTC the day before, so the export holds 20231231 and 2330.
TEST_F(DailyLogTest, ALogKeptInLocalTimeSaysSoAndIsExportedInUtc) {
    testing_support::TimeZone zone("Asia/Tokyo");
    testing_support::writeFile(dir_ / "TSFREC.INI", "LOGTIME=LOCAL\r\n");
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    buscar("EA7XYZ");
    click(callSigns(), 2);  // Contactos
    EXPECT_EQ(label(contacts(), "Label(2)"), QStringLiteral("Local Time"));
    type(contacts(), "Fecha", "2024-01-01");
    type(contacts(), "Hora", "0830");
    click(contacts(), 4);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    const QString file = QString::fromStdString((dir_ / "log.adi").string());
    log().exportAdif(window_.get(), file);
    EXPECT_NE(
        testing_support::readFile(dir_ / "log.adi").find("<QSO_DATE:8>20231231 <TIME_ON:4>2330 "),
        std::string::npos);
    // A value that is neither is named on the status line.
    testing_support::writeFile(dir_ / "TSFREC.INI", "LOGTIME=CET\r\n");
    // readSettings is read straight from the folder, without a restart, to check that the unknown
    // value is kept for the status line.
    EXPECT_EQ(app::readSettings(dir_.path()).logTimeRefused, "CET");
}

TEST_F(DailyLogTest, TheMainWindowShowsTheUtcClock) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    window_->show();
    EXPECT_EQ(find<QLabel>("Label(26)")->text(), QStringLiteral("UTC Time"));
    // waitFor keeps polling for up to 3000 ms until the HoraUTC label equals the current UTC time
    // to the second, so the clock must both run and show UTC.
    EXPECT_TRUE(waitFor(
        [&] {
            return labelText("HoraUTC") ==
                   QDateTime::currentDateTimeUtc().toString(QStringLiteral("HH:mm:ss"));
        },
        3000ms));
}

// Of the two records only the first is added, and the message counts both and names the
// ft8.rejected.adi file. The imported FT8 contact then shows its mode by name in NombreModo, with
// radio buttons 1 to 7 and 9 all unchecked.
TEST_F(DailyLogTest, AnFt8ContactReadFromAFileShowsItsModeByName) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    testing_support::writeFile(
        dir_ / "ft8.adi",
        "<CALL:6>JA1XYZ<QSO_DATE:8>20240105<TIME_ON:6>120015<FREQ:6>14.074<MODE:3>FT8"
        "<GRIDSQUARE:4>PM95<EOR>\n<CALL:7>TM13COL<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\n");
    log().importAdif(window_.get(), QString::fromStdString((dir_ / "ft8.adi").string()));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].rfind("CONTACTOS  |ADIF: 1 contacts added, 1 skipped.", 0), 0u)
        << messages_.shown[0];
    EXPECT_NE(messages_.shown[0].find("ft8.rejected.adi"), std::string::npos);
    messages_.shown.clear();
    // JA1XYZ is now in the log, so the search opens the contacts window rather than the call-sign
    // window.
    buscar("JA1XYZ");
    ASSERT_TRUE(contacts()->isVisible());
    EXPECT_EQ(label(contacts(), "NombreModo"), QStringLiteral("FT8"));
    EXPECT_TRUE(contacts()->findChild<QLabel*>(QStringLiteral("NombreModo"))->isVisible());
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 9}) {
        EXPECT_FALSE(
            contacts()->findChild<QRadioButton*>(QStringLiteral("Mode(%1)").arg(mode))->isChecked())
            << mode;
    }
    picture(contacts(), "contactos_ft8.png");
}

// Before a city is chosen, distance and heading come from the call sign's entity and carry the "≈
// " mark. Once Tokyo is chosen they are exact, and stations with only a locator, or with neither,
// get approximate values again.
TEST_F(DailyLogTest, AStationAbroadHasItsPlaceDistancesAndBeamHeading) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    buscar("JA1XYZ");
    ASSERT_TRUE(callSigns()->isVisible());
    // Before a city is chosen: where its call sign's entity is, marked approximate.
    EXPECT_TRUE(label(callSigns(), "DistanciaCorta").startsWith(QStringLiteral("\u2248 ")))
        << label(callSigns(), "DistanciaCorta").toStdString();
    EXPECT_TRUE(label(callSigns(), "RumboCorto").startsWith(QStringLiteral("\u2248 ")));
    // Tokyo: the region, then its city among those of no province.
    auto* regions = callSigns()->findChild<QComboBox*>(QStringLiteral("ComboRegiones"));
    const int tokyo = regions->findText(QStringLiteral("Tokyo"));
    ASSERT_GE(tokyo, 0);
    emit regions->activated(tokyo);
    auto* cities = callSigns()->findChild<QComboBox*>(QStringLiteral("ComboCiudades"));
    const int city = cities->findText(QStringLiteral("Tokyo"));
    ASSERT_GE(city, 0);
    emit cities->activated(city);
    // 35 41.37 N 139 41.5 E from 40 25 N 3 42 W, computed apart: locator PM95UQ, 10,760 km and
    // 29,263 km, beam heading 29 degrees (209 the long way).
    EXPECT_EQ(boxText(callSigns(), "Locator"), QStringLiteral("PM95UQ"));
    // Short and long path add up to a full circle: 10,760 + 29,263 = 40,023 km, near the 397 +
    // 39,626 of the Sevilla test.
    EXPECT_EQ(label(callSigns(), "DistanciaCorta"), QStringLiteral("10,760"));
    EXPECT_EQ(label(callSigns(), "DistanciaLarga"), QStringLiteral("29,263"));
    EXPECT_EQ(label(callSigns(), "RumboCorto"), QStringLiteral("29\u00B0"));
    // The long-path heading is the short one turned round: 29 + 180 = 209 degrees.
    EXPECT_EQ(label(callSigns(), "RumboLargo"), QStringLiteral("209\u00B0"));
    // Started with "00", so the caption beside the heading is the Spanish one.
    EXPECT_EQ(label(callSigns(), "Label(19)"), QStringLiteral("Rumbo Corto"));
    picture(callSigns(), "indicativos_tokyo.png");

    // A station with only a locator, and one with neither: approximate values.
    buscar("JA2ABC");
    type(callSigns(), "Locator", "PM85");
    click(callSigns(), 5);  // Alta
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    EXPECT_TRUE(label(callSigns(), "DistanciaCorta").startsWith(QStringLiteral("\u2248 ")));
    buscar("VK2ABC");
    click(callSigns(), 5);
    EXPECT_TRUE(label(callSigns(), "DistanciaCorta").startsWith(QStringLiteral("\u2248 ")));
    // Without a locator or city the long-path heading is marked approximate too, not only the
    // distance.
    EXPECT_TRUE(label(callSigns(), "RumboLargo").startsWith(QStringLiteral("\u2248 ")));
}

// Each data window's Baja button, clicked with nothing read, must give a Spanish message naming
// the file as "<FILE>.DAT: no se muestra ning...".
TEST_F(DailyLogTest, RefusalsOfTheDataWindowsAreInTheOperatorsLanguage) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    const struct {
        const char* item;
        const char* file;
        int command;  // Baja
    } cases[] = {{"Man_Paises", "PAISES", 5},
                 {"Man_Ciudades", "CIUDADES", 5},
                 {"Man_Indicativos", "INDICATIVOS", 6},
                 {"Man_Contactos", "CONTACTOS", 5}};
    for (const auto& c : cases) {
        messages_.shown.clear();
        find<QAction>(c.item)->trigger();
        QWidget* w = nullptr;
        // The window is found among the visible top-level widgets by its file's object name, so
        // all four are reached the same way; if several match, the last one wins.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QString::fromLatin1(c.file)) w = top;
        }
        ASSERT_NE(w, nullptr);
        click(w, c.command);
        ASSERT_FALSE(messages_.shown.empty()) << c.item;
        // The last message is checked, so earlier ones from opening the window do not hide the
        // refusal.
        const std::string said = messages_.shown.back();
        EXPECT_NE(said.find(std::string(c.file) + ".DAT: no se muestra ning"), std::string::npos)
            << said;
    }
}

}  // namespace
}  // namespace windows_test
