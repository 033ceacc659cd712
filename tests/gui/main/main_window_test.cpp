// The main window on a real line: what start-up sends, the operator's clicks and moves reaching
// the line once each, the controls and their names, the captions in both languages, what normal
// mode hides, the S-meter poll and the two ways the program ends.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "app/main_window_menus.h"
#include "panel/rgb.h"
#include "window_fixture.h"

namespace windows_test {
namespace {

const QColor kGreen(0, 255, 0);
const QColor kOrange(255, 128, 0);
const QColor kDarkGrey(64, 64, 64);
const QColor kYellow(255, 255, 0);

// readUntil stops at "MD2;", the last command of start-up, so everything before it is the start-up
// stream; the menu set must come first and the panel commands must follow it in exactly the order
// compared below.
TEST_F(WindowTest, StartUpSendsTheMenuSetThenThePanelsFirstState) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string sent = line_.readUntil("MD2;");
    EXPECT_EQ(count(sent, "EX"), 64);
    // rfind locates the last "EX" command and the next ';' ends it, so +1 points at the first
    // command after the menu set; with no "EX" at all, npos + 1 wraps to 0 and the whole stream is
    // compared.
    const std::size_t afterMenus = sent.find(';', sent.rfind("EX")) + 1;
    // The frequency goes out as 11 digits of hertz: 00001810000 is 1,810,000 Hz, which the Frec
    // label shows in kHz as 1,810.000.
    EXPECT_EQ(sent.substr(afterMenus), "RX;AG090;FA00001810000;PC050;MD2;");
    // The text after << is built only when the expectation fails, that is, when shown holds an
    // entry, so front() then has an element to read.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();

    // The window shows what start-up set.
    EXPECT_EQ(labelText("Frec"), QStringLiteral("1,810.000"));
    // "MD2;" from start-up is what makes the mode caption USB and checks the Mode(2) button.
    EXPECT_EQ(labelText("Modo"), QStringLiteral("USB"));
    EXPECT_TRUE(find<QRadioButton>("Mode(2)")->isChecked());
    EXPECT_EQ(labelText("AFGain"), QStringLiteral("90"));
    EXPECT_EQ(find<QScrollBar>("AFGainBar")->value(), 90);
    EXPECT_EQ(labelText("Potencia"), QStringLiteral("50"));
    EXPECT_EQ(find<QScrollBar>("PotenciaBar")->value(), 50);
    // The button's caption reflects the last of RX or TX that went out; start-up sent "RX;".
    EXPECT_EQ(find<QAbstractButton>("Command(9)")->text(), QStringLiteral("RX"));
    // The noise-blanker bar stays disabled until the NoiseBC box is ticked, as the controls test
    // checks.
    EXPECT_FALSE(find<QScrollBar>("NoiseBBar")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("MenuActivo")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>("MenuNombre")->text(), QStringLiteral("Menu de Fabrica"));
    // The band plan's middle row is the current segment, on yellow; the others on grey.
    EXPECT_EQ(labelText("SFrec(4)"), QStringLiteral("1810"));
    // SFrec(4) and SFrec(5) hold the current segment's start and end, as the typed-frequency test
    // reads them; the end label is checked for yellow and the outermost labels 0 and 11 for grey.
    EXPECT_EQ(find<QLabel>("SFrec(5)")->palette().color(QPalette::Window), kYellow);
    EXPECT_EQ(find<QLabel>("SFrec(0)")->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(find<QLabel>("SFrec(11)")->palette().color(QPalette::Window), QColor(192, 192, 192));
    // Power 50 lights 15 cells.
    EXPECT_EQ(cellColour("Meter3(14)"), kOrange);
    EXPECT_EQ(cellColour("Meter3(15)"), kDarkGrey);
    // The passband keeps the form's picture until a bar moves.
    EXPECT_EQ(cellColour("Meter1(0)"), kYellow);
    EXPECT_EQ(cellColour("Meter1(29)"), kYellow);
}

TEST_F(WindowTest, AModeButtonSendsItsModeAndEachCommandOnce) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    find<QRadioButton>("Mode(1)")->click();
    // readFor collects every byte sent within the window, so a command sent twice would show as a
    // duplicate and fail the equality; that is how "each command once" is checked.
    const std::string sent = line_.readFor(300ms);
    EXPECT_EQ(sent, "MD1;FW0000;IS+6000;");
    EXPECT_EQ(labelText("Modo"), QStringLiteral("LSB"));
    EXPECT_TRUE(find<QRadioButton>("Mode(1)")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("Mode(2)")->isChecked());

