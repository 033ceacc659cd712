// The five windows of the menu "Ayuda", opened from the main window: which items open them in
// which mode, their captions and texts, the Q-code look-up typed and clicked, and the About
// window in both languages.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/aids/aid_window.h"
#include "gui/main/window_fixture.h"
#include "text/cp1252.h"

namespace windows_test {
namespace {

using aids::AidWindow;

// One row per help menu item: the QAction object name to find, the AidWindow key handed to
// window_->aidWindow, the objectName and windowTitle the opened window must have, and whether the
// item is offered without maintenance mode.
struct Item {
    const char* menuItem;
    AidWindow window;
    const char* objectName;
    const char* caption;
    // True only for Deletreo and About, the two items the first test expects to be visible,
    // enabled and opening a window outside maintenance mode; the maintenance test does not read
    // it.
    bool normalMode;
};

// The row order matters: tests pick kItems[1] for About and kItems[2] for the Q-code window by
// index, so reordering rows changes what those tests open.
const Item kItems[] = {
    {"AyudaMenu(0)", AidWindow::Deletreo, "AyudaDeletreo", "Deletreo", true},
    {"AyudaMenu(1)", AidWindow::About, "About", "About", true},
    {"CodigoQ_Ayuda", AidWindow::CodigoQ, "CODIGOQ", "Codigo Q", false},
    {"Sistema_RST", AidWindow::RST, "AyudaRST", "Systema RST", false},
    {"Ayuda_Llamada", AidWindow::Llamada, "AyudaLlamada", "Protocolo de Llamada", false},
};

class AidWindowsTest : public WindowTest {
  protected:
    // Sets the maintenance mode letter only when asked and passes the language code through; "00"
    // gives the Spanish texts and "01" the English ones, as the About test shows. The assertion
    // inside only leaves this helper, so callers wrap startIn in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    void startIn(bool maintenance, const std::string& language = "00") {
        app::Config config;
        if (maintenance) config.modeLetter = app::kMaintenanceModeLetter;
        config.language = language;
        ASSERT_NO_FATAL_FAILURE(start(config));
    }
    // Triggers the action as a menu click would, then asks the main window for the aid window of
    // that key; a null result is what the tests read as "nothing opened". A missing action is only
    // an EXPECT, so the lookup still runs and the caller's own check on the pointer decides.
    aids_gui::AidWindow* open(const Item& item) {
        auto* action = find<QAction>(item.menuItem);
        EXPECT_NE(action, nullptr) << item.menuItem;
        if (action) action->trigger();
        return window_->aidWindow(item.window);
    }
    // A missing label yields "(no Label(n))" rather than a null dereference, so a failing
    // comparison names the label that was not found.
    static QString text(QWidget* window, const QString& name) {
        auto* label = window->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("(no %1)").arg(name);
    }
    // Saves a picture of the window when TSFREC_SCREENSHOTS names a folder.
    static void picture(QWidget* window, const std::string& name) {
        // An unset or empty variable gives an empty string and no picture is saved; the file name
        // is joined to the folder with "/".
        const QString folder = qEnvironmentVariable("TSFREC_SCREENSHOTS");
        if (!folder.isEmpty()) window->grab().save(folder + "/" + QString::fromStdString(name));
    }
};

// Outside maintenance mode each item's visibility and enabled state must equal normalMode, and
// every item is triggered even when hidden, so the test proves a hidden action opens no window.
TEST_F(AidWindowsTest, NormalModeOffersTheSpellingAlphabetAndAboutOnly) {
    ASSERT_NO_FATAL_FAILURE(startIn(false));
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.menuItem);
        auto* action = find<QAction>(item.menuItem);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isVisible(), item.normalMode);
        // A hidden item counts as disabled too.
        EXPECT_EQ(action->isEnabled(), item.normalMode);
        // open is called for every row, so a hidden item's trigger is exercised too, not just
        // skipped.
        aids_gui::AidWindow* shown = open(item);
        if (item.normalMode) {
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->objectName(), QString::fromLatin1(item.objectName));
            EXPECT_EQ(shown->windowTitle(), QString::fromLatin1(item.caption));
        } else {
            // Hidden, and even when triggered from code it opens nothing.
            EXPECT_EQ(shown, nullptr);
        }
    }
    // The main window stays usable beside them.
    EXPECT_TRUE(window_->isEnabled());
}

// In maintenance mode every item is visible and opens its window; a second open must return the
// same pointer, so windows are created once and then reused.
TEST_F(AidWindowsTest, MaintenanceModeOffersAllFive) {
    ASSERT_NO_FATAL_FAILURE(startIn(true));
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.menuItem);
        EXPECT_TRUE(find<QAction>(item.menuItem)->isVisible());
        aids_gui::AidWindow* shown = open(item);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->objectName(), QString::fromLatin1(item.objectName));
        EXPECT_EQ(shown->windowTitle(), QString::fromLatin1(item.caption));
        // Opened again it is the same window.
        EXPECT_EQ(open(item), shown);
        // One picture per window, named after its objectName, for example "AyudaRST.png".
        picture(shown, std::string(item.objectName) + ".png");
    }
    // aidWindow is asked directly here, without the menu, relying on the windows created in the
    // loop above still existing.
    auto* rst = window_->aidWindow(AidWindow::RST);
    EXPECT_EQ(text(rst, "Label(0)"), QStringLiteral("Inteligibilidad"));
    EXPECT_EQ(text(rst, "Label(6)"), QString::fromUtf8("Intensidad de se\u00f1ales"));
    EXPECT_EQ(text(window_->aidWindow(AidWindow::Deletreo), "Label(16)"),
              QStringLiteral("Q - QUEBEK"));
    EXPECT_EQ(text(window_->aidWindow(AidWindow::Llamada), "Label(5)"),
              QStringLiteral("Para devolver el cambio:  xxxxxx  QX7MNR"));
}

