// The generic menu page on a fake port, with the shipped language table: what each of the 18
// pages shows, what its first and later openings send, the operator's changes, the way out.
#include "menus/menu_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "lang/window_controls.h"
#include "link/fake_serial_port.h"
#include "menus/factory_menu_set.h"
#include "menus/menu_pages.h"
#include "support/shipped_texts.h"
#include "support/temp_dir.h"

namespace {

using menus::MenuPage;
using menus::MenuPageSpec;
using testing_support::ShippedTexts;
using Strings = std::vector<std::string>;

class Messages : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    Strings shown;
};

class Host : public menus::MenuPageHost {
  public:
    void pageClosed() override { ++closed; }
    void endProgram() override { ++ended; }
    int closed = 0;
    int ended = 0;
};

// One page of the table on its own fake port, showing the factory set as set 4.
struct PageRig {
    explicit PageRig(const char* window, const char* language = "00")
        : language_(language), spec_(*menus::findMenuPage(window)) {
        current.set = menus::factoryMenuSet(language_);
        current.number = 4;
        page = std::make_unique<MenuPage>(
            spec_,
            menus::MenuPageContext{
                current, []() -> lang::LanguageTable& { return ShippedTexts::table(); },
                [this] { return language_; }, [] { return 2; }, [] { return "9600,n,8,1 "; },
                messages, [] { return std::string("line lost"); },
                [] { return std::string("line back"); }},
            port, host);
    }
    // Loads when needed and opens; returns what went out.
    Strings open() {
        if (!page->loaded()) {
            EXPECT_TRUE(page->load());
        }
        const std::size_t before = port.writes().size();
        page->open();
        return {port.writes().begin() + static_cast<std::ptrdiff_t>(before), port.writes().end()};
    }
    Strings sentSince(std::size_t before) const {
        return {port.writes().begin() + static_cast<std::ptrdiff_t>(before), port.writes().end()};
    }

    std::string language_;
    const MenuPageSpec& spec_;
    menus::CurrentMenuSet current;
    catlink::FakeSerialPort port;
    Messages messages;
    Host host;
    std::unique_ptr<MenuPage> page;
};

std::string pageForm(int item, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "EX%03d%04d;", item, digits);
    return text;
}

TEST(MenuPage, FirstOpeningsSendTheirItemsInLoadOrderAndLaterOnesOnlyChanges) {
    struct Case {
        const char* window;
        Strings first;
    };
    const Case cases[] = {
        {"MENUCW", {"EX0230001;", "EX0240008;"}},
        {"MENUAGC",
         {"EX0010000;", "EX0020007;", "EX0030012;", "EX0040014;", "EX0050005;", "EX0060001;",
          "EX0070001;", "EX0220001;"}},
        {"MENUAT", {"EX0080000;", "EX0320001;", "EX0330000;"}},
        // Item 057 carries the tone's position + 1.
        {"MENUFM", {"EX0570008;", "EX0580001;", "EX0590000;", "EX0600001;", "EX0610000;"}},
    };
    for (const Case& c : cases) {
        PageRig rig(c.window);
        EXPECT_EQ(rig.open(), c.first) << c.window;
        // The page's own port opened on the first send, with the station's settings.
        EXPECT_EQ(rig.port.log().front(), "open 2 9600,n,8,1 ") << c.window;
        EXPECT_EQ(rig.page->menuActivo(), "4");
        EXPECT_EQ(rig.page->menuNombre(), "Menu de Fabrica" + std::string(15, ' '));
        rig.page->Salir();
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_EQ(rig.host.closed, 1);
        EXPECT_EQ(rig.open(), Strings{}) << c.window << ": a second opening";
    }
}

TEST(MenuPage, ABarAtZeroSendsNothingAtTheFirstOpening) {
    PageRig rig("MENUAGC");
    rig.current.set.setValue(menus::findMenuItem(3)->slot, 0);
    const Strings sent = rig.open();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "EX0030000;"), 0);
    EXPECT_EQ(sent.size(), 7u);
    EXPECT_EQ(rig.page->control("AGCCWBar")->valueText, "0");
}