    // CW: the bars take the mode's ranges and the passband its picture.
    find<QRadioButton>("Mode(3)")->click();
    EXPECT_EQ(line_.readFor(300ms), "MD3;FW0005;IS+0400;");
    // In CW the offset bar's range changes and the IS value sent, 400, is the one the FIOffsetL
    // label shows.
    EXPECT_EQ(find<QScrollBar>("FIOffsetBar")->maximum(), 13);
    EXPECT_EQ(labelText("FIOffsetL"), QStringLiteral("400"));
    // The CW picture lights only cells 6 and 7; the dark neighbours on each side fix its width at
    // two cells.
    EXPECT_EQ(cellColour("Meter1(5)"), kDarkGrey);
    EXPECT_EQ(cellColour("Meter1(6)"), kYellow);
    EXPECT_EQ(cellColour("Meter1(7)"), kYellow);
    EXPECT_EQ(cellColour("Meter1(8)"), kDarkGrey);

    // FM: no IF setting.
    find<QRadioButton>("Mode(4)")->click();
    // FM sends a width but no "IS" command, and the offset bar is disabled to match.
    EXPECT_EQ(line_.readFor(300ms), "MD4;FW0500;");
    EXPECT_FALSE(find<QScrollBar>("FIOffsetBar")->isEnabled());
}

TEST_F(WindowTest, ThePowerBarSendsThePowerAndDrawsThePowerCells) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    // setValue emits valueChanged, which is what sends; the value goes out zero-padded to three
    // digits, 75 → "PC075;".
    find<QScrollBar>("PotenciaBar")->setValue(75);
    EXPECT_EQ(line_.readFor(300ms), "PC075;");
    EXPECT_EQ(labelText("Potencia"), QStringLiteral("75"));
    EXPECT_EQ(cellColour("Meter3(21)"), kOrange);
    EXPECT_EQ(cellColour("Meter3(22)"), kDarkGrey);

    find<QScrollBar>("PotenciaBar")->setValue(10);
    EXPECT_EQ(line_.readFor(300ms), "PC010;");
    EXPECT_EQ(cellColour("Meter3(2)"), kOrange);
    EXPECT_EQ(cellColour("Meter3(3)"), kDarkGrey);
}

