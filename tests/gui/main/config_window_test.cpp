// The configuration window opened from the main window's menu: its lists from the
// configuration, its captions, "Guardar" storing the choices and "Cancelar" storing nothing.
#include "gui/main/config_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "window_fixture.h"

namespace windows_test {
namespace {

class ConfigWindowTest : public WindowTest {
  protected:
    // Goes through the menu action, so that the program's own path builds and shows the window;
    // the returned pointer may be null, which is why the tests assert on it before use.
    main_gui::ConfigWindow* open() {
        find<QAction>("MantenimientoMenu(0)")->trigger();
        return window_->configWindow();
    }
    // Looks up a child by object name; it yields null when no child of that type has the name.
    template <typename T>
    T* control(main_gui::ConfigWindow* window, const char* name) {
        return window->findChild<T*>(QString::fromUtf8(name));
    }
};

TEST_F(ConfigWindowTest, OpensWithTheStoredConfiguration) {
    app::Config config;
    config.callSign = "EA4ABC";
    config.speed = 4;
    ASSERT_NO_FATAL_FAILURE(start(config));
    main_gui::ConfigWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("MENUCFG"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configuracion General"));

    // The window title and each caption are fixed Spanish text, because the default
    // configuration's language is index 0.
    auto* lengua = control<QComboBox>(window, "Lengua");
    ASSERT_EQ(lengua->count(), 2);
    EXPECT_EQ(lengua->itemText(0), QString::fromUtf8("Espa\u00f1ol"));
    EXPECT_EQ(lengua->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(window, "Indicativo")->text(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(control<QComboBox>(window, "Numero")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(control<QComboBox>(window, "Velocidad")->count(), 7);
    // The stored speed 4 is expected to show as the item "19.200", while "Numero" shows "1" for
    // the default port.
    EXPECT_EQ(control<QComboBox>(window, "Velocidad")->currentText(), QStringLiteral("19.200"));
    EXPECT_EQ(control<QComboBox>(window, "Paridad")->count(), 2);
    EXPECT_EQ(control<QComboBox>(window, "Paridad")->itemText(0), QStringLiteral("Ninguna"));
    EXPECT_EQ(control<QComboBox>(window, "Datos")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(control<QComboBox>(window, "Parada")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(control<QPushButton>(window, "Command(0)")->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(control<QPushButton>(window, "Command(1)")->text(), QStringLiteral("Guardar"));
    EXPECT_EQ(control<QLabel>(window, "Label(7)")->text(),
              QStringLiteral("Puerto de Comunicaciones"));
    // Labels Label(0) through Label(7) must all exist, so eight lookups are checked, with the
    // index reported on failure.
    for (int i = 0; i <= 7; ++i) {
        EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("Label(%1)").arg(i)), nullptr) << i;
    }
    QFont shown = control<QLineEdit>(window, "Indicativo")->font();
    EXPECT_TRUE(shown.bold());
    EXPECT_EQ(control<QLineEdit>(window, "Indicativo")->palette().color(QPalette::Text),
              QColor(0, 0, 255));
}

TEST_F(ConfigWindowTest, GuardarStoresTheChoicesAndTheCallSignShowsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(start());
    main_gui::ConfigWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Index 1 of "Lengua" becomes language "01", index 1 of "Numero" becomes port 2, and index 3
    // of "Velocidad" becomes speed 3, as the expectations below show.
    control<QComboBox>(window, "Lengua")->setCurrentIndex(1);
    control<QComboBox>(window, "Numero")->setCurrentIndex(1);
    control<QComboBox>(window, "Velocidad")->setCurrentIndex(3);
    auto* indicativo = control<QLineEdit>(window, "Indicativo");
    indicativo->setText(QStringLiteral("EA4XYZ"));
    // `setText` does not emit `textEdited` in Qt, so the signal is emitted by hand to act as a
    // user's typing.
    emit indicativo->textEdited(indicativo->text());
    // Polling is cleared first, so that the check below shows that saving turns it back on.
    station_->polling = false;
    control<QPushButton>(window, "Command(1)")->click();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(station_->polling);
    // The streamed message is evaluated only when the expectation fails, which is when the list is
    // not empty, so `front()` has an element to read.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    EXPECT_EQ(station_->config().language, "01");
    EXPECT_EQ(station_->config().port, 2);
    EXPECT_EQ(station_->config().speed, 3);
    const std::string stored = testing_support::readFile(dir_.path() / "Config.DAT");
    ASSERT_EQ(stored.size(), 19u);
    // The record's first nine bytes carry the language code and the new call sign.
    EXPECT_EQ(stored.substr(0, 9), "P01EA4XYZ");
    // The main window's call-sign label already shows the new value, with no restart.
    EXPECT_EQ(labelText("SIndicativo").trimmed(), QStringLiteral("EA4XYZ"));
}

TEST_F(ConfigWindowTest, CancelarStoresNothingAndTheListsAreNotDoubled) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string before = testing_support::readFile(dir_.path() / "Config.DAT");
    main_gui::ConfigWindow* window = open();
    control<QComboBox>(window, "Lengua")->setCurrentIndex(1);
    control<QPushButton>(window, "Command(0)")->click();
    EXPECT_FALSE(window->isVisible());
    // "Cancelar" leaves Config.DAT byte for byte as it was, even though a language had been
    // chosen.
    EXPECT_EQ(testing_support::readFile(dir_.path() / "Config.DAT"), before);

    // Opened again: the lists once, the positions from the configuration again.
    window = open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(control<QComboBox>(window, "Lengua")->count(), 2);
    // The earlier choice of index 1 is gone, because the position comes from the stored
    // configuration again.
    EXPECT_EQ(control<QComboBox>(window, "Lengua")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(window, "Paridad")->count(), 2);
}

TEST_F(ConfigWindowTest, EnglishCaptions) {
    app::Config config;
    config.language = "01";
    ASSERT_NO_FATAL_FAILURE(start(config));
    main_gui::ConfigWindow* window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General Settings"));
    EXPECT_EQ(control<QPushButton>(window, "Command(1)")->text(), QStringLiteral("Save"));
    EXPECT_EQ(control<QLabel>(window, "Label(2)")->text(), QStringLiteral("Port Number"));
    EXPECT_EQ(control<QComboBox>(window, "Paridad")->itemText(1), QStringLiteral("Space"));
    EXPECT_EQ(control<QComboBox>(window, "Lengua")->currentIndex(), 1);
}

TEST_F(ConfigWindowTest, ShowsEachPortsDeviceAndBindsTheChosenOne) {
    ASSERT_NO_FATAL_FAILURE(start());
    main_gui::ConfigWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<QLabel>(window, "Label(8)")->text(),
              QStringLiteral("Dispositivo de cada puerto"));
    EXPECT_EQ(control<QLabel>(window, "Dispositivo(0)")->text(),
              QStringLiteral("1: /dev/ttyS0 (puerto serie del sistema)"));
    EXPECT_EQ(control<QLabel>(window, "Dispositivo(1)")->text(),
              QStringLiteral("2: /dev/ttyS1 (puerto serie del sistema)"));
    auto* conectar = control<QComboBox>(window, "Conectar");
    ASSERT_GE(conectar->count(), 1);
    EXPECT_EQ(conectar->itemText(conectar->count() - 1), QStringLiteral("sim"));
    // An index of -1 means that no device is chosen for binding.
    EXPECT_EQ(conectar->currentIndex(), -1);
    const std::string config = testing_support::readFile(dir_ / "Config.DAT");

    // Nothing chosen: no binding is written.
    control<QPushButton>(window, "Command(1)")->click();
    // Saving with no device chosen writes no TSFREC.INI at all.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "TSFREC.INI"));

    // Port 2 bound to the simulated transceiver.
    window = open();
    control<QComboBox>(window, "Numero")->setCurrentIndex(1);
    // The last item of "Conectar", "sim", binds the chosen port, which is port 2 from "Numero"
    // index 1.
    conectar->setCurrentIndex(conectar->count() - 1);
    control<QPushButton>(window, "Command(1)")->click();
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();
    EXPECT_EQ(testing_support::readFile(dir_ / "TSFREC.INI"), "COM2=sim\n");
    // The configuration record keeps its 19 bytes; only the port number changed in it.
    const std::string stored = testing_support::readFile(dir_ / "Config.DAT");
    ASSERT_EQ(stored.size(), 19u);
    // Bytes 9 and 10 hold the port number, here 2 as two bytes with the low byte first; every byte
    // from 11 on must match the record read before the save.
    EXPECT_EQ(stored.substr(9, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(stored.substr(11), config.substr(11));

    window = open();
    EXPECT_EQ(control<QLabel>(window, "Dispositivo(1)")->text(),
              QStringLiteral("2: sim (TSFREC.INI)"));
    // Reopening clears the binding choice again.
    EXPECT_EQ(conectar->currentIndex(), -1);
}

TEST_F(ConfigWindowTest, DeviceCaptionsInEnglish) {
    app::Config config;
    config.language = "01";
    ASSERT_NO_FATAL_FAILURE(start(config));
    main_gui::ConfigWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(control<QLabel>(window, "Label(8)")->text(), QStringLiteral("Device of each port"));
    EXPECT_EQ(control<QLabel>(window, "Label(9)")->text(), QStringLiteral("Bind the port to"));
    EXPECT_EQ(control<QLabel>(window, "Dispositivo(0)")->text(),
              QStringLiteral("1: /dev/ttyS0 (system serial port)"));
    const QString folder = qEnvironmentVariable("TSFREC_SCREENSHOTS");
    // A picture of the window is saved only when TSFREC_SCREENSHOTS names a folder.
    if (!folder.isEmpty()) window->grab().save(folder + "/MENUCFG-01.png");
}

}  // namespace
}  // namespace windows_test