TEST(MenuPage, TheOperatorsChangeIsStoredAndSentAtOnce) {
    PageRig fm("MENUFM");
    fm.open();
    std::size_t before = fm.port.writes().size();
    fm.page->listClick("SUB_TONE", 0);
    EXPECT_EQ(fm.sentSince(before), Strings{"EX0570001;"});
    EXPECT_EQ(fm.current.set.value(53), 0);
    EXPECT_EQ(fm.page->control("SUB_TONE")->position, 0);

    PageRig various("MENUVAR");
    various.open();
    before = various.port.writes().size();
    various.page->barChange("VOX_GAINBar", 5);
    EXPECT_EQ(various.sentSince(before), Strings{"EX0280005;"});
    EXPECT_EQ(various.current.set.value(28), 5);
    EXPECT_EQ(various.page->control("VOX_GAINBar")->valueText, "5");
    // Picking the entry already shown sends it again, as a pick does.
    various.page->listClick("AUT_MODE", 0);
    EXPECT_EQ(various.port.writes().back(), "EX0340000;");
    // Nothing that is not a choice of the control goes out.
    before = various.port.writes().size();
    various.page->barChange("VOX_GAINBar", 8);
    various.page->listClick("AUT_MODE", 2);
    various.page->listClick("NO_SUCH", 0);
    various.page->barChange("AUT_MODE", 1);
    EXPECT_EQ(various.sentSince(before), Strings{});
}

TEST(MenuPage, ClosingTheWindowUnloadsThePageSoTheNextOpeningSendsAllAgain) {
    PageRig rig("MENUCW");
    rig.open();
    rig.page->listClick("PITCH", 12);
    rig.page->closeWindow();
    EXPECT_FALSE(rig.page->loaded());
    EXPECT_EQ(rig.host.closed, 1);
    // The set keeps the change; the fresh page shows and sends it.
    EXPECT_EQ(rig.open(), (Strings{"EX0230001;", "EX0240012;"}));
}

// A value that its control cannot show (a file made elsewhere): the list stays blank, the bar
// stays and shows the stored number, and nothing is sent for it.
TEST(MenuPage, AValueItsControlCannotShowIsShownBlankAndNotSent) {
    PageRig rig("MENUAGC");
    rig.current.set.setValue(menus::findMenuItem(6)->slot, 40);  // AF_AGC has three texts
    rig.current.set.setValue(menus::findMenuItem(2)->slot, 25);  // AGCSSBBar goes to 20
    EXPECT_EQ(rig.open(), (Strings{"EX0010000;", "EX0030012;", "EX0040014;", "EX0050005;",
                                   "EX0070001;", "EX0220001;"}));
    EXPECT_EQ(rig.page->control("AF_AGC")->position, -1);
    EXPECT_EQ(rig.page->control("AGCSSBBar")->barValue, 0);
    EXPECT_EQ(rig.page->control("AGCSSBBar")->valueText, "25");
    EXPECT_EQ(rig.current.set.value(menus::findMenuItem(6)->slot), 40);
}

TEST(MenuPage, APortThatCannotOpenEndsTheProgramWithTheSameWordsOnEveryPage) {
    for (const char* window : {"MENUVAR", "MENUCW"}) {
        PageRig rig(window);
        rig.port.failOpens(catlink::PortStatus::failure(catlink::kDeviceUnavailable, "gone"));
        rig.open();
        ASSERT_EQ(rig.messages.shown.size(), 1u) << window;
        EXPECT_EQ(rig.messages.shown[0], lang::keyWindowName(window) + "|COMM PORT not available");
        EXPECT_EQ(rig.host.ended, 1);
        EXPECT_TRUE(rig.port.writes().empty());
    }
}