TEST_F(WindowTest, TheOtherControlsReachTheLine) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");

    // Mic gain goes out as three digits, 7 → "MG007;".
    find<QScrollBar>("MicGainBar")->setValue(7);
    EXPECT_EQ(line_.readFor(200ms), "MG007;");
    EXPECT_EQ(labelText("MicGain"), QStringLiteral("7"));
    // The squelch bar only updates its label; an empty read proves nothing reached the line.
    find<QScrollBar>("SilenBar")->setValue(12);
    EXPECT_EQ(line_.readFor(200ms), "");
    EXPECT_EQ(labelText("Silen"), QStringLiteral("12"));

    find<QCheckBox>("NoiseBC")->click();
    EXPECT_EQ(line_.readFor(200ms), "NB1;");
    EXPECT_TRUE(find<QScrollBar>("NoiseBBar")->isEnabled());

    // Switching the auto notch on first sends the beat-cancel and noise-reduction commands off,
    // then "NT1;"; switching it off sends only "NT0;", and its display goes from green to black.
    find<QAbstractButton>("AutoNotch")->click();
    EXPECT_EQ(line_.readFor(200ms), "BC0;NR0;NT1;");
    EXPECT_EQ(cellColour("AutoNotchDisplay"), kGreen);
    find<QAbstractButton>("AutoNotch")->click();
    EXPECT_EQ(line_.readFor(200ms), "NT0;");
    EXPECT_EQ(cellColour("AutoNotchDisplay"), QColor(0, 0, 0));

    // The button toggles between TX and RX, its caption following what was sent, and the OnAir
    // widget is shown only while transmitting.
    find<QAbstractButton>("Command(9)")->click();
    EXPECT_EQ(line_.readFor(200ms), "TX;");
    EXPECT_EQ(find<QAbstractButton>("Command(9)")->text(), QStringLiteral("TX"));
    EXPECT_FALSE(find<QWidget>("OnAir")->isHidden());
    find<QAbstractButton>("Command(9)")->click();
    EXPECT_EQ(line_.readFor(200ms), "RX;");
    EXPECT_TRUE(find<QWidget>("OnAir")->isHidden());

    // Tuning: the bar sends segment start + position x step (100 Hz).
    find<QScrollBar>("Frecbar")->setValue(5);
    // Segment start 1,810,000 Hz + 5 × 100 Hz = 1,810,500 Hz, sent as "FA00001810500;".
    EXPECT_EQ(line_.readFor(200ms), "FA00001810500;");
    EXPECT_EQ(labelText("Frec"), QStringLiteral("1,810.500"));
    // The band-plan bar shows the next segment without tuning.
    find<QScrollBar>("BandBar")->setValue(2);
    EXPECT_EQ(line_.readFor(200ms), "");
    EXPECT_EQ(labelText("SFrec(0)"), QStringLiteral("1810"));
    EXPECT_EQ(labelText("SFrec(4)"), QStringLiteral("1838"));
    // "OK" tunes the segment's start: the bar's move to 0 sends it, then "OK" itself.
    find<QAbstractButton>("OKFrec")->click();
    // The Frecbar sat at 5, so putting it back to 0 emits valueChanged and sends the new segment's
    // start; the button then sends the same frequency again.
    EXPECT_EQ(line_.readFor(200ms), "FA00001838000;FA00001838000;");
    // With the bar at 0 already, once.
    find<QAbstractButton>("OKFrec")->click();
    // QAbstractSlider emits valueChanged only when the value changes, so with the bar already at 0
    // only the button's own send remains.
    EXPECT_EQ(line_.readFor(200ms), "FA00001838000;");
}

TEST_F(WindowTest, TheStepListAndTheRitBar) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    // A new step sends nothing; the bar then covers the segment (1810 .. 1838 kHz) in 1 kHz.
    auto* steps = find<QComboBox>("FrecIncr");
    // Five steps, with 100 Hz selected at start-up.
    ASSERT_EQ(steps->count(), 5);
    EXPECT_EQ(steps->currentText(), QStringLiteral("100 Hz"));
    steps->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt emits only for the user's choice, so the
    // test emits it by hand.
    emit steps->activated(2);
    EXPECT_EQ(line_.readFor(200ms), "");
    // With 1 kHz steps the bar spans the segment: (1838 − 1810) kHz / 1 kHz = 28.
    EXPECT_EQ(find<QScrollBar>("Frecbar")->maximum(), 28);
    find<QScrollBar>("Frecbar")->setValue(3);
    // 1810 kHz + 3 × 1 kHz = 1,813,000 Hz.
    EXPECT_EQ(line_.readFor(200ms), "FA00001813000;");

    // RIT: 10 Hz a step; fine mode keeps the offset at 1 Hz a step; "C" clears it.
    find<QScrollBar>("RITBar")->setValue(-15);
    // RIT at −15 × 10 Hz = −150 Hz: 1,813,000 − 150 = 1,812,850 Hz.
    EXPECT_EQ(line_.readFor(200ms), "FA00001812850;");
    // Fine mode rescales the bar to 1 Hz a step, so its value becomes −150 for the same offset and
    // the same frequency is sent again; the range widens to ±9999.
    find<QCheckBox>("FINE")->click();
    EXPECT_EQ(line_.readFor(200ms), "FA00001812850;");
    EXPECT_EQ(find<QScrollBar>("RITBar")->minimum(), -9999);
    EXPECT_EQ(find<QScrollBar>("RITBar")->value(), -150);
    find<QAbstractButton>("Clear")->click();
    // Clearing the offset sends the unshifted 1,813,000 Hz again and returns the bar to 0.
    EXPECT_EQ(line_.readFor(200ms), "FA00001813000;");
    EXPECT_EQ(find<QScrollBar>("RITBar")->value(), 0);
}

