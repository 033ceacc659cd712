// The ".IND" text format and the table search, against text written out by hand.
#include "store/access_table.h"

#include <gtest/gtest.h>

namespace {

using store::AccessTable;

// These are the three-byte keys of a fresh PAISES table: the low one is in entry 1 and the high
// one is in each entry after it.
const std::string kLow3(3, '\x02');
const std::string kHigh3(3, '\xFE');

TEST(AccessTableTest, FreshTableText) {
    AccessTable table(store::kPaises, 7);
    // Each of the 100 entries is a key line followed by a record-number line with a leading blank.
    // Entry 1 points to record 1, and entries 2 to 100 point to the constructor's second argument,
    // 7.
    std::string expected = kLow3 + "\r\n 1\r\n";
    for (int i = 2; i <= 100; ++i) expected += kHigh3 + "\r\n 7\r\n";
    EXPECT_EQ(table.serialize(), expected);
}

TEST(AccessTableTest, KeysKeepTrailingBlanksAndCommas) {
    AccessTable table(store::kCiudades, 2);
    std::string city = std::string("EA ") + "   " + "   " + "Alcala, La";
    table.setEntry(2, city, 77);
    std::string text = table.serialize();
    auto parsed = AccessTable::parse(store::kCiudades, text, "CIUDADES.IND");
    ASSERT_TRUE(parsed) << parsed.error().text();
    // setEntry pads the key with blanks to 44 bytes, and parsing keeps those blanks and the comma
    // in the name.
    EXPECT_EQ(parsed->entry(2).key, city + std::string(44 - city.size(), ' '));
    EXPECT_EQ(parsed->entry(2).record, 77);
    EXPECT_EQ(parsed->serialize(), text);
}

TEST(AccessTableTest, SearchFindsLastEntryNotGreater) {
    AccessTable table(store::kPaises, 50);
    const char* keys[] = {"", "", "BBB", "DDD", "FFF"};
    for (int i = 2; i <= 4; ++i) table.setEntry(i, keys[i], i * 10);
    struct Case {
        const char* key;
        int entry;
    } cases[] = {{"AAA", 1}, {"BBB", 2}, {"CCC", 2}, {"DDD", 3},
                 {"EEE", 3}, {"FFF", 4}, {"ZZZ", 4}, {"B  ", 1}};
    // Search gives the last entry whose key is not greater. CCC falls between BBB (2) and DDD (3),
    // so it gets 2. "B  " sorts below BBB, so only entry 1 fits it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(table.search(c.key), c.entry);
    }
}

TEST(AccessTableTest, RemoveEntryShiftsAndEndsWithEndEntry) {
    AccessTable table(store::kPaises, 9);
    table.setEntry(2, "BBB", 3);
    table.setEntry(3, "CCC", 4);
    // Later entries shift down one place, and the freed entry 100 becomes an end entry with the
    // high key and record 9.
    table.removeEntry(2, 9);
    EXPECT_EQ(table.entry(2).key, "CCC");
    EXPECT_EQ(table.entry(2).record, 4);
    EXPECT_EQ(table.entry(3).key, kHigh3);
    EXPECT_EQ(table.entry(100).key, kHigh3);
    EXPECT_EQ(table.entry(100).record, 9);
}

TEST(AccessTableTest, RegionTableKeepsItsEmptyTail) {
    AccessTable table(store::kRegiones, 2);
    std::string text = table.serialize();
    // 100 filled entries, then 900 entries written as two empty lines each.
    std::size_t lines = 0;
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    EXPECT_EQ(lines, 2000u);
    // The last two empty entries make the text end in four bare line ends.
    EXPECT_TRUE(text.ends_with("\r\n\r\n\r\n\r\n"));
    auto parsed = AccessTable::parse(store::kRegiones, text, "REGIONES.IND");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->entry(101).empty());
    EXPECT_EQ(parsed->serialize(), text);
}

TEST(AccessTableTest, BadTextIsRefusedWithTheLine) {
    AccessTable table(store::kPaises, 2);
    std::string good = table.serialize();
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {good.substr(0, good.size() - 8),
         "PAISES.IND: the access table has 199 lines; it needs 200"},
        {"\x02\x02\x02\r\n one\r\n" + good.substr(good.find("\r\n", 6) + 2),
         "PAISES.IND: line 2 does not hold a record number"},
        {"", "PAISES.IND: the access table has 0 lines; it needs 200"},
    };
    // Cutting 8 bytes drops the last line and the line end before it, which leaves 199 lines. The
    // second text turns entry 1's number line into " one".
    for (const Case& c : cases) {
        auto parsed = AccessTable::parse(store::kPaises, c.text, "PAISES.IND");
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().text(), c.message);
        EXPECT_EQ(parsed.error().code, store::ErrorCode::Corrupt);
    }
}

TEST(AccessTableTest, NumbersMayHaveBlanksAround) {
    AccessTable table(store::kPaises, 2);
    std::string text = table.serialize();
    // Only entry 1's number line gets blanks on both sides.
    text.replace(text.find(" 1\r\n"), 4, "   1  \r\n");
    auto parsed = AccessTable::parse(store::kPaises, text, "PAISES.IND");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entry(1).record, 1);
}

}  // namespace
