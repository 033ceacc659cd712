// The menu-set panel of the main window: start-up, "Activar", "Guardar", "Copiar", "Borrar",
// "+" and the initialisation, checked on what the boxes show, what "Menus.DAT" holds afterwards,
// what went out on the line and which numbered messages were given.
#include "menus/menu_set_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/menu_bytes.h"
#include "support/recording_sender.h"
#include "support/temp_dir.h"

namespace {

using menus::MenuFileStart;
using menus_test::freeBytes;
using menus_test::kFactoryValues;
using menus_test::setBytes;
using testing_support::readFile;
using testing_support::RecordingSender;
using testing_support::TempDir;
using testing_support::writeFile;

using Message = std::pair<std::string, std::string>;
// Each message is recorded as its window, padded with spaces to eleven characters, and the two
// digits of its number. The codes are 05 (no set at that number), 06 (refused on the factory set),
// 08 (a value out of range), 22 (box text is not a set number) and 23 (no free number for a copy).
const Message kNoSuchSet{"TSFREC     ", "05"};
const Message kFactorySet{"TSFREC     ", "06"};
const Message kValueOutOfRange{"TSFREC     ", "08"};
const Message kNotASetNumber{"TSFREC     ", "22"};
const Message kNoFreeNumber{"TSFREC     ", "23"};

// Set 1 as start-up writes it under language "00": the Spanish name, state 'S' and the factory
// values. setsUpTo and the expected file contents build on it.
const std::string kFactory = setBytes("Menu de Fabrica", 'S', kFactoryValues);

// Set n of the test files: in use, named "Set n", values fittingValues(n * 10).
std::string setN(int n, char state = 'S') {
    // fittingValues(n * 10) gives each set its own values, so a test can tell from the bytes or
    // the commands which set was used.
    return setBytes("Set " + std::to_string(n), state, menus_test::fittingValues(n * 10));
}

// The 64 activation commands of setN(n), written out from the item numbers.
std::vector<std::string> commandsOfSetN(int n) {
    std::vector<std::string> out;
    // Slots 1..44 drive items 1..44 and slots 45..64 drive items 49..68, so items 45..48 are never
    // sent. Slot 45, for example, becomes "EX049...".
    for (int slot = 1; slot <= 64; ++slot) {
        const int item = slot <= 44 ? slot : slot + 4;
        const int value = menus_test::fittingValues(n * 10)[static_cast<std::size_t>(slot - 1)];
        char buffer[32];
        // Item and value are each zero-padded to three digits, so item 3 with value 7 gives
        // "EX003007;".
        std::snprintf(buffer, sizeof buffer, "EX%03d%03d;", item, value);
        out.emplace_back(buffer);
    }
    return out;
}

// Same slot-to-item mapping as commandsOfSetN, over kFactoryValues: what goes out when set 1 is
// the factory set.
std::vector<std::string> factoryCommands() {
    std::vector<std::string> out;
    for (int slot = 1; slot <= 64; ++slot) {
        const int item = slot <= 44 ? slot : slot + 4;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "EX%03d%03d;", item, kFactoryValues[slot - 1]);
        out.emplace_back(buffer);
    }
    return out;
}

// The factory set and sets 2 .. last in use.
std::string setsUpTo(int last) {
    // Records lie back to back in number order, so set n starts at byte (n - 1) * 159; setsUpTo(3)
    // is 477 bytes.
    std::string bytes = kFactory;
    for (int n = 2; n <= last; ++n) bytes += setN(n);
    return bytes;
}

// A menu-set panel on its own "Menus.DAT" in a temporary folder, recording what it sends and
// the messages it raises; the language is "00" unless a test sets it.
struct PanelRig {
    // Writes "Menus.DAT" (or leaves it missing) and opens it for the panel without start-up.
    void useFile(std::optional<std::string> bytes) {
        // An empty string is still written and opened as an empty file; only nullopt leaves the
        // folder without "Menus.DAT" and the file unopened.
        if (bytes) {
            writeFile(dir / "Menus.DAT", *bytes);
            ASSERT_TRUE(file.open().isOk());
        }
    }
    // Writes "Menus.DAT" (or leaves it missing) without opening it: for start-up.
    void writeMenuFile(const std::optional<std::string>& bytes) {
        if (bytes) writeFile(dir / "Menus.DAT", *bytes);
    }
    // Reads the disk at each call, so it shows what the panel actually wrote rather than what it
    // holds in memory.
    std::string fileBytes() const { return readFile(dir / "Menus.DAT"); }