TEST_F(WindowTest, ATypedFrequencyIsTunedAndItsSegmentShown) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    auto* typed = find<QLineEdit>("FrecuenciaManual");
    typed->setText(QStringLiteral("14123.46"));
    emit typed->returnPressed();
    // 14123.46 kHz goes out first as typed, 14,123,460 Hz; then the tuning bar lands on a 100 Hz
    // step and sends 14,123,500 Hz, which the label shows.
    EXPECT_EQ(line_.readFor(300ms), "FA00014123460;FA00014123500;");
    EXPECT_EQ(labelText("Frec"), QStringLiteral("14,123.500"));
    // The segment shown must contain the typed frequency, start ≤ 14123.46 ≤ end.
    const double start = labelText("SFrec(4)").toDouble();
    const double end = labelText("SFrec(5)").toDouble();
    EXPECT_LE(start, 14123.46);
    EXPECT_GE(end, 14123.46);

    // Every loss of the focus to another control validates again, edited or not; the focus
    // taken by another window does not.
    auto loseFocus = [typed](Qt::FocusReason reason) {
        // sendEvent delivers the focus-out synchronously, so the line can be read straight after.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(typed, &out);
    };
    // The bar stands on the step already: only the typed frequency goes out.
    loseFocus(Qt::TabFocusReason);
    // The bar is already on 14,123,500's step, so it emits nothing and only the typed 14,123,460
    // Hz goes out.
    EXPECT_EQ(line_.readFor(300ms), "FA00014123460;");
    loseFocus(Qt::MouseFocusReason);
    EXPECT_EQ(line_.readFor(300ms), "FA00014123460;");
    loseFocus(Qt::ActiveWindowFocusReason);
    // Focus lost to another window is not treated as leaving the box, so nothing is validated or
    // sent.
    EXPECT_EQ(line_.readFor(200ms), "");

    // Not a number: a message, and nothing goes out.
    typed->setText(QStringLiteral("abc"));
    emit typed->returnPressed();
    EXPECT_EQ(line_.readFor(200ms), "");
    ASSERT_EQ(messages_.shown.size(), 1u);
    // Recorded messages read as the window's name padded to 11 characters, then "|", then the
    // text: "TSFREC" + 5 spaces + "|" is the 12 characters compared.
    EXPECT_EQ(messages_.shown[0].substr(0, 12), "TSFREC     |");
    // An empty box sends nothing and says nothing.
    typed->clear();
    // The clear box validates to nothing: no send and no second message.
    loseFocus(Qt::TabFocusReason);
    EXPECT_EQ(line_.readFor(200ms), "");
    EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(WindowTest, TheMenuSetButtonsWorkOnTheTypedNumber) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    auto* activo = find<QLineEdit>("MenuActivo");
    activo->setText(QStringLiteral("7"));
    // setText does not emit textEdited, which Qt emits only for the user's typing, so the test
    // emits it to let the logic take the number.
    emit activo->textEdited(activo->text());
    find<QAbstractButton>("Command(4)")->click();  // Activar: set 7 does not exist
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find("TSFREC"), std::string::npos);
    // "+" steps past the missing set and wraps to set 1, which sends the whole menu set again, as
    // many "EX" commands as at start-up.
    find<QAbstractButton>("Command(8)")->click();  // "+": from 7 round to set 1
    EXPECT_EQ(count(line_.readFor(300ms), "EX"), 64);
    EXPECT_EQ(activo->text(), QStringLiteral("1"));
}

