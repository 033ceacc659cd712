// The map window from the log's windows and the menu, off screen, over the shipped data: the
// station of the window that opened it, the log imported from ADIF on the map with its bands,
// the views, the filter, the pointer over a point, the picture saved; both languages; hidden in
// normal mode.
#include "gui/map/map_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/data_window_fixture.h"
#include "gui/log/log_windows.h"
#include "map/map_painter.h"

namespace windows_test {
namespace {

// Stations round the world with their locator's square and a contact on a band (kHz).
struct Worked {
    const char* call;
    const char* grid;
    const char* mhz;
};
const Worked kWorked[] = {
    {"JA1ABC", "PM95", "14.205"}, {"VK2XYZ", "QF56", "14.210"}, {"W1AW", "FN31", "7.030"},
    {"K6ABC", "CM87", "14.020"},  {"VE3ABC", "FN03", "21.200"}, {"PY2ABC", "GG66", "28.450"},
    {"LU1ABC", "GF05", "21.030"}, {"ZS6ABC", "KG44", "18.100"}, {"UA9ABC", "MO05", "14.015"},
    {"BY1ABC", "OM89", "21.020"}, {"VU2ABC", "MK82", "14.180"}, {"DL1ABC", "JO62", "7.120"},
    {"G3ABC", "IO91", "3.750"},   {"SM5ABC", "JO89", "7.010"},  {"4X4ABC", "KM72", "18.080"},
    {"ZL2ABC", "RF80", "14.030"}, {"KH6ABC", "BL11", "21.300"}, {"9M2ABC", "OJ03", "28.020"},
    {"CE3ABC", "FF46", "14.250"}, {"XE1ABC", "EK09", "7.180"},  {"5Z4ABC", "KI88", "24.900"},
    {"CN8ABC", "IM63", "10.120"}, {"SV1ABC", "KM17", "50.150"}, {"KL7ABC", "BP51", "14.070"},
};

class MapWindowTest : public DataWindowTest {
  protected:
    // The log of kWorked through the ADIF import of the maintenance menu.
    // `again` is worked a second time, an hour later.
    void importLog(log_gui::LogWindows& log, const std::string& again = {}) {
        std::string adif = "map test\r\n<ADIF_VER:5>3.1.6 <EOH>\r\n";
        auto add = [&adif](const Worked& w, const char* time) {
            adif += "<CALL:" + std::to_string(std::strlen(w.call)) + ">" + w.call +
                    " <QSO_DATE:8>20240612 <TIME_ON:4>" + time +
                    " <FREQ:" + std::to_string(std::strlen(w.mhz)) + ">" + w.mhz +
                    " <MODE:2>CW <GRIDSQUARE:4>" + w.grid + " <EOR>\r\n";
        };
        for (const Worked& w : kWorked) {
            add(w, "1200");
            if (w.call == again) add(w, "1300");
        }
        testing_support::writeFile(dir_ / "world.adi", adif);
        log.importAdif(window_.get(), QString::fromStdString((dir_ / "world.adi").string()));
        ASSERT_EQ(messages_.shown.size(), 1u);  // the import's report
        messages_.shown.clear();
    }
    static QString shown(QWidget* w, const char* label) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(label));
        return l ? l->text() : QStringLiteral("(no label)");
    }
};