    // Declared before file because members are built in declaration order and file takes
    // dir.path().
    TempDir dir;
    menus::MenuFile file{dir.path()};
    // Shared with the panel by reference: tests set or inspect the current number and set here
    // directly, as a menu page would.
    menus::CurrentMenuSet current;
    // sender.log gathers each command string sent, in order.
    RecordingSender sender;
    std::vector<Message> messages;
    std::vector<std::vector<std::string>> messageValues;  // the values of each message
    std::string language = "00";
    // Built last because it keeps references to file, current and sender. The message callback
    // splits each message into window and digits and keeps its values apart. The language callback
    // reads language at each call, so a test may change it after construction, before Iniciar.
    menus::MenuSetPanel panel{
        file, current, sender,
        [this](std::string window, lang::MessageNumber number, std::vector<std::string> values) {
            messages.emplace_back(std::move(window), number.digits());
            messageValues.push_back(std::move(values));
        },
        [this] { return language; }};
};

// The rig's fields are reachable directly in each TEST_F body; tests that need a clean file and
// log per case build their own PanelRig instead.
class MenuSetPanelTest : public ::testing::Test, protected PanelRig {};

// ---- start-up ----

TEST_F(MenuSetPanelTest, StartUpSendsSetOneAndMakesAFactorySetWhereThereIsNone) {
    struct Case {
        const char* what;
        std::optional<std::string> before;
        const char* language;
        MenuFileStart start;
        std::string after;
        const char* name;
        std::vector<std::string> sent;
    };
    // A missing file, an empty file or one shorter than a record is replaced by the factory set
    // alone. A free or deleted set 1 is restored while later sets stay. A set 1 in use is kept,
    // and its own values are sent rather than the factory ones.
    const Case cases[] = {
        {"missing file", std::nullopt, "00", MenuFileStart::Created, kFactory, "Menu de Fabrica",
         factoryCommands()},
        {"missing file, English", std::nullopt, "01", MenuFileStart::Created,
         setBytes("Factory Menu", 'S', kFactoryValues), "Factory Menu", factoryCommands()},
        {"empty file", std::string(), "00", MenuFileStart::Replaced, kFactory, "Menu de Fabrica",
         factoryCommands()},
        {"less than one record", std::string(100, ' '), "00", MenuFileStart::Replaced, kFactory,
         "Menu de Fabrica", factoryCommands()},
        {"set 1 free, set 2 kept", freeBytes() + setN(2), "00", MenuFileStart::FactorySetRestored,
         kFactory + setN(2), "Menu de Fabrica", factoryCommands()},
        {"set 1 deleted", setN(1, 'N'), "00", MenuFileStart::FactorySetRestored, kFactory,
         "Menu de Fabrica", factoryCommands()},
        {"set 1 as stored", setN(1) + setN(2), "00", MenuFileStart::Opened, setN(1) + setN(2),
         "Set 1", commandsOfSetN(1)},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        rig.writeMenuFile(c.before);
        // Set to 5 beforehand, so the later check for number 1 proves that Iniciar changed it.
        rig.current.number = 5;
        // The language decides the factory name: "00" gives the Spanish one, "01" the English one.
        rig.language = c.language;
        auto start = rig.panel.Iniciar();
        ASSERT_TRUE(start.isOk()) << c.what << ": " << start.error().text();
        EXPECT_EQ(*start, c.start) << c.what;
        EXPECT_EQ(rig.fileBytes(), c.after) << c.what;
        EXPECT_EQ(rig.current.number, 1) << c.what;
        EXPECT_EQ(rig.panel.menuActivo(), "1") << c.what;
        EXPECT_EQ(rig.panel.menuNombre(), c.name) << c.what;
        EXPECT_EQ(rig.sender.log, c.sent) << c.what;
    }
}

// ---- Activar ----