TEST_F(WindowTest, EveryNamedControlIsThere) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Every name below must match exactly one object under the window, so a renamed or duplicated
    // control fails; TSFREC is the window itself and is checked by its own objectName.
    const char* const names[] = {"TSFREC",
                                 "HoraLocal",
                                 "MedidorS",
                                 "Potencia",
                                 "SIndicativo",
                                 "OnAir",
                                 "SWR",
                                 "COMP",
                                 "ALC",
                                 "Label21",
                                 "Label23",
                                 "Label4",
                                 "Shape1",
                                 "Shape2",
                                 "Meter2(0)",
                                 "Meter2(29)",
                                 "Meter3(0)",
                                 "Meter3(29)",
                                 "Meter1(0)",
                                 "Meter1(29)",
                                 "SFrec(0)",
                                 "SFrec(11)",
                                 "BandBar",
                                 "Frec",
                                 "Frecbar",
                                 "FrecIncr",
                                 "OKFrec",
                                 "FrecuenciaManual",
                                 "Command5",
                                 "Command6",
                                 "Command19",
                                 "RITBar",
                                 "FINE",
                                 "Clear",
                                 "Modos",
                                 "Mode(1)",
                                 "Mode(7)",
                                 "Mode(9)",
                                 "Modo",
                                 "FilterBar",
                                 "Filter",
                                 "FIOffsetBar",
                                 "FIOffsetL",
                                 "AFGainBar",
                                 "AFGain",
                                 "SilenBar",
                                 "Silen",
                                 "PorGainBar",
                                 "PorGain",
                                 "MicGainBar",
                                 "MicGain",
                                 "NoiseBC",
                                 "NoiseBBar",
                                 "NoiseB",
                                 "PotenciaBar",
                                 "AutoNotch",
                                 "BeatCancel",
                                 "NoiseReduction",
                                 "AutoNotchDisplay",
                                 "BeatCancelDisplay",
                                 "NoiseReductionDisplay",
                                 "MemBanco",
                                 "BancoSiguiente",
                                 "BancoAnterior",
                                 "LeerBanco",
                                 "MemBancoComentario",
                                 "Command8",
                                 "MemModo(0)",
                                 "MemFrecuencia(4)",
                                 "MemComentario(2)",
                                 "MemSeleccion(4)",
                                 "MemoriaAdelante",
                                 "MemoriaAtras",
                                 "MemoriaModo",
                                 "MemoriaFrecuencia",
                                 "FrecuenciaComentario",
                                 "MenuActivo",
                                 "MenuNombre",
                                 "CodigoIndicativo",
                                 "Timer1",
                                 "TS_MENU(0)",
                                 "TS_MENU(3)",
                                 "Mantenimiento_Menus(0)",
                                 "Mantenimiento_Menus(17)",
                                 "InitMenu(0)",
                                 "InitMenu(1)",
                                 "Init_Indicativos",
                                 "Init_Contactos",
                                 "CargarIdiomas",
                                 "CargarFrecuencias",
                                 "CargarPaises",
                                 "Cargar_Regiones",
                                 "Cargar_Provincias",
                                 "Cargar_Ciudades",
                                 "Cargar_prefijos",
                                 "MantenimientoMenu(0)",
                                 "Man_Paises",
                                 "Man_Regiones",
                                 "Man_Provincias",
                                 "Man_Ciudades",
                                 "Man_Prefijos",
                                 "Man_Indicativos",
                                 "Man_Contactos",
                                 "Act_Tablas_acceso",
                                 "Act_Tabla_Acceso_Idiomas",
                                 "Act_Tabla_Acceso_Memorias",
                                 "Act_Tabla_Acceso_paises",
                                 "Act_Tabla_Acceso_Regiones",
                                 "Act_Tabla_Acceso_Provincias",
                                 "Act_Tabla_Acceso_Ciudades",
                                 "Act_Tabla_Acceso_Prefijos",
                                 "Act_Tabla_Acceso_Indicativos",
                                 "Act_Tabla_Acceso_Contactos",
                                 "AyudaMenu(0)",
                                 "AyudaMenu(1)",
                                 "CodigoQ_Ayuda",
                                 "Sistema_RST",
                                 "Ayuda_Llamada"};
    for (const char* name : names) {
        if (std::string(name) == "TSFREC") {
            EXPECT_EQ(window_->objectName(), QStringLiteral("TSFREC"));
            continue;
        }
        // findChildren searches all descendants by default, so menus and actions are counted
        // alongside widgets.
        EXPECT_EQ(window_->findChildren<QObject*>(QString::fromUtf8(name)).size(), 1) << name;
    }
    // The indexed arrays are checked for presence only, across their whole ranges: Command(0..9)
    // and Label(0..25).
    for (int i = 0; i <= 9; ++i) {
        EXPECT_NE(find(QStringLiteral("Command(%1)").arg(i).toUtf8().constData()), nullptr) << i;
    }
    for (int i = 0; i <= 25; ++i) {
        EXPECT_NE(find<QLabel>(QStringLiteral("Label(%1)").arg(i).toUtf8().constData()), nullptr)
            << i;
    }
}