// Every page, from the table of items: its controls in order with their kinds, list lengths in
// both languages, bar maxima, and what its first opening sends with the factory set.
// The line lost under a page ends nothing: the page says so, keeps the changes made meanwhile
// (the last of each item), and sends them in order once the line opens again; then the next
// change goes out at once.
TEST(MenuPage, ALostLineKeepsTheChangesAndSendsThemWhenItIsBack) {
    PageRig rig("MENUAGC");
    rig.open();
    rig.port.loseDevice(/*failWrites=*/true);  // noticed by the next write
    rig.page->barChange("AGCCWBar", 3);
    EXPECT_TRUE(rig.page->lineLost());
    EXPECT_EQ(rig.page->lineStatus(), "line lost");
    rig.page->barChange("AGCCWBar", 4);  // the same item again: one command waits for it
    rig.page->listClick("AF_AGC", 0);
    EXPECT_EQ(rig.messages.shown, Strings{});
    EXPECT_EQ(rig.host.ended, 0);

    // Still gone: tried each tick, nothing else happens.
    rig.port.failOpens(catlink::PortStatus::failure(catlink::kDeviceUnavailable, "gone"));
    const std::size_t before = rig.port.writes().size();
    EXPECT_FALSE(rig.page->tick());
    EXPECT_FALSE(rig.page->tick());
    EXPECT_TRUE(rig.page->lineLost());
    EXPECT_EQ(rig.sentSince(before), Strings{});

    // Back: the kept changes go out in the order they were made.
    rig.port.failOpens(std::nullopt);
    EXPECT_TRUE(rig.page->tick());
    EXPECT_FALSE(rig.page->lineLost());
    EXPECT_EQ(rig.page->lineStatus(), "line back");
    EXPECT_EQ(rig.sentSince(before), (Strings{"EX0030004;", "EX0060000;"}));
    rig.page->barChange("AGCCWBar", 5);
    EXPECT_EQ(rig.port.writes().back(), "EX0030005;");
    EXPECT_FALSE(rig.page->tick());
    EXPECT_EQ(rig.host.ended, 0);
}

// A device that goes away between two changes is found by the tick; a page left while its line
// is lost sends what it kept at its next opening.
TEST(MenuPage, ChangesKeptWhenThePageIsLeftGoOutAtItsNextOpening) {
    PageRig rig("MENUCW");
    rig.open();
    rig.port.loseDevice();
    EXPECT_TRUE(rig.page->tick());
    EXPECT_EQ(rig.page->lineStatus(), "line lost");
    rig.port.failOpens(catlink::PortStatus::failure(catlink::kDeviceUnavailable, "gone"));
    rig.page->listClick("PITCH", 2);
    EXPECT_FALSE(rig.page->tick());
    rig.page->Salir();
    EXPECT_EQ(rig.host.closed, 1);
    EXPECT_EQ(rig.page->lineStatus(), "");

    rig.port.failOpens(std::nullopt);
    const std::size_t before = rig.port.writes().size();
    EXPECT_EQ(rig.open(), Strings{"EX0240002;"});
    EXPECT_EQ(rig.sentSince(before), Strings{"EX0240002;"});
    EXPECT_EQ(rig.host.ended, 0);
}