TEST_F(MenuSetPanelTest, ActivarSendsAnExistingSetAndShowsIt) {
    useFile(setsUpTo(4));
    panel.setMenuActivo("3");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    // All 64 commands of set 3 go out in slot order; activating an existing set sends the whole
    // set.
    EXPECT_EQ(sender.log, commandsOfSetN(3));
    EXPECT_EQ(panel.menuActivo(), "3");
    EXPECT_EQ(panel.menuNombre(), "Set 3");
    EXPECT_EQ(current.number, 3);
    // The current set holds the record exactly as read from the file.
    EXPECT_EQ(current.set.record().bytes(), setN(3));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MenuSetPanelTest, ActivarReadsTheNumberFromTheStartOfTheBox) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The box is read as a number from its start. Leading spaces are skipped, trailing text is
    // ignored and a fraction is rounded to the nearest whole number, so "2.4" gives 2 and "3.5"
    // gives 4. The box is then rewritten with that number.
    const Case cases[] = {{"2", "2"}, {"  4", "4"}, {"3 abc", "3"}, {"2.4", "2"}, {"3.5", "4"}};
    useFile(setsUpTo(4));
    for (const Case& c : cases) {
        // Cleared per case, so the count of 64 belongs to this activation alone.
        sender.log.clear();
        panel.setMenuActivo(c.typed);
        ASSERT_TRUE(panel.ActivarMenu().isOk()) << c.typed;
        EXPECT_EQ(panel.menuActivo(), c.shown) << c.typed;
        EXPECT_EQ(sender.log.size(), 64u) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(MenuSetPanelTest, ActivarOfASetThatDoesNotExistChangesNothing) {
    struct Case {
        const char* what;
        const char* typed;
    };
    const Case cases[] = {
        {"deleted", "3"},
        {"free inside the file", "4"},
        {"past the end", "9"},
    };
    // Records: 1 factory, 2 in use, 3 deleted ('N'), 4 free, 5 in use; number 9 lies past the five
    // records.
    const std::string bytes = kFactory + setN(2) + setN(3, 'N') + freeBytes() + setN(5);
    for (const Case& c : cases) {
        PanelRig rig;
        rig.useFile(bytes);
        // Set 5 is activated first, so the checks below can tell that it stayed current after the
        // failed activation.
        rig.panel.setMenuActivo("5");
        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << c.what;
        rig.sender.log.clear();

        rig.panel.setMenuActivo(c.typed);
        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << c.what;
        EXPECT_TRUE(rig.sender.log.empty()) << c.what;
        EXPECT_EQ(rig.messages, std::vector<Message>{kNoSuchSet}) << c.what;
        // Set 5 stays current: a menu page would send its values, never a free record's zeros.
        EXPECT_EQ(rig.current.set.record().bytes(), setN(5)) << c.what;
        EXPECT_EQ(rig.current.number, 5) << c.what;
        // The box keeps the typed text, while the name box and the current set remain those of set
        // 5.
        EXPECT_EQ(rig.panel.menuActivo(), c.typed) << c.what;
        EXPECT_EQ(rig.panel.menuNombre(), "Set 5") << c.what;
        EXPECT_EQ(rig.fileBytes(), bytes) << c.what;
    }
}

// One value that its item does not take keeps the whole set off the line (message 08), though
// the set becomes current: the pages show it, and once mended and stored it is sent.
TEST_F(MenuSetPanelTest, ASetWithOneValueOutOfRangeIsNotSentAtAll) {
    std::vector<int> values = menus_test::fittingValues(30);
    values[2] = 999;  // slot 3, item 003: far beyond its choices
    const std::string broken = setBytes("Concurso", 'S', values);
    // The broken set is record 3 of the file.
    useFile(kFactory + setN(2) + broken);
    panel.setMenuActivo("3");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    EXPECT_TRUE(sender.log.empty());
    EXPECT_EQ(messages, std::vector<Message>{kValueOutOfRange});
    // The values of message 08 are the set number, its name, the item in three digits and the
    // offending value.
    EXPECT_EQ(messageValues.back(), (std::vector<std::string>{"3", "Concurso", "003", "999"}));
    // The set became current even though nothing was sent.
    EXPECT_EQ(current.set.record().bytes(), broken);
    EXPECT_EQ(panel.menuActivo(), "3");

    // Mended in memory only. The box still reads "3", so GuardarMenu below writes it back as
    // record 3.
    current.set.setValue(3, menus_test::fittingValues(30)[2]);  // mended on its page
    ASSERT_TRUE(panel.GuardarMenu().isOk());
    EXPECT_EQ(fileBytes(),
              kFactory + setN(2) + setBytes("Concurso", 'S', menus_test::fittingValues(30)));
    // With every value in range, the same activation now sends all 64 commands.
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    EXPECT_EQ(sender.log, commandsOfSetN(3));
}

TEST_F(MenuSetPanelTest, ActivarOfANumberNoSetCanHaveChangesNothing) {
    useFile(setsUpTo(3));
    // Set 2 is installed by hand, without an activation, so the sender log is empty from the
    // start.
    current.set = menus::MenuSet::fromBytes(setN(2));
    current.number = 2;
    panel.setMenuNombre("Set 2");
    // Empty, non-numeric, zero, negative and over-32767 text all count as no set. Activar answers
    // 05 here, where Guardar, Copiar and Borrar answer 22.
    for (const char* typed : {"", "abc", "0", "-1", "32768", "99999"}) {
        messages.clear();
        panel.setMenuActivo(typed);
        ASSERT_TRUE(panel.ActivarMenu().isOk()) << typed;
        EXPECT_EQ(messages, std::vector<Message>{kNoSuchSet}) << typed;
        EXPECT_TRUE(sender.log.empty()) << typed;
        EXPECT_EQ(current.number, 2) << typed;
        EXPECT_EQ(current.set.record().bytes(), setN(2)) << typed;
        EXPECT_EQ(panel.menuActivo(), typed) << typed;
        EXPECT_EQ(panel.menuNombre(), "Set 2") << typed;
    }
}

// ---- Guardar ----

TEST_F(MenuSetPanelTest, GuardarOnTheFactorySetIsRefusedWithMessage06) {
    useFile(setsUpTo(3));
    // current holds a default set with one value changed, so any write to record 1 would show in
    // the file bytes.
    current.set.setValue(1, 1);
    panel.setMenuActivo("1");
    panel.setMenuNombre("Mine");
    ASSERT_TRUE(panel.GuardarMenu().isOk());
    // Refused before writing: the file stays as it was and the name "Mine" is not stored.
    EXPECT_EQ(messages, std::vector<Message>{kFactorySet});
    EXPECT_EQ(fileBytes(), setsUpTo(3));
    EXPECT_TRUE(sender.log.empty());
}

TEST_F(MenuSetPanelTest, GuardarStoresThePagesChangesUnderTheBoxName) {
    useFile(setsUpTo(3));
    panel.setMenuActivo("2");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    sender.log.clear();
    // A menu page moves VOX_GAINBar (slot 28) to 5 and picks the first tone of SUB_TONE.
    current.set.setValue(28, 5);
    current.set.setValue(53, 0);
    // Guardar takes the name from the name box, not from the set in memory.
    panel.setMenuNombre("Contest weekend");
    ASSERT_TRUE(panel.GuardarMenu().isOk());

    std::vector<int> values = menus_test::fittingValues(20);
    values[27] = 5;
    values[52] = 0;
    EXPECT_EQ(fileBytes(), kFactory + setBytes("Contest weekend", 'S', values) + setN(3));
    // Storing sends nothing, and the set stays current under number 2.
    EXPECT_TRUE(sender.log.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(current.number, 2);
}

TEST_F(MenuSetPanelTest, GuardarCutsTheNameToThirtyCharacters) {
    useFile(setsUpTo(2));
    current.set = menus::MenuSet::fromBytes(setN(2));
    panel.setMenuActivo("2");
    // The name is 36 characters long; only the first 30 are kept.
    panel.setMenuNombre("Long name for a set of the menu, cut");
    ASSERT_TRUE(panel.GuardarMenu().isOk());
    EXPECT_EQ(fileBytes(), kFactory + setBytes("Long name for a set of the men", 'S',
                                               menus_test::fittingValues(20)));
}

TEST_F(MenuSetPanelTest, GuardarPastTheEndLeavesFreeNumbersThatCopiarFillsFirst) {
    useFile(setsUpTo(3));
    current.set = menus::MenuSet::fromBytes(setN(2));
    panel.setMenuActivo("7");
    panel.setMenuNombre("Seventh");
    // Storing at 7 in a three-record file fills 4, 5 and 6 with free records, so record 7 starts
    // at byte 6 * 159.
    ASSERT_TRUE(panel.GuardarMenu().isOk());
    const std::string seventh = setBytes("Seventh", 'S', menus_test::fittingValues(20));
    EXPECT_EQ(fileBytes(), setsUpTo(3) + freeBytes() + freeBytes() + freeBytes() + seventh);
    EXPECT_EQ(current.number, 7);

    panel.setMenuActivo("3");
    // Copiar picks the lowest free number, 4, not the one after the highest set. It writes set 3's
    // values under the default name and shows the new number.
    ASSERT_TRUE(panel.CopiarMenu().isOk());
    EXPECT_EQ(panel.menuActivo(), "4");
    EXPECT_EQ(fileBytes(), setsUpTo(3) +
                               setBytes("Nuevo Menu", 'S', menus_test::fittingValues(30)) +
                               freeBytes() + freeBytes() + seventh);
}

// A set stored under a number that held none (free, deleted, past the end) is in use there:
// it can be activated, and "Copiar" does not take its number for a copy.
TEST_F(MenuSetPanelTest, GuardarOnANumberNotInUseMarksTheSetInUse) {
    struct Case {
        const char* what;
        const char* typed;
        std::string after;
    };
    // Every case stores set 2's values as "Mine", so activating the new record sends
    // commandsOfSetN(2).
    const std::string stored = setBytes("Mine", 'S', menus_test::fittingValues(20));
    const Case cases[] = {
        {"deleted", "3", setsUpTo(2) + stored + freeBytes()},
        {"free inside the file", "4", setsUpTo(2) + setN(3, 'N') + stored},
        {"past the end", "5", setsUpTo(2) + setN(3, 'N') + freeBytes() + stored},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        // Four records: 1 factory, 2 in use, 3 deleted, 4 free; number 5 is past the end.
        rig.useFile(setsUpTo(2) + setN(3, 'N') + freeBytes());
        rig.panel.setMenuActivo("2");
        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << c.what;
        rig.sender.log.clear();
        rig.panel.setMenuActivo(c.typed);
        rig.panel.setMenuNombre("Mine");
        // The record is written with state 'S' whatever state its number had before.
        ASSERT_TRUE(rig.panel.GuardarMenu().isOk()) << c.what;
        EXPECT_EQ(rig.fileBytes(), c.after) << c.what;
        EXPECT_TRUE(rig.sender.log.empty()) << c.what;

        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << c.what;
        EXPECT_EQ(rig.sender.log, commandsOfSetN(2)) << c.what;
        EXPECT_TRUE(rig.messages.empty()) << c.what;
        rig.panel.setMenuActivo("2");
        ASSERT_TRUE(rig.panel.CopiarMenu().isOk()) << c.what;
        EXPECT_NE(rig.panel.menuActivo(), c.typed) << c.what;
        // Record typed starts at (typed - 1) * 159 and still holds "Mine", so the copy went to
        // some other number.
        EXPECT_EQ(rig.fileBytes().substr((std::stoul(c.typed) - 1) * 159, 159), stored) << c.what;
    }
}

// No set number in the box: a numbered message of the window, never a text of the store, and
// nothing changes (the file, the current set, its name, the boxes).
TEST_F(MenuSetPanelTest, GuardarCopiarAndBorrarWithoutASetNumberShowMessage22) {
    useFile(setsUpTo(3));
    panel.setMenuActivo("2");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    sender.log.clear();
    // Empty, zero, non-numeric, negative and over-32767 text.
    for (const char* typed : {"", "0", "abc", "-4", "32768", "40000"}) {
        // Buttons 5, 6 and 7 are Guardar, Copiar and Borrar, as ButtonsFourToEightRunTheOperations
        // maps them.
        for (int button : {5, 6, 7}) {
            messages.clear();
            panel.setMenuActivo(typed);
            panel.setMenuNombre("Renamed");
            // The click itself succeeds; the refusal shows only as message 22.
            ASSERT_TRUE(panel.CommandClick(button).isOk()) << typed << " " << button;
            EXPECT_EQ(messages, std::vector<Message>{kNotASetNumber}) << typed << " " << button;
            EXPECT_EQ(panel.menuActivo(), typed);
            EXPECT_EQ(panel.menuNombre(), "Renamed");
        }
    }
    // After all 18 clicks, the file, the current set and its number are still those of the
    // activated set 2, and nothing went out.
    EXPECT_EQ(fileBytes(), setsUpTo(3));
    EXPECT_EQ(current.set.record().bytes(), setN(2));
    EXPECT_EQ(current.number, 2);
    EXPECT_TRUE(sender.log.empty());
}

// ---- Copiar ----

TEST_F(MenuSetPanelTest, CopiarWritesTheStoredSetToTheFirstFreeNumber) {
    struct Case {
        const char* what;
        const char* language;
        std::string before;
        const char* source;
        int target;
        const char* name;
        std::string after;
    };
    // A deleted number 4 is reused even though set 5 follows it. Language "01" names the copy "New
    // Menu". With no gap, the file grows by one record. A free record at 2 is filled before any
    // later number.
    const Case cases[] = {
        {"reuses a deleted number", "00", setsUpTo(3) + setN(4, 'N') + setN(5), "2", 4,
         "Nuevo Menu",
         setsUpTo(3) + setBytes("Nuevo Menu", 'S', menus_test::fittingValues(20)) + setN(5)},
        {"English name", "01", setsUpTo(3) + setN(4, 'N'), "3", 4, "New Menu",
         setsUpTo(3) + setBytes("New Menu", 'S', menus_test::fittingValues(30))},
        {"grows the file", "00", setsUpTo(3), "1", 4, "Nuevo Menu",
         setsUpTo(3) + setBytes("Nuevo Menu", 'S', kFactoryValues)},
        {"a free record inside the file", "00", kFactory + freeBytes() + setN(3), "3", 2,
         "Nuevo Menu",
         kFactory + setBytes("Nuevo Menu", 'S', menus_test::fittingValues(30)) + setN(3)},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        rig.language = c.language;
        rig.useFile(c.before);
        rig.panel.setMenuActivo(c.source);
        // The source is the stored record at the box number. The copy becomes current, and its
        // number is written back to the box.
        ASSERT_TRUE(rig.panel.CopiarMenu().isOk()) << c.what;
        EXPECT_EQ(rig.fileBytes(), c.after) << c.what;
        EXPECT_EQ(rig.current.number, c.target) << c.what;
        EXPECT_EQ(rig.panel.menuActivo(), std::to_string(c.target)) << c.what;
        EXPECT_EQ(rig.panel.menuNombre(), c.name) << c.what;
        // Copying sends nothing.
        EXPECT_TRUE(rig.sender.log.empty()) << c.what;
    }
}

TEST_F(MenuSetPanelTest, CopiarDoesNotCarryChangesThatWereNotStored) {
    useFile(setsUpTo(3));
    panel.setMenuActivo("2");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    // Changed only in memory, on set 2.
    current.set.setValue(1, 99);  // a page's change, not stored
    ASSERT_TRUE(panel.CopiarMenu().isOk());
    EXPECT_EQ(fileBytes(),
              setsUpTo(3) + setBytes("Nuevo Menu", 'S', menus_test::fittingValues(20)));
    // The copy, now current, holds the stored value 20 from set 2's file record rather than the 99
    // changed in memory.
    EXPECT_EQ(current.set.value(1), 20);
}

TEST_F(MenuSetPanelTest, CopiarWithEveryNumberUpTo999InUseIsRefusedWithMessage23) {
    // 999 records all in use, 158841 bytes: the search for a free number ends at 999, so no copy
    // has anywhere to go.
    const std::string full = setsUpTo(999);
    useFile(full);
    panel.setMenuActivo("2");
    ASSERT_TRUE(panel.CopiarMenu().isOk());
    EXPECT_EQ(messages, std::vector<Message>{kNoFreeNumber});
    EXPECT_EQ(fileBytes(), full);
    // The box stays at the source number.
    EXPECT_EQ(panel.menuActivo(), "2");
}

TEST_F(MenuSetPanelTest, CopiarOfANumberThatHoldsNoSetChangesNothing) {
    const std::string bytes = setsUpTo(2) + setN(3, 'N') + freeBytes();
    // Number 3 is deleted, 4 is free and 9 lies past the end of the four records.
    for (const char* typed : {"3", "4", "9"}) {
        PanelRig rig;
        rig.useFile(bytes);
        rig.panel.setMenuActivo("2");
        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << typed;
        rig.panel.setMenuActivo(typed);
        // Like Activar, Copiar answers 05 for a number with no set. The file, current set and
        // number stay untouched, and the box keeps the typed text.
        ASSERT_TRUE(rig.panel.CopiarMenu().isOk()) << typed;
        EXPECT_EQ(rig.messages, std::vector<Message>{kNoSuchSet}) << typed;
        EXPECT_EQ(rig.fileBytes(), bytes) << typed;
        EXPECT_EQ(rig.current.set.record().bytes(), setN(2)) << typed;
        EXPECT_EQ(rig.current.number, 2) << typed;
        EXPECT_EQ(rig.panel.menuActivo(), typed) << typed;
    }
}

// ---- Borrar and "+" ----

TEST_F(MenuSetPanelTest, BorrarMarksTheSetDeletedAndSendsTheNextOne) {
    useFile(setsUpTo(5));
    panel.setMenuActivo("3");
    // Borrar turns the state byte to 'N' but keeps the record's name and values. The next set in
    // use is then activated and sent.
    ASSERT_TRUE(panel.BorrarMenu().isOk());
    EXPECT_EQ(fileBytes(), kFactory + setN(2) + setN(3, 'N') + setN(4) + setN(5));
    EXPECT_EQ(sender.log, commandsOfSetN(4));
    EXPECT_EQ(panel.menuActivo(), "4");
    EXPECT_EQ(panel.menuNombre(), "Set 4");
    EXPECT_EQ(current.number, 4);

    // "+" from 2 now skips the deleted set 3.
    sender.log.clear();
    panel.setMenuActivo("2");
    // "+" steps from the box number, not from the current number 4.
    ASSERT_TRUE(panel.SiguienteMenu().isOk());
    EXPECT_EQ(sender.log, commandsOfSetN(4));
    EXPECT_EQ(panel.menuActivo(), "4");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MenuSetPanelTest, BorrarOnTheFactorySetIsRefusedWithMessage06) {
    useFile(setsUpTo(3));
    panel.setMenuActivo("1");
    // Set 1 cannot be deleted: message 06, with nothing written or sent.
    ASSERT_TRUE(panel.BorrarMenu().isOk());
    EXPECT_EQ(messages, std::vector<Message>{kFactorySet});
    EXPECT_EQ(fileBytes(), setsUpTo(3));
    EXPECT_TRUE(sender.log.empty());
    EXPECT_EQ(panel.menuActivo(), "1");
}

TEST_F(MenuSetPanelTest, BorrarOfTheHighestSetSendsSetOne) {
    useFile(setsUpTo(5));
    panel.setMenuActivo("5");
    // No set in use follows 5, so the walk wraps to set 1 and the factory commands go out.
    ASSERT_TRUE(panel.BorrarMenu().isOk());
    EXPECT_EQ(fileBytes(), setsUpTo(4) + setN(5, 'N'));
    EXPECT_EQ(sender.log, factoryCommands());
    EXPECT_EQ(panel.menuActivo(), "1");
    EXPECT_EQ(panel.menuNombre(), "Menu de Fabrica");
}

TEST_F(MenuSetPanelTest, BorrarPastTheEndDoesNotGrowTheFile) {
    useFile(setsUpTo(3));
    panel.setMenuActivo("9");
    // Number 9 lies beyond three records. The file keeps its length, and the panel falls back to
    // set 1 and sends it.
    ASSERT_TRUE(panel.BorrarMenu().isOk());
    EXPECT_EQ(fileBytes(), setsUpTo(3));
    EXPECT_EQ(sender.log, factoryCommands());
    EXPECT_EQ(panel.menuActivo(), "1");
}

TEST_F(MenuSetPanelTest, NextWalksToTheNextSetInUse) {
    // 1 factory, 2 in use, 3 deleted, 4 in use, 5 free, 6 in use.
    const std::string bytes = kFactory + setN(2) + setN(3, 'N') + setN(4) + freeBytes() + setN(6);
    struct Case {
        const char* typed;
        int shown;
    };
    // Box text that is no valid set number, or one past the end such as "100", leads to set 1.
    const Case cases[] = {
        {"1", 2}, {"2", 4},  // skips the deleted set
        {"4", 1},            // a free number ends the walk at set 1
        {"5", 6}, {"6", 1},  // the highest set wraps to set 1
        {"", 1},  {"0", 1}, {"-7", 1}, {"32767", 1}, {"100", 1},
    };
    useFile(bytes);
    for (const Case& c : cases) {
        sender.log.clear();
        panel.setMenuActivo(c.typed);
        ASSERT_TRUE(panel.SiguienteMenu().isOk()) << c.typed;
        EXPECT_EQ(panel.menuActivo(), std::to_string(c.shown)) << c.typed;
        EXPECT_EQ(current.number, c.shown) << c.typed;
        // Set 1 is kFactory, so showing 1 means the factory commands; any other set sends its own.
        EXPECT_EQ(sender.log, c.shown == 1 ? factoryCommands() : commandsOfSetN(c.shown))
            << c.typed;
    }
    // Walking only reads the file.
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(messages.empty());
}

// ---- a file without the factory set, opened without start-up ----

TEST_F(MenuSetPanelTest, AFileWithoutSetOneNeverSendsZeroValues) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", std::string()},
        {"free records only", freeBytes() + freeBytes()},
        {"set 1 deleted", setN(1, 'N') + freeBytes()},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        // Opened directly with useFile, so start-up never gets a chance to restore the factory
        // set.
        rig.useFile(c.bytes);

        rig.panel.setMenuActivo("1");
        ASSERT_TRUE(rig.panel.ActivarMenu().isOk()) << c.what;
        EXPECT_EQ(rig.messages, std::vector<Message>{kNoSuchSet}) << c.what;

        rig.panel.setMenuActivo("1");
        // With set 1 not in use, a walk from 1 finds nothing to land on. The fallback to set 1
        // fails with Corrupt, naming "Menus.DAT".
        const store::Status next = rig.panel.SiguienteMenu();
        ASSERT_FALSE(next.isOk()) << c.what;
        EXPECT_EQ(next.error().code, store::ErrorCode::Corrupt) << c.what;
        EXPECT_EQ(next.error().file, "Menus.DAT") << c.what;

        rig.panel.setMenuActivo("2");
        // Borrar of number 2 reports failure as well.
        EXPECT_FALSE(rig.panel.BorrarMenu().isOk()) << c.what;

        // Asking to send set 1 directly reports NotInUse, and across all these steps not one
        // command goes out.
        EXPECT_EQ(rig.panel.EnviarMenu(1), menus::MenuSetPanel::Sent::NotInUse) << c.what;
        EXPECT_TRUE(rig.sender.log.empty()) << c.what;
    }
}