TEST_F(WindowTest, SpanishCaptionsByDefault) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Programa de Control del Kenwood TS-870"));
    EXPECT_EQ(labelText("Label(4)"), QStringLiteral("Seleccion de Frecuencias"));
    EXPECT_EQ(labelText("Label(25)"),
              QStringLiteral("---1---3----5----7----9-----20-----40------60"));
    EXPECT_EQ(find<QAbstractButton>("Command(0)")->text(), QStringLiteral("EXIT"));
    EXPECT_EQ(find<QAbstractButton>("Command(7)")->text(), QStringLiteral("Borrar"));
    EXPECT_EQ(find<QGroupBox>("Modos")->title(), QStringLiteral("Modos"));
    EXPECT_EQ(find<QMenu>("TS_MENU(0)")->title(), QStringLiteral("Actualizacion_Menu"));
    EXPECT_EQ(find<QAction>("Mantenimiento_Menus(14)")->text(),
              QString::fromUtf8("Procesamiento de la se\u00f1al digital"));
    EXPECT_EQ(find<QAction>("MantenimientoMenu(0)")->text(),
              QStringLiteral("Configuracion General"));
}

// Language "01" switches the captions to English; the call sign from the config appears in
// SIndicativo.
TEST_F(WindowTest, EnglishCaptionsWithLanguage01) {
    app::Config config;
    config.language = "01";
    config.callSign = "EA4ABC";
    ASSERT_NO_FATAL_FAILURE(start(config));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kenwood TS-870 Control Program"));
    EXPECT_EQ(labelText("Label(4)"), QStringLiteral("Frequency Selection"));
    EXPECT_EQ(labelText("Label(1)"), QStringLiteral("Local Time"));
    EXPECT_EQ(labelText("Label(24)"), QStringLiteral("RF Power"));
    EXPECT_EQ(find<QAbstractButton>("Command(4)")->text(), QStringLiteral("Activate"));
    EXPECT_EQ(find<QGroupBox>("Modos")->title(), QStringLiteral("Modes"));
    EXPECT_EQ(find<QMenu>("TS_MENU(1)")->title(), QStringLiteral("Initialisation"));
    EXPECT_EQ(find<QAction>("Mantenimiento_Menus(0)")->text(), QStringLiteral("Antenna Tuner"));
    EXPECT_EQ(find<QAction>("InitMenu(1)")->text(), QStringLiteral("Menu File"));
    EXPECT_EQ(find<QAction>("MantenimientoMenu(0)")->text(), QStringLiteral("General Settings"));
    EXPECT_EQ(find<QAction>("AyudaMenu(0)")->text(), QStringLiteral("Spelling Alphabet"));
    EXPECT_EQ(find<QLineEdit>("MenuNombre")->text(), QStringLiteral("Factory Menu"));
    EXPECT_EQ(labelText("SIndicativo"), QStringLiteral("EA4ABC"));
    // Outside the translated arrays the design captions stay.
    EXPECT_EQ(find<QAbstractButton>("Mode(1)")->text(), QStringLiteral("LSB"));
    EXPECT_EQ(find<QAction>("CargarFrecuencias")->text(), QStringLiteral("Cargar Frecuencias"));
    EXPECT_EQ(labelText("OnAir"), QStringLiteral("On Air"));
}