TEST_F(MapWindowTest, TheCallSignWindowsStationOnTheMapOfTheLog) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    type(window_.get(), "CodigoIndicativo", "EA7XYZ");
    click(window_.get(), 1);
    log_gui::LogWindows* log = window_->logWindows();
    ASSERT_NE(log, nullptr);
    ASSERT_NO_FATAL_FAILURE(importLog(*log));
    QWidget* callSigns = &log->callSignsWindow();
    ASSERT_TRUE(callSigns->isVisible());
    // A station with a locator and no city yet: Sevilla's square IM77.
    type(callSigns, "Locator", "IM77");
    click(callSigns, 10);
    QWidget* map = &log->mapWindow();
    ASSERT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), QStringLiteral("Mapa"));
    EXPECT_EQ(shown(map, "Indicativo"), QStringLiteral("EA7XYZ"));
    // IM77's centre, 37.5 N 5 W, from Madrid 40 25 N 3 42 W (in Python, unit vectors and the
    // log's distance): 199.5 degrees, 19.5 the long way, 343.1 km; approximate, so marked.
    EXPECT_EQ(shown(map, "RumboCorto"), QStringLiteral("\u2248 200\u00b0"));
    EXPECT_EQ(shown(map, "RumboLargo"), QStringLiteral("\u2248 20\u00b0"));
    EXPECT_EQ(shown(map, "Distancia"), QStringLiteral("\u2248 343 km"));
    EXPECT_EQ(shown(map, "Estaciones"), QStringLiteral("24"));
    // The bands of the imported contacts, lowest first, after every band.
    auto* bandas = map->findChild<QComboBox*>(QStringLiteral("Bandas"));
    QStringList items;
    for (int i = 0; i < bandas->count(); ++i) items << bandas->itemText(i);
    EXPECT_EQ(items,
              (QStringList{"Todas", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"}));
    picture(map, "map-headings.png");

    // The world view; the pointer over Tokyo's square (PM95: 35.5 N 139 E) tells its call sign.
    click(map, 3);
    EXPECT_TRUE(map->findChild<QPushButton*>(QStringLiteral("Command(3)"))->isChecked());
    map_gui::MapCanvas& canvas = static_cast<map_gui::MapWindow*>(map)->canvas();
    canvas.grab();  // drawn, so that the points are placed
    const QPointF tokyo = map::worldToArea(QRectF(canvas.rect()), {35.5, 139});
    EXPECT_EQ(canvas.stationAt(tokyo), QStringLiteral("JA1ABC"));
    EXPECT_EQ(canvas.stationAt(tokyo + QPointF(30, 30)), QString());
    picture(map, "map-world.png");

    // Only the 20 m band: eight stations; JA1ABC is one of them, W1AW (40 m) is not.
    emit bandas->activated(4);
    EXPECT_EQ(shown(map, "Estaciones"), QStringLiteral("8"));
    canvas.grab();
    EXPECT_EQ(canvas.stationAt(tokyo), QStringLiteral("JA1ABC"));
    EXPECT_EQ(canvas.stationAt(map::worldToArea(QRectF(canvas.rect()), {41.5, -73})), QString());

    // "Guardar imagen...": the map as it is, at the canvas's size.
    const QString file = QString::fromStdString((dir_ / "mapa.png").string());
    static_cast<map_gui::MapWindow*>(map)->saveImage(file);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(QImage(file).size(), canvas.size());
    static_cast<map_gui::MapWindow*>(map)->saveImage(
        QString::fromStdString((dir_ / "missing" / "mapa.png").string()));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].rfind("MAPA       |La imagen no se ha podido guardar en", 0), 0u)
        << messages_.shown[0];
}

TEST_F(MapWindowTest, TheListOpensTheMapOnItsStation) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    type(window_.get(), "CodigoIndicativo", "W1AW");
    click(window_.get(), 1);
    log_gui::LogWindows* log = window_->logWindows();
    // Two contacts with W1AW: the search opens the list.
    ASSERT_NO_FATAL_FAILURE(importLog(*log, "W1AW"));
    type(window_.get(), "CodigoIndicativo", "W1AW");
    click(window_.get(), 1);
    ASSERT_TRUE(log->listWindow().isVisible());
    click(&log->listWindow(), 3);
    ASSERT_TRUE(log->mapWindow().isVisible());
    EXPECT_EQ(shown(&log->mapWindow(), "Indicativo"), QStringLiteral("W1AW"));
    // FN31's centre, 41.5 N 73 W: 295 degrees from Madrid.
    EXPECT_EQ(shown(&log->mapWindow(), "RumboCorto"), QStringLiteral("\u2248 295\u00b0"));
}

TEST_F(MapWindowTest, InEnglishFromTheMenuAndHiddenInNormalMode) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance("01"));
    QAction* item = find<QAction>("MantenimientoMenu(1)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Map"));
    item->trigger();
    QWidget* map = &window_->logWindows()->mapWindow();
    ASSERT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), QStringLiteral("Map"));
    EXPECT_EQ(map->findChild<QPushButton*>(QStringLiteral("Command(1)"))->text(),
              QStringLiteral("Save image..."));
    EXPECT_EQ(map->findChild<QPushButton*>(QStringLiteral("Command(3)"))->text(),
              QStringLiteral("World and greyline"));
    EXPECT_EQ(map->findChild<QLabel*>(QStringLiteral("Label(2)"))->text(),
              QStringLiteral("Short Path Heading"));
    EXPECT_EQ(map->findChild<QComboBox*>(QStringLiteral("Bandas"))->itemText(0),
              QStringLiteral("All bands"));
    EXPECT_EQ(shown(map, "Estaciones"), QStringLiteral("0"));
    EXPECT_EQ(shown(map, "Indicativo"), QString());
    EXPECT_TRUE(messages_.shown.empty());
    // The call-sign window's and the list's buttons.
    EXPECT_EQ(window_->logWindows()
                  ->callSignsWindow()
                  .findChild<QPushButton*>(QStringLiteral("Command(10)"))
                  ->text(),
              QStringLiteral("Map"));
}

TEST_F(MapWindowTest, TheMenuItemIsHiddenInNormalMode) {
    ASSERT_NO_FATAL_FAILURE(start());
    QAction* item = find<QAction>("MantenimientoMenu(1)");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible());
    item->trigger();  // even from code: no log, no map
    EXPECT_EQ(window_->logWindows(), nullptr);
}

}  // namespace
}  // namespace windows_test
