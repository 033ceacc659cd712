// The 159-byte menu-set record: its field list, the bytes of the factory set, and the decoding
// of name, state and 16-bit values from bytes written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/factory_menu_set.h"
#include "menus/menu_bytes.h"
#include "menus/menu_set.h"
#include "menus/menu_set_layout.h"

namespace {

using menus::MenuSet;
using menus_test::freeBytes;
using menus_test::kFactoryValues;
using menus_test::setBytes;

// The record is a 30-byte name, one state byte at offset 30, and 64 two-byte values from offset
// 31. Value n sits at 31 + 2 * (n - 1), so value44 is at 117 and value64 at 157, ending at byte
// 159.
TEST(MenuSetLayout, FieldsLieWhereTheRecordPutsThem) {
    struct Case {
        const char* name;
        int offset;
        int width;
    };
    const Case cases[] = {
        {"name", 0, 30},     {"state", 30, 1},    {"value01", 31, 2},  {"value02", 33, 2},
        {"value44", 117, 2}, {"value45", 119, 2}, {"value63", 155, 2}, {"value64", 157, 2},
    };
    for (const Case& c : cases) {
        // indexOf gives a position into kMenuSetFields, so the layout and the field table share
        // one order; a negative index means the name was not found.
        const int i = menus::kMenuSetLayout.indexOf(c.name);
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(menus::kMenuSetFields[i].offset, c.offset) << c.name;
        EXPECT_EQ(menus::kMenuSetFields[i].width, c.width) << c.name;
    }
    EXPECT_EQ(menus::kMenuSetLayout.length, 159);
    // 66 fields: the name, the state and 64 values.
    EXPECT_EQ(menus::kMenuSetLayout.fields.size(), 66u);
}

TEST(FactoryMenuSet, BytesAreTheNameStateAndFactoryValues) {
    struct Case {
        const char* language;
        const char* name;
    };
    // Only "00" gives the Spanish name; "01" and "02" both give the English one.
    const Case cases[] = {
        {"00", "Menu de Fabrica"}, {"01", "Factory Menu"}, {"02", "Factory Menu"}};
    for (const Case& c : cases) {
        const std::string expected = setBytes(c.name, 'S', kFactoryValues);
        ASSERT_EQ(expected.size(), 159u);
        EXPECT_EQ(menus::factoryMenuSet(c.language).record().bytes(), expected) << c.language;
    }
}

TEST(FactoryMenuSet, SpanishBytesSpelledOut) {
    // The first bytes of set 1 under language "00", one by one.
    const std::string bytes = menus::factoryMenuSet("00").record().bytes();
    // The name is padded with spaces to 30 bytes, followed by the state 'S'.
    EXPECT_EQ(bytes.substr(0, 31), std::string("Menu de Fabrica               S"));
    // Values are stored two bytes each, low byte first.
    EXPECT_EQ(bytes.substr(31, 8), std::string("\x00\x00\x07\x00\x0C\x00\x0E\x00", 8));
    // The last four bytes are values 63 and 64.
    EXPECT_EQ(bytes.substr(155, 4), std::string("\x01\x00\x00\x00", 4));
}

TEST(MenuSet, ANewSetIsAFreeRecord) {
    MenuSet set;
    // A default set equals the free record and counts as neither in use nor deleted, so free and
    // deleted are distinct.
    EXPECT_EQ(set.record().bytes(), freeBytes());
    EXPECT_FALSE(set.inUse());
    EXPECT_FALSE(set.isDeleted());
}

TEST(MenuSet, DecodesNameStateAndValuesFromBytes) {
    struct Case {
        const char* what;
        std::string name;
        char state;
        std::vector<int> values;
        bool inUse;
        bool deleted;
    };
    std::vector<int> extremes(64, 0);
    extremes[0] = -1;
    extremes[1] = 258;
    extremes[2] = 32767;
    extremes[63] = -32768;
    // 'S' means in use and 'N' means deleted; a blank or zero state byte is neither.
    const Case cases[] = {
        {"in use", "Contest CW", 'S', menus_test::countingValues(0), true, false},
        {"deleted", "Old", 'N', menus_test::countingValues(100), false, true},
        {"free", "", ' ', std::vector<int>(64, 0), false, false},
        {"never written", "", '\0', std::vector<int>(64, 0), false, false},
        {"16-bit extremes", "x", 'S', extremes, true, false},
    };
    for (const Case& c : cases) {
        const MenuSet set = MenuSet::fromBytes(setBytes(c.name, c.state, c.values));
        // name() drops the trailing padding that nameField() keeps to 30 characters.
        EXPECT_EQ(set.name(), c.name) << c.what;
        EXPECT_EQ(set.nameField(), std::string(c.name) + std::string(30 - c.name.size(), ' '))
            << c.what;
        EXPECT_EQ(set.state(), c.state) << c.what;
        EXPECT_EQ(set.inUse(), c.inUse) << c.what;
        EXPECT_EQ(set.isDeleted(), c.deleted) << c.what;
        for (int slot = 1; slot <= 64; ++slot)
            EXPECT_EQ(set.value(slot), c.values[slot - 1]) << c.what << " slot " << slot;
    }
}

TEST(MenuSet, EncodesWhatIsSet) {
    MenuSet set;
    // setName keeps only the first 30 characters.
    set.setName("A name longer than thirty characters");
    set.setState('S');
    set.setValue(1, 12);
    set.setValue(2, -2);
    set.setValue(64, 70000);  // keeps the low 16 bits: 70000 - 65536 = 4464 = 0x1170
    std::vector<int> values(64, 0);
    values[0] = 12;
    values[1] = -2;
    values[63] = 4464;
    EXPECT_EQ(set.record().bytes(), setBytes("A name longer than thirty char", 'S', values));
    // -2 is stored in two's complement, low byte first.
    EXPECT_EQ(set.record().bytes().substr(31, 4), std::string("\x0C\x00\xFE\xFF", 4));
    EXPECT_EQ(set.record().bytes().substr(157, 2), std::string("\x70\x11", 2));
    EXPECT_EQ(set.value(64), 4464);
}

}  // namespace