TEST_F(WindowTest, NormalModeHidesTheMaintenanceControls) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const char* name : {"Shape1", "Shape2", "Label(5)", "Label(11)", "Label(20)", "Label4",
                             "Label21", "Label23", "CodigoIndicativo", "Command(1)", "Command5",
                             "Command6", "Command19", "SWR", "COMP", "ALC"}) {
        // isHidden is used for widgets because isVisible would also be false for every widget
        // while the window itself is not shown.
        EXPECT_TRUE(find<QWidget>(name)->isHidden()) << name;
    }
    for (const char* name :
         {"Init_Indicativos", "Init_Contactos",    "CargarIdiomas",        "CargarPaises",
          "Cargar_Regiones",  "Cargar_Provincias", "Cargar_Ciudades",      "CargarFrecuencias",
          "Cargar_prefijos",  "Man_Paises",        "Man_Regiones",         "Man_Provincias",
          "Man_Ciudades",     "Man_Prefijos",      "Man_Indicativos",      "Man_Contactos",
          "ADIF(0)",          "ADIF(1)",           "MantenimientoMenu(1)", "CodigoQ_Ayuda",
          "Sistema_RST",      "Ayuda_Llamada"}) {
        // QAction::isVisible reads the action's own visible flag, so it answers even though no
        // menu is open.
        EXPECT_FALSE(find<QAction>(name)->isVisible()) << name;
    }
    // A submenu is hidden through the action that stands for it in its parent menu.
    EXPECT_FALSE(find<QMenu>("Act_Tablas_acceso")->menuAction()->isVisible());
    // What normal mode keeps.
    for (const char* name : {"InitMenu(0)", "InitMenu(1)", "MantenimientoMenu(0)", "AyudaMenu(0)",
                             "AyudaMenu(1)", "Mantenimiento_Menus(0)"}) {
        EXPECT_TRUE(find<QAction>(name)->isVisible()) << name;
    }
    for (const char* name : {"Frec", "MenuActivo", "MemBanco", "Label(17)", "Command(0)"}) {
        EXPECT_FALSE(find<QWidget>(name)->isHidden()) << name;
    }
}