TEST(MenuPage, EveryPageShowsItsItemsAndSendsTheFactorySet) {
    ASSERT_EQ(menus::menuPages().size(), 18u);
    int itemsSeen = 0;
    for (const MenuPageSpec& spec : menus::menuPages()) {
        for (const char* language : {"00", "01"}) {
            PageRig rig(std::string(spec.window).c_str(), language);
            const std::string what = std::string(spec.window) + " " + language;
            const Strings sent = rig.open();

            std::vector<const menus::MenuItem*> expected;
            for (const menus::MenuItem& item : menus::menuItems()) {
                if (item.page == spec.window) expected.push_back(&item);
            }
            const auto& controls = rig.page->controls();
            ASSERT_EQ(controls.size(), expected.size()) << what;
            Strings wanted;
            std::vector<int> order(spec.loadOrder.begin(), spec.loadOrder.end());
            for (const auto& control : controls) {
                const menus::MenuItem& item = *control.item;
                EXPECT_EQ(item.page, spec.window) << what;
                if (spec.loadOrder.empty()) order.push_back(item.item);
                if (item.kind == menus::ChoiceKind::ScrollBar) {
                    EXPECT_TRUE(control.choices.empty()) << what;
                    EXPECT_EQ(control.barValue, item.factoryValue) << what << " " << item.control;
                } else {
                    EXPECT_GE(static_cast<int>(control.choices.size()), item.minimumChoices())
                        << what << " " << item.control;
                    if (item.kind == menus::ChoiceKind::FixedList) {
                        EXPECT_EQ(control.choices.size(), item.choices.size()) << what;
                    }
                    EXPECT_EQ(control.position, item.factoryValue) << what << " " << item.control;
                }
            }
            // Items in the order of the table of items' page column, by item number.
            std::vector<int> numbers;
            for (const auto& control : controls) numbers.push_back(control.item->item);
            std::vector<int> sorted = numbers;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> fromTable;
            for (const auto* item : expected) fromTable.push_back(item->item);
            EXPECT_EQ(sorted, fromTable) << what;
            for (int number : order) {
                const menus::MenuItem& item = *menus::findMenuItem(number);
                if (item.kind == menus::ChoiceKind::ScrollBar && item.factoryValue == 0) continue;
                wanted.push_back(pageForm(number, item.factoryValue + item.pageValueOffset));
            }
            EXPECT_EQ(sent, wanted) << what;
            if (std::string(language) == "00") itemsSeen += static_cast<int>(controls.size());
        }
    }
    EXPECT_EQ(itemsSeen, 64);
}

// The table of pages places every caption where the language table has it: the Spanish text of
// each Label(n) is the design caption of what the page shows there.
TEST(MenuPage, EachLabelOfThePageTableIsTheLanguageTablesText) {
    for (const MenuPageSpec& spec : menus::menuPages()) {
        PageRig rig(std::string(spec.window).c_str());
        ASSERT_TRUE(rig.page->load());
        const lang::WindowControls* window = lang::findWindowControls(spec.window);
        ASSERT_NE(window, nullptr) << spec.window;
        std::set<int> placed = {0};
        for (const menus::PageElement& element : spec.elements) {
            std::string design;
            if (element.kind == menus::PageElement::Kind::Item) {
                const menus::MenuItem* item = menus::findMenuItem(element.item);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(rig.page->label(element.label), item->setting) << spec.window;
                if (element.defaultLabel >= 0) {
                    EXPECT_EQ(rig.page->label(element.defaultLabel), item->defaultLabel)
                        << spec.window;
                    placed.insert(element.defaultLabel);
                }
            } else {
                EXPECT_EQ(rig.page->label(element.label), element.text) << spec.window;
            }
            placed.insert(element.label);
        }
        // Every label the window takes has its place on the page.
        for (int n = window->labels.first; n <= window->labels.last; ++n) {
            EXPECT_TRUE(placed.count(n)) << spec.window << " Label(" << n << ")";
        }
        EXPECT_EQ(rig.page->caption(), spec.caption);
    }
}

TEST(MenuPage, EnglishCaptionsAndListsComeFromTheLanguageTable) {
    PageRig rig("MENUAGC", "01");
    rig.open();
    EXPECT_EQ(rig.page->caption(), "AUTOMATIC GAIN CONTROL (AGC)");
    EXPECT_EQ(rig.page->label(1), "AGC mode");
    EXPECT_EQ(rig.page->control("AF_AGC")->choices, (Strings{"Slow", "Medium", "Fast"}));
    EXPECT_EQ(rig.page->exitCaption(), "EXIT");
}

}  // namespace
