// Activation of a set: the 64 "EX" commands of the activation form, in slot order, exactly.
#include "menus/menu_activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/factory_menu_set.h"
#include "menus/menu_bytes.h"
#include "support/recording_sender.h"

namespace {

using testing_support::RecordingSender;

// The factory set as it goes out on the line, written out command by command.
const std::vector<std::string> kFactoryCommands = {
    "EX001000;", "EX002007;", "EX003012;", "EX004014;", "EX005005;", "EX006001;", "EX007001;",
    "EX008000;", "EX009001;", "EX010000;", "EX011000;", "EX012001;", "EX013001;", "EX014004;",
    "EX015003;", "EX016002;", "EX017002;", "EX018001;", "EX019000;", "EX020002;", "EX021004;",
    "EX022001;", "EX023001;", "EX024008;", "EX025001;", "EX026003;", "EX027000;", "EX028004;",
    "EX029002;", "EX030003;", "EX031000;", "EX032001;", "EX033000;", "EX034000;", "EX035001;",
    "EX036001;", "EX037001;", "EX038004;", "EX039000;", "EX040004;", "EX041001;", "EX042000;",
    "EX043002;", "EX044001;", "EX049000;", "EX050001;", "EX051001;", "EX052002;", "EX053000;",
    "EX054000;", "EX055000;", "EX056004;", "EX057007;", "EX058001;", "EX059000;", "EX060001;",
    "EX061000;", "EX062000;", "EX063000;", "EX064001;", "EX065000;", "EX066000;", "EX067001;",
    "EX068000;",
};

// The factory set for language "00" must produce exactly the 64 commands of kFactoryCommands.
// Comparing whole vectors checks their count, their order and each text at once. Item numbers jump
// from 044 straight to 049 because items 045 to 048 have no slot.
TEST(SendMenuSet, FactorySetGoesOutAsSixtyFourCommandsInSlotOrder) {
    RecordingSender sender;
    menus::sendMenuSet(menus::factoryMenuSet("00"), sender);
    EXPECT_EQ(sender.log, kFactoryCommands);
}

// This test builds the factory set for language "01". The commands it checks are the same texts
// kFactoryCommands holds for "00", so changing the language does not change those values.
TEST(SendMenuSet, FirstAndLastCommandsOfTheFactorySet) {
    RecordingSender sender;
    menus::sendMenuSet(menus::factoryMenuSet("01"), sender);
    // ASSERT rather than EXPECT, so the indexed reads below never go past the end of a short log.
    ASSERT_EQ(sender.log.size(), 64u);
    struct Case {
        std::size_t index;
        const char* command;
    };
    // Indexes 43 and 44 sit on either side of the gap. Slot 44 carries item 044, and slot 45
    // carries item 049. Index 52 is slot 53, which is item 057 with its factory value 7.
    const Case cases[] = {{0, "EX001000;"},  {1, "EX002007;"},  {2, "EX003012;"},
                          {43, "EX044001;"}, {44, "EX049000;"}, {52, "EX057007;"},
                          {62, "EX067001;"}, {63, "EX068000;"}};
    for (const Case& c : cases) EXPECT_EQ(sender.log[c.index], c.command) << c.index;
}

// countingValues(0) puts s - 1 in slot s, so every command carries a different value. A command
// sent for the wrong slot would show up in the value digits.
TEST(SendMenuSet, NoCommandCarriesItems45To48AndEachHasNineCharacters) {
    RecordingSender sender;
    menus::MenuSet set = menus::MenuSet::fromBytes(
        menus_test::setBytes("Counting", 'S', menus_test::countingValues(0)));
    menus::sendMenuSet(set, sender);
    ASSERT_EQ(sender.log.size(), 64u);
    for (const std::string& command : sender.log) {
        // Nine characters are "EX", three item digits, three value digits and ";".
        EXPECT_EQ(command.size(), 9u) << command;
        // Characters 2 to 4 hold the item number, for example "049" in "EX049044;".
        const std::string item = command.substr(2, 3);
        EXPECT_TRUE(item != "045" && item != "046" && item != "047" && item != "048") << command;
    }
    // Values follow their slots: slot 45 (item 049) holds 44, slot 64 (item 068) holds 63.
    EXPECT_EQ(sender.log[44], "EX049044;");
    EXPECT_EQ(sender.log[63], "EX068063;");
}

// Values are clamped into three digits rather than cut. 1000 goes out as 999 and -1 as 000, while
// 0, 12 and 999 pass unchanged.
TEST(SendMenuSet, ValuesBeyondThreeDigitsAreClampedIntoThem) {
    struct Case {
        int value;
        const char* command;
    };
    const Case cases[] = {{0, "EX001000;"},
                          {12, "EX001012;"},
                          {999, "EX001999;"},
                          {1000, "EX001999;"},
                          {-1, "EX001000;"}};
    for (const Case& c : cases) {
        // Each case starts from a fresh factory set, so one case's value cannot carry into the
        // next.
        menus::MenuSet set = menus::factoryMenuSet("00");
        // Slot 1 carries item 001, so the changed value appears in the first command, log[0].
        set.setValue(1, c.value);
        RecordingSender sender;
        menus::sendMenuSet(set, sender);
        ASSERT_EQ(sender.log.size(), 64u);
        EXPECT_EQ(sender.log[0], c.command) << c.value;
    }
}

}  // namespace