// The menus and the hide list come from one table: every item of it is in the menu bar, and
// every name the logic hides names a control or menu of the window.
TEST_F(WindowTest, EveryMenuItemIsBuiltAndEveryHiddenNameIsAControl) {
    ASSERT_NO_FATAL_FAILURE(start());
    int items = 0;
    // The lambda takes itself as `self` because a lambda cannot name itself; it counts each menu's
    // entries and then follows the submenu chain.
    auto check = [&](const app::Menu& menu, auto& self) -> void {
        // Copying into std::string gives find a NUL-terminated pointer for the name.
        EXPECT_NE(find<QMenu>(std::string(menu.name).c_str()), nullptr) << menu.name;
        for (const app::MenuEntry& entry : menu.entries) {
            ++items;
            EXPECT_NE(find<QAction>(std::string(entry.name).c_str()), nullptr) << entry.name;
        }
        if (menu.submenu) self(*menu.submenu, self);
    };
    for (const app::Menu& menu : app::mainWindowMenus()) check(menu, check);
    // Total of all entries across the menus and their submenus; adding or removing an item in the
    // table changes this sum.
    EXPECT_EQ(items, 18 + 11 + 11 + 9 + 5);
    // Without at least one name, the loop below would pass without checking anything.
    ASSERT_FALSE(window_->logic().hiddenControls().empty());
    for (const std::string& name : window_->logic().hiddenControls()) {
        EXPECT_NE(find(name.c_str()), nullptr) << name;
    }
}

TEST_F(WindowTest, MaintenanceModeHidesNothing) {
    app::Config config;
    // The maintenance letter in the config turns off every hiding done in normal mode.
    config.modeLetter = app::kMaintenanceModeLetter;
    ASSERT_NO_FATAL_FAILURE(start(config));
    for (const char* name :
         {"Shape1", "Shape2", "Label(5)", "CodigoIndicativo", "Command5", "SWR"}) {
        EXPECT_FALSE(find<QWidget>(name)->isHidden()) << name;
    }
    EXPECT_TRUE(find<QAction>("CargarPaises")->isVisible());
    // The submenu that normal mode hides through its menu action is visible here.
    EXPECT_TRUE(find<QMenu>("Act_Tablas_acceso")->menuAction()->isVisible());
}

TEST_F(WindowTest, ThePanelsAndMenusAreEnabled) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(find<QWidget>("MenuActivo")->isEnabled());
    EXPECT_TRUE(find<QAction>("InitMenu(1)")->isEnabled());
}

TEST_F(WindowTest, ShownTheWindowActivatesItselfAndPollsTheMeter) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    window_->show();
    // Showing the window starts the polling, which the test reads from the station's flag.
    EXPECT_TRUE(waitFor([&] { return station_->polling; }));
    // Within a tick "SM;" goes out; the reply lights the meter.
    const std::string poll = line_.readUntil("SM;", 2500ms);
    ASSERT_NE(poll.find("SM;"), std::string::npos) << poll;
    // The reply "SM0015;" sets the meter label to 15 and lights cells 0 to 14 green, leaving cell
    // 15 dark.
    line_.write("SM0015;");
    EXPECT_TRUE(waitFor([&] { return labelText("MedidorS") == QStringLiteral("15"); }));
    EXPECT_EQ(cellColour("Meter2(14)"), kGreen);
    EXPECT_EQ(cellColour("Meter2(15)"), kDarkGrey);
    // The clock label has moved off its initial value once ticks run.
    EXPECT_NE(labelText("HoraLocal"), QStringLiteral("00:00:00"));
}

TEST_F(WindowTest, ExitEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start());
    // EXIT ends the program without marking it as failed, unlike a port that cannot open.
    find<QAbstractButton>("Command(0)")->click();
    EXPECT_TRUE(window_->logic().ended());
    EXPECT_FALSE(window_->failed());
}

TEST_F(WindowTest, APortThatCannotOpenEndsTheStartUp) {
    // The path lies in the test's directory and no device exists there, so opening the port fails
    // during start-up.
    ASSERT_NO_FATAL_FAILURE(start(std::nullopt, (dir_.path() / "no-such-device").string()));
    EXPECT_TRUE(window_->logic().ended());
    EXPECT_TRUE(window_->failed());
    ASSERT_FALSE(messages_.shown.empty());
    // The failure shows one message, with the same "TSFREC     |" prefix as other messages, and
    // leaves the logic both ended and failed.
    EXPECT_EQ(messages_.shown[0], "TSFREC     |COMM PORT not available");
}

}  // namespace
}  // namespace windows_test
