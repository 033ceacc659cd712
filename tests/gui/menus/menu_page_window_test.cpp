// A menu page opened through the main window's real menu, off screen on a pseudo-terminal: the
// page's commands are all that go out while it is open, and the main window polls again after.
#include "gui/menus/menu_page_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>

#include "gui/main/window_fixture.h"

namespace windows_test {
namespace {

TEST_F(WindowTest, AMenuPageHoldsTheLineAndGivesItBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    window_->show();
    ASSERT_NE(line_.readUntil("SM;", 2500ms).find("SM;"), std::string::npos);
    line_.write("SM0003;");
    line_.readFor(100ms);

    // "Varios": its first opening sends its four items with the factory set.
    auto* entry = find<QAction>("Mantenimiento_Menus(17)");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(line_.readFor(300ms), "EX0490000;EX0340000;EX0280004;EX0510001;");
    EXPECT_FALSE(window_->isEnabled());
    menus_gui::MenuPageWindow* page = window_->menuPageWindow(17);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->objectName(), QStringLiteral("MENUVAR"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Varios"));

    // One list and one bar, each sent at once in the page form.
    auto* automatic = page->findChild<QComboBox*>(QStringLiteral("AUT_MODE"));
    ASSERT_NE(automatic, nullptr);
    ASSERT_EQ(automatic->count(), 2);
    automatic->setCurrentIndex(1);
    emit automatic->activated(1);
    EXPECT_EQ(line_.readFor(200ms), "EX0340001;");
    auto* vox = page->findChild<QScrollBar*>(QStringLiteral("VOX_GAINBar"));
    ASSERT_NE(vox, nullptr);
    EXPECT_EQ(vox->maximum(), 7);
    vox->setValue(5);
    EXPECT_EQ(line_.readFor(200ms), "EX0280005;");
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("VOX_GAIN"))->text(), QStringLiteral("5"));
    // No poll while the page holds the line.
    EXPECT_EQ(line_.readFor(1500ms), "");

    // "EXIT": the page hides, the main window is enabled and polls again.
    page->findChild<QPushButton*>(QStringLiteral("Command(0)"))->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(waitFor([&] { return window_->isEnabled(); }));
    EXPECT_EQ(line_.readUntil("SM;", 2500ms), "SM;");
    EXPECT_TRUE(messages_.shown.empty());
}

// Closing the page's window gives the line back too, and unloads the page: the next opening
// shows the set afresh and sends its items again.
TEST_F(WindowTest, ClosingAPageWindowGivesTheLineBackAndUnloadsIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    auto* entry = find<QAction>("Mantenimiento_Menus(3)");
    entry->trigger();
    EXPECT_EQ(line_.readFor(300ms), "EX0230001;EX0240008;");
    menus_gui::MenuPageWindow* page = window_->menuPageWindow(3);
    ASSERT_NE(page, nullptr);
    page->close();
    EXPECT_TRUE(waitFor([&] { return window_->isEnabled(); }));
    EXPECT_EQ(window_->logic().openPage(), -1);
    entry->trigger();
    EXPECT_EQ(line_.readFor(300ms), "EX0230001;EX0240008;");
    // After "EXIT" the page stays loaded: nothing is sent on the next opening.
    page->findChild<QPushButton*>(QStringLiteral("Command(0)"))->click();
    entry->trigger();
    EXPECT_EQ(line_.readFor(300ms), "");
}

// The page's device goes away while it is open: the page says the line is lost, nothing ends,
// and the change made meanwhile goes out on the line that comes back under the same name.
TEST_F(WindowTest, AMenuPageOnALostLineSaysSoAndSendsTheChangeWhenItIsBack) {
    const std::filesystem::path name = dir_.path() / "rig";
    std::filesystem::create_symlink(line_.device(), name);
    ASSERT_NO_FATAL_FAILURE(start(std::nullopt, name.string()));
    line_.readUntil("MD2;");
    find<QAction>("Mantenimiento_Menus(17)")->trigger();
    EXPECT_EQ(line_.readFor(300ms), "EX0490000;EX0340000;EX0280004;EX0510001;");
    menus_gui::MenuPageWindow* page = window_->menuPageWindow(17);
    ASSERT_NE(page, nullptr);
    auto status = [page] { return page->findChild<QLabel*>(QStringLiteral("StatusText"))->text(); };
    EXPECT_EQ(status(), QString());

    line_.hangUp();
    auto* vox = page->findChild<QScrollBar*>(QStringLiteral("VOX_GAINBar"));
    ASSERT_NE(vox, nullptr);
    vox->setValue(6);
    EXPECT_TRUE(
        waitFor([&] { return status().startsWith(QStringLiteral("Se ha perdido la l")); }, 3000ms))
        << status().toStdString();
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(window_->logic().ended());
    EXPECT_TRUE(messages_.shown.empty());
    const QString folder = qEnvironmentVariable("TSFREC_SCREENSHOTS");
    if (!folder.isEmpty()) page->grab().save(folder + "/MENUVAR-lost-line.png");

    LineEnd second;
    std::filesystem::remove(name);
    std::filesystem::create_symlink(second.device(), name);
    EXPECT_EQ(second.readUntil("EX0280006;", 4000ms), "EX0280006;");
    EXPECT_EQ(status(), QStringLiteral("La l\u00EDnea con el transceptor ha vuelto."));
    // Later changes go out at once on it, and the way out gives the main window the new line.
    vox->setValue(2);
    EXPECT_EQ(second.readUntil("EX0280002;", 1000ms), "EX0280002;");
    page->findChild<QPushButton*>(QStringLiteral("Command(0)"))->click();
    EXPECT_EQ(second.readUntil("SM;", 2500ms).substr(0, 3), "SM;");
    EXPECT_FALSE(window_->logic().ended());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WindowTest, EveryPageOpensFromItsMenuEntryWithItsNamedControls) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    for (const menus::MenuPageSpec& spec : menus::menuPages()) {
        auto* entry = find<QAction>(
            QStringLiteral("Mantenimiento_Menus(%1)").arg(spec.entry).toUtf8().constData());
        ASSERT_NE(entry, nullptr) << spec.entry;
        entry->trigger();
        menus_gui::MenuPageWindow* page = window_->menuPageWindow(spec.entry);
        ASSERT_NE(page, nullptr) << spec.window;
        EXPECT_EQ(page->objectName().toStdString(), spec.window);
        for (const menus::PageElement& element : spec.elements) {
            if (element.kind != menus::PageElement::Kind::Item) continue;
            const menus::MenuItem* item = menus::findMenuItem(element.item);
            EXPECT_NE(page->findChild<QWidget*>(
                          QString::fromLatin1(item->control.data(), item->control.size())),
                      nullptr)
                << spec.window << " " << item->control;
        }
        EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("MenuActivo")), nullptr);
        page->findChild<QPushButton*>(QStringLiteral("Command(0)"))->click();
        ASSERT_TRUE(waitFor([&] { return window_->isEnabled(); })) << spec.window;
    }
}

}  // namespace
}  // namespace windows_test