// Typing a code and searching, by button or by Return, fills the numbered CodigoQDescripcion
// labels; a lower-case code raises one message and leaves the labels as they were; closing and
// reopening clears the box and the labels.
TEST_F(AidWindowsTest, TheQCodeWindowLooksUpWhatIsTyped) {
    ASSERT_NO_FATAL_FAILURE(startIn(true));
    QWidget* q = open(kItems[2]);
    ASSERT_NE(q, nullptr);
    auto* codigo = q->findChild<QLineEdit*>(QStringLiteral("Codigo"));
    auto* buscar = q->findChild<QPushButton*>(QStringLiteral("BuscarCodigoQ"));
    ASSERT_TRUE(codigo && buscar);
    // Select-all then Delete empties the box first, so each call replaces the previous code
    // instead of appending to it.
    auto type = [&](const char* typed) {
        codigo->selectAll();
        QTest::keyClick(codigo, Qt::Key_Delete);
        QTest::keyClicks(codigo, QString::fromLatin1(typed));
    };
    // Reads CodigoQDescripcion(n); through text a missing label gives a "(no ...)" placeholder
    // instead of crashing.
    auto line = [&](int n) { return text(q, QStringLiteral("CodigoQDescripcion(%1)").arg(n)); };

    type("QRK");
    QTest::mouseClick(buscar, Qt::LeftButton);
    EXPECT_EQ(line(0), QString::fromUtf8("\u00bfCual es la inteligibilidad de sus se\u00f1ales"));
    EXPECT_EQ(line(1), QStringLiteral("1 - Mala"));
    EXPECT_EQ(line(5), QStringLiteral("5 - Excelente"));

    // Return in the box searches as well; the shorter scale empties the rest.
    type("QRI");
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(line(3), QStringLiteral("3 - Malo"));
    EXPECT_EQ(line(4), QString());
    EXPECT_TRUE(messages_.shown.empty());

    // Lower case is not a code: the message, and the labels stay.
    type("qri");
    QTest::mouseClick(buscar, Qt::LeftButton);
    ASSERT_EQ(messages_.shown.size(), 1u);
    // Messages start with the window's object name padded to 11 columns and then "|": "CODIGOQ"
    // plus four spaces plus "|" is 12 characters, hence substr(0, 12).
    EXPECT_EQ(messages_.shown[0].substr(0, 12), "CODIGOQ    |");
    // The refused search leaves the previous QRI result in place.
    EXPECT_EQ(line(3), QStringLiteral("3 - Malo"));
    picture(q, "CODIGOQ-QRI.png");

    // Closed with the frame and opened again, it starts empty.
    q->close();
    // The same object comes back, which is why the codigo pointer taken before the close is still
    // valid here.
    EXPECT_EQ(open(kItems[2]), q);
    EXPECT_EQ(codigo->text(), QString());
    EXPECT_EQ(line(0), QString());
}

// Each language starts a fresh main window, because the About texts are checked as they are built
// for the configured language.
TEST_F(AidWindowsTest, AboutInBothLanguages) {
    struct Case {
        const char* language;
        const char* title;
        const char* credit;
        const char* invitation;
    } cases[] = {
        {"00", "Programa de Control del Kenwood TS-870", "Programa realizado por QX7MNR",
         "Si tiene alguna pregunta o sugerencia, escriba a:"},
        {"01", "Kenwood TS-870 Control Program", "Program written by QX7MNR",
         "For questions or suggestions, please write to:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Both fixture objects are released before startIn builds new ones, so no window or
        // station from the previous language remains.
        window_.reset();
        station_.reset();
        ASSERT_NO_FATAL_FAILURE(startIn(false, c.language));
        QWidget* about = open(kItems[1]);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(text(about, "Label(0)"), QString::fromLatin1(c.title));
        EXPECT_EQ(text(about, "Label(1)"), QString::fromLatin1(c.credit));
        EXPECT_EQ(text(about, "Label(2)"), QString::fromLatin1(c.invitation));
        EXPECT_EQ(text(about, "Label(3)"), QStringLiteral("qx7mnr@example.org"));
        EXPECT_EQ(text(about, "Label(4)"), QStringLiteral("(version: 1.00)"));
        // The design caption of the window stays: About has no caption text.
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
        picture(about, std::string("About-") + c.language + ".png");
    }
}

}  // namespace
}  // namespace windows_test