// ---- initialisation and the buttons ----

TEST_F(MenuSetPanelTest, InicializarMenusLeavesTheFactorySetAloneAndTheBoxesAsTheyWere) {
    useFile(setsUpTo(5));
    panel.setMenuActivo("3");
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    sender.log.clear();
    // InicializarMenus cuts the file back to the factory set alone.
    ASSERT_TRUE(panel.InicializarMenus().isOk());
    EXPECT_EQ(fileBytes(), kFactory);
    EXPECT_EQ(panel.menuActivo(), "3");
    EXPECT_EQ(panel.menuNombre(), "Set 3");
    EXPECT_EQ(current.number, 3);
    // The current set in memory becomes the factory set, while the number and the boxes keep
    // showing set 3.
    EXPECT_EQ(current.set.record().bytes(), kFactory);
    // Nothing is sent, so the line still carries set 3.
    EXPECT_TRUE(sender.log.empty());

    // The panel goes on with the new file.
    panel.setMenuActivo("3");
    // Set 3 no longer exists in the reset file, so activating it answers 05.
    ASSERT_TRUE(panel.ActivarMenu().isOk());
    EXPECT_EQ(messages, std::vector<Message>{kNoSuchSet});
}

TEST_F(MenuSetPanelTest, ButtonsFourToEightRunTheOperations) {
    struct Case {
        int index;
        bool ok;
        std::size_t sent;
        const char* shown;
    };
    // Copiar lands on 6, the first number after five sets in use. Borrar of 2 and "+" from 2 both
    // end on 3 and send it. Indexes 3 and 9 return an error, send nothing and leave the box as it
    // was.
    const Case cases[] = {
        {4, true, 64, "2"},  // Activar
        {5, true, 0, "2"},   // Guardar
        {6, true, 0, "6"},   // Copiar
        {7, true, 64, "3"},  // Borrar
        {8, true, 64, "3"},  // "+"
        {3, false, 0, "2"}, {9, false, 0, "2"},
    };
    for (const Case& c : cases) {
        // A fresh rig per index, so each button starts from the same five sets.
        PanelRig rig;
        rig.useFile(setsUpTo(5));
        rig.panel.setMenuActivo("2");
        rig.panel.setMenuNombre("Set 2");
        EXPECT_EQ(rig.panel.CommandClick(c.index).isOk(), c.ok) << c.index;
        EXPECT_EQ(rig.sender.log.size(), c.sent) << c.index;
        EXPECT_EQ(rig.panel.menuActivo(), c.shown) << c.index;
    }
}

}  // namespace
