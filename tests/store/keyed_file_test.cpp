// The keyed-record engine: initialisation bytes, search, insert, delete, update, steps,
// range walks, table rebuilds and refusals.
#include "store/keyed_file.h"

#include <gtest/gtest.h>

#include "store/record_file.h"
#include "store_fixture.h"

namespace {

using store::KeyedFile;
using testing_support::keyed;
using testing_support::openOrDie;
using testing_support::readFile;
using testing_support::TempDir;

// Builds the two-byte little-endian form of v, low byte first. For example, le16(3) is the bytes
// 0x03 0x00, the form the memory file's 16-bit link fields take on disk.
std::string le16(int v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
// The same as le16 but four bytes, low byte first; the calls and contacts layouts use this width
// for their links, and the contacts layout also uses it for its count.
std::string le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// Records are numbered from 1, so record n starts at (n - 1) * length. For example, length 52 and
// n = 3 give the bytes 104..155. The whole file is read again on every call.
std::string recordBytes(const std::filesystem::path& file, int length, int n) {
    return readFile(file).substr(static_cast<std::size_t>((n - 1) * length),
                                 static_cast<std::size_t>(length));
}

// A fresh memory file holds two 52-byte records (18 key bytes, a 30-byte comment, then the
// previous and next links). The chain is a ring: the header's links both name the end record 2,
// and the end record's links both name the header 1.
TEST(InitialiseTest, MemoryFileBytes) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    std::string dat = readFile(dir / "MEMORIAS.DAT");
    // The header's comment field carries the record count as text. Initialisation writes " 2"
    // here; after the first insert it reads "00003".
    std::string comment = " 2" + std::string(28, ' ');
    std::string header = std::string(18, '\x02') + comment + le16(2) + le16(2);
    std::string end = std::string(18, '\xFE') + comment + le16(1) + le16(1);
    EXPECT_EQ(dat, header + end);

    // The index holds 100 entries, each a key line and a record-number line ended by CR LF. Entry
    // 1 maps the header key to record 1, and the other 99 map the end key to record 2.
    std::string ind = readFile(dir / "MEMORIAS.IND");
    std::string expected = std::string(18, '\x02') + "\r\n 1\r\n";
    for (int i = 2; i <= 100; ++i) expected += std::string(18, '\xFE') + "\r\n 2\r\n";
    EXPECT_EQ(ind, expected);
}

// Record sizes follow from the expected parts: a calls record is 6+2+28+426+4+4 = 470 bytes, so
// two records make 940. A contacts record is 18+4+8+4+12+2+272+4+4 = 328 bytes, so two make 656.
TEST(InitialiseTest, CallSignAndContactHeaders) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kIndicativos, dir.path()));
    ASSERT_TRUE(KeyedFile::initialise(store::kContactos, dir.path()));

    std::string calls = readFile(dir / "INDICATIVOS.DAT");
    ASSERT_EQ(calls.size(), 940u);
    // Here the count is text (" 2") right after the 6-byte key, while the two links are 32-bit.
    std::string callHeader = std::string(6, '\x02') + " 2" + std::string(28, ' ') +
                             std::string(426, ' ') + le32(2) + le32(2);
    EXPECT_EQ(calls.substr(0, 470), callHeader);
    std::string callEnd = std::string(6, '\xFE') + std::string(456, ' ') + le32(1) + le32(1);
    EXPECT_EQ(calls.substr(470), callEnd);

    std::string contacts = readFile(dir / "CONTACTOS.DAT");
    ASSERT_EQ(contacts.size(), 656u);
    // The contacts header keeps its count as a 32-bit number right after the 18-byte key, not as
    // text.
    std::string contactHeader = std::string(18, '\x02') + le32(2) + std::string(8, '\0') +
                                std::string(4, '\0') + std::string(12, ' ') + std::string(2, '\0') +
                                std::string(272, ' ') + le32(2) + le32(2);
    EXPECT_EQ(contacts.substr(0, 328), contactHeader);
    // 1000 entries of 24 bytes each: an 18-byte key, CR LF, a two-character record number and CR
    // LF.
    EXPECT_EQ(readFile(dir / "CONTACTOS.IND").size(), 1000u * (18 + 2 + 2 + 2));
}

TEST(InitialiseTest, ReplacesAnOldFileKeepingItsName) {
    TempDir dir;
    // Five 52-byte records of filler under a lower-case name, so initialise has to find and
    // overwrite an existing file whose name differs only in case.
    testing_support::writeFile(dir / "memorias.dat", std::string(52 * 5, 'x'));
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    // 104 bytes is header plus end record (2 × 52); the old content is gone.
    EXPECT_EQ(readFile(dir / "memorias.dat").size(), 104u);  // the existing name is kept
    // This passes when no upper-case file exists, or when both names reach the same file on a file
    // system that ignores letter case.
    EXPECT_FALSE(std::filesystem::exists(dir / "MEMORIAS.DAT") &&
                 !std::filesystem::equivalent(dir / "MEMORIAS.DAT", dir / "memorias.dat"));
    // An empty reference file: the count in its own form (a 16-bit number for the countries).
    ASSERT_TRUE(KeyedFile::initialise(store::kPaises, dir.path()));
    EXPECT_EQ(readFile(dir / "PAISES.DAT").substr(727, 2), le16(2));
}

// Each test gets a freshly initialised memory file in its own temporary directory, opened before
// the test body runs.
class MemoryFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
        file = openOrDie(store::kMemorias, dir.path());
    }
    // Sets the three key parts through keyed() and then the comment field, which is not part of
    // the key.
    store::Record memory(const std::string& bank, const std::string& mode, const std::string& hz,
                         const std::string& comment = "") {
        store::Record r = keyed(store::kMemorias, {bank, mode, hz});
        r.setText(store::memorias::Comentario, comment);
        return r;
    }
    std::string datFile() const { return (dir / "MEMORIAS.DAT").string(); }

    TempDir dir;
    std::unique_ptr<KeyedFile> file;
};

// In these tests search gives 1 for an exact match and 2 when it stops at the first greater record
// or at the end record. On an empty file it stops at the end record 2.
TEST_F(MemoryFileTest, EmptyFileSearchStopsAtEndRecord) {
    auto st = file->search("005USB  0003700000");
    ASSERT_TRUE(st);
    EXPECT_EQ(*st, 2);
    EXPECT_EQ(file->position(), 2);
    EXPECT_TRUE(file->isEnd(file->buffer()));
    // Step forward shows nothing twice in a row; step back shows nothing.
    EXPECT_FALSE(*file->stepForward());
    EXPECT_FALSE(*file->stepForward());
    EXPECT_FALSE(*file->stepBack());
}

// The new record is appended after the end record, so it becomes record 3. The header's next link
// and the end record's previous link are rewritten to 3, and the header's count text becomes
// "00003".
TEST_F(MemoryFileTest, FirstInsertBytes) {
    auto n = file->insert(memory("005", "USB", "0003700000", "Red"));
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 3);
    std::string comment5 = "00003" + std::string(25, ' ');
    EXPECT_EQ(recordBytes(datFile(), 52, 1),
              std::string(18, '\x02') + comment5 + le16(2) + le16(3));
    EXPECT_EQ(recordBytes(datFile(), 52, 2),
              std::string(18, '\xFE') + " 2" + std::string(28, ' ') + le16(3) + le16(1));
    // The key is the bank, the mode padded to five characters and the frequency. The comment "Red"
    // is padded to 30. The links point back to the header (1) and forward to the end record (2).
    EXPECT_EQ(recordBytes(datFile(), 52, 3),
              "005USB  0003700000Red" + std::string(27, ' ') + le16(1) + le16(2));
    EXPECT_EQ(file->position(), 3);
    EXPECT_EQ(file->recordCount(), 3);
}

// Bytes compare as unsigned, so "00000" sorts before letters, and "FSK" padded with blanks sorts
// before "FSK-R" because a blank is below '-'.
TEST_F(MemoryFileTest, KeyOrderAndDuplicates) {
    ASSERT_TRUE(file->insert(memory("006", "00000", "0000000000")));
    ASSERT_TRUE(file->insert(memory("005", "USB", "0003700000")));
    ASSERT_TRUE(file->insert(memory("005", "AM", "0007050000")));
    ASSERT_TRUE(file->insert(memory("005", "00000", "0000000000")));
    ASSERT_TRUE(file->insert(memory("005", "FSK", "0007050000")));
    ASSERT_TRUE(file->insert(memory("005", "FSK-R", "0007050000")));
    // A key already stored gives 0 and adds nothing; the differing comment does not matter. The
    // count of 8 is header, end and six records.
    auto again = file->insert(memory("005", "AM", "0007050000", "other"));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, 0);
    EXPECT_EQ(file->recordCount(), 8);

    std::vector<std::string> order;
    ASSERT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t) {
        order.push_back(file->keyOf(r));
        return true;
    }));
    // Adjacent string literals join, so "00500000" "0000000000" is one 18-byte key.
    std::vector<std::string> expected = {
        "00500000"
        "0000000000",
        "005AM   0007050000",
        "005FSK  0007050000",
        "005FSK-R0007050000",
        "005USB  0003700000",
        "00600000"
        "0000000000"};
    EXPECT_EQ(order, expected);
}

// The records are numbered in insert order: 500 is record 3, 100 is record 4 and 900 is record 5.
// The smallest links back to the header and the greatest links forward to the end record.
TEST_F(MemoryFileTest, InsertAtBothEndsLinksHeaderAndEnd) {
    ASSERT_TRUE(file->insert(memory("500", "USB", "0014200000")));
    ASSERT_TRUE(file->insert(memory("100", "USB", "0014200000")));  // smallest
    ASSERT_TRUE(file->insert(memory("900", "USB", "0014200000")));  // greatest
    store::Record r(*store::kMemorias.layout);
    ASSERT_TRUE(file->read(4));
    EXPECT_EQ(file->buffer().integer(store::memorias::Prev), 1);
    EXPECT_EQ(file->buffer().integer(store::memorias::Next), 3);
    ASSERT_TRUE(file->read(5));
    EXPECT_EQ(file->buffer().integer(store::memorias::Prev), 3);
    EXPECT_EQ(file->buffer().integer(store::memorias::Next), 2);
}

// Banks 001, 002 and 003 become records 3, 4 and 5, and the ring runs header, 3, 4, 5, end.
TEST_F(MemoryFileTest, StepsWrapRound) {
    for (const char* bank : {"001", "002", "003"})
        ASSERT_TRUE(file->insert(memory(bank, "00000", "0000000000")));
    // A key shorter than the full 18 bytes never matches exactly, so the result is 2, with the
    // first record at or above it in the buffer.
    ASSERT_EQ(*file->search("001"), 2);  // shorter key: stops at bank 001
    ASSERT_EQ(*file->search("00100000"), 2);
    ASSERT_EQ(*file->search(file->composeKey({"001", "00000", "0000000000"})), 1);
    std::vector<std::string> seen;
    // Starting from bank 001, the steps show 002 and 003, then reach the end record and show
    // nothing ("-"), then pass the header and show 001 again.
    for (int i = 0; i < 4; ++i) {
        auto shown = file->stepForward();
        ASSERT_TRUE(shown);
        seen.push_back(*shown ? file->buffer().textTrimmed(0) : "-");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"002", "003", "-", "001"}));
    // Back from the first record wraps straight round to the last one.
    auto back = file->stepBack();
    ASSERT_TRUE(back && *back);
    EXPECT_EQ(file->buffer().textTrimmed(0), "003");
    // From the end record a step back shows the last record too.
    ASSERT_EQ(*file->search("999"), 2);
    ASSERT_TRUE(*file->stepBack());
    EXPECT_EQ(file->buffer().textTrimmed(0), "003");
    // A step from a named record ignores where the shared buffer was moved meanwhile.
    auto from = file->stepForward(3);  // record 3 is bank 001
    ASSERT_TRUE(from && *from);
    EXPECT_EQ(file->buffer().textTrimmed(0), "002");
}

// Uses makeEmptyKeyedFile rather than initialise, so each test starts from an empty prefix file in
// its own directory.
class PrefixFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::makeEmptyKeyedFile(store::kPrefijos, dir.path());
        file = openOrDie(store::kPrefijos, dir.path());
    }
    // Gives the new record number, or 0 on failure; a failed insert also fails the test and prints
    // the error text.
    std::int32_t add(const std::string& prefix, const std::string& country = "") {
        store::Record r = keyed(store::kPrefijos, {prefix, country});
        auto n = file->insert(r);
        EXPECT_TRUE(n) << n.error().text();
        return n ? *n : 0;
    }
    TempDir dir;
    std::unique_ptr<KeyedFile> file;
};

// Short key parts are padded with blanks, and a blank is below digits and letters, so "EA" sorts
// before "EA1" and "EAB". Trailing blanks in a search key do not stop an exact match.
TEST_F(PrefixFileTest, ShortComponentsSortFirstAndMatchWithOrWithoutBlanks) {
    add("EA1");
    add("EA");
    add("EAB");
    std::vector<std::string> order;
    EXPECT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t) {
        order.push_back(r.textTrimmed(0));
        return true;
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"EA", "EA1", "EAB"}));
    EXPECT_EQ(*file->search("EA"), 1);
    EXPECT_EQ(*file->search("EA    "), 1);
    EXPECT_EQ(*file->search("E"), 2);
    EXPECT_EQ(file->buffer().textTrimmed(0), "EA");
}

// EA, F and G become records 3, 4 and 5. After the rebuild, entry 1 is the header, entry 2 is EA
// and entry 3 is F.
TEST_F(PrefixFileTest, DeleteBytesTableAndFollowingRecord) {
    std::int32_t ea = add("EA", "ESP");
    std::int32_t f = add("F", "FRA");
    add("G", "ENG");
    ASSERT_TRUE(file->rebuildTable());
    ASSERT_EQ(file->table().entry(3).key, "F     ");

    ASSERT_TRUE(file->remove(f, "F"));
    std::string bytes = recordBytes(dir / "PREFIJOS.DAT", 49, f);
    // A prefix record is 49 bytes: a 6-byte key, a 3-byte country code, 36 more bytes and two
    // 16-bit links. Deleting blanks the key and zeroes both links but keeps the other fields.
    EXPECT_EQ(bytes, std::string(6, ' ') + "FRA" + std::string(36, ' ') + le16(0) + le16(0));
    // The entry of the deleted key is gone, the later ones moved up, an end entry last.
    EXPECT_EQ(file->table().entry(3).key, "G     ");
    EXPECT_EQ(file->table().entry(1000).key, std::string(6, '\xFE'));
    EXPECT_EQ(readFile(dir / "PREFIJOS.IND"), file->table().serialize());
    // The record that followed is now current; the count is unchanged.
    EXPECT_EQ(file->buffer().textTrimmed(0), "G");
    // The deleted record stays in the file, so the count of header, end and three slots is still
    // 5.
    EXPECT_EQ(file->recordCount(), 5);
    EXPECT_EQ(*file->search("F"), 2);
    EXPECT_EQ(*file->search("EA"), 1);

    // The only-record case: deleting everything leaves header and end pointing at each other.
    ASSERT_TRUE(file->remove(ea, "EA"));
    ASSERT_TRUE(file->remove(5, "G"));
    EXPECT_TRUE(file->isEnd(file->buffer()));
    // Byte 45 of a 49-byte record is where the two links start. With no live records the header
    // points both ways at the end record, and the end record at the header.
    EXPECT_EQ(recordBytes(dir / "PREFIJOS.DAT", 49, 1).substr(45), le16(2) + le16(2));
    EXPECT_EQ(recordBytes(dir / "PREFIJOS.DAT", 49, 2).substr(45), le16(1) + le16(1));
}

TEST_F(PrefixFileTest, UpdateAndDeleteActOnlyOnTheShownRecord) {
    std::int32_t ea = add("EA", "ESP");
    add("F", "FRA");
    // The new key "ZZ" is passed on purpose; update keeps the stored key and replaces only the
    // other fields.
    store::Record changed = keyed(store::kPrefijos, {"ZZ", "XXX"});
    changed.setText(store::prefijos::Comentario, "Espana");
    ASSERT_TRUE(file->update(ea, "EA", changed));
    ASSERT_EQ(*file->search("EA"), 1);  // the stored key did not change
    EXPECT_EQ(file->buffer().textTrimmed(store::prefijos::CodigoPais), "XXX");
    EXPECT_EQ(file->buffer().textTrimmed(store::prefijos::Comentario), "Espana");

    // Each case is refused by both update and remove. The cases are the header record, the end
    // record, a key that does not match the record, record 0 and a record past the count.
    struct Case {
        std::int32_t record;
        const char* key;
    } refusals[] = {{1, "\x02\x02\x02\x02\x02\x02"},
                    {2, "\xFE\xFE\xFE\xFE\xFE\xFE"},
                    {ea, "F"},
                    {0, ""},
                    {99, "EA"}};
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(file->update(c.record, c.key, changed).error().code, store::ErrorCode::Refused);
        EXPECT_EQ(file->remove(c.record, c.key).error().code, store::ErrorCode::Refused);
    }
    ASSERT_TRUE(file->remove(ea, "EA"));
    EXPECT_EQ(file->remove(ea, "EA").error().code, store::ErrorCode::Refused);  // now deleted
}

// Keys holding byte 0x01, the end-marker byte 0xFE, byte 0xFF or a tab are refused, and nothing is
// appended, so the count stays 2.
TEST_F(PrefixFileTest, KeysWithUnstorableCharactersAreRefused) {
    for (std::string key :
         {std::string("EA\x01"), std::string("EA\xFE"), std::string("\xFF"), std::string("A\tB")}) {
        auto n = file->insert(keyed(store::kPrefijos, {key}));
        ASSERT_FALSE(n);
        EXPECT_EQ(n.error().code, store::ErrorCode::Refused);
    }
    EXPECT_EQ(file->recordCount(), 2);
    // A search for such a key ends at the end record instead of circling the chain.
    add("EA");
    // Every byte of this key is above any stored key byte, so the search passes every record and
    // stops at the end record.
    auto st = file->search(std::string(6, '\xFF'));
    ASSERT_TRUE(st);
    EXPECT_EQ(*st, 2);
    EXPECT_TRUE(file->isEnd(file->buffer()));
}

// Only keys that begin with "EA" are visited, in key order; "E", "EB" and "F" fall outside. A
// prefix that matches nothing runs the callback zero times and still succeeds.
TEST_F(PrefixFileTest, WalkRangeVisitsOnlyTheRange) {
    for (const char* p : {"EA", "EA1", "EA8", "EB", "E", "F"}) add(p);
    std::vector<std::string> seen;
    ASSERT_TRUE(file->walkRange("EA", [&](const store::Record& r, std::int32_t) {
        seen.push_back(r.textTrimmed(0));
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"EA", "EA1", "EA8"}));
    seen.clear();
    ASSERT_TRUE(file->walkRange("X", [&](const store::Record& r, std::int32_t) {
        seen.push_back(r.textTrimmed(0));
        return true;
    }));
    EXPECT_TRUE(seen.empty());
}

// AA, BB, CC and DD are records 3 to 6. The table lists the header, then these four, then end
// entries.
TEST_F(PrefixFileTest, StaleOrBrokenTableEntriesAreNotFollowed) {
    for (const char* p : {"AA", "BB", "CC", "DD"}) add(p);
    ASSERT_TRUE(file->rebuildTable());
    // A table describing another file: entries naming records outside it, or past the key.
    std::string ind = readFile(dir / "PREFIJOS.IND");
    // The first " 4" line is the entry for BB, which now names record 999, past the file's end.
    ind.replace(ind.find(" 4\r\n"), 4, " 999\r\n");  // "BB" entry names record 999
    // The DD entry now names record 3, whose key AA is below DD. Every search must still find its
    // key exactly by walking the chain.
    ind.replace(ind.find(" 6\r\n"), 4, " 3\r\n");    // "DD" entry names record 3 ("AA")
    testing_support::writeFile(dir / "PREFIJOS.IND", ind);
    file = openOrDie(store::kPrefijos, dir.path());
    for (const char* p : {"AA", "BB", "CC", "DD"}) {
        SCOPED_TRACE(p);
        auto st = file->search(p);
        ASSERT_TRUE(st) << st.error().text();
        EXPECT_EQ(*st, 1);
    }
    EXPECT_EQ(*file->search("DE"), 2);
}

// The prefix file's count is 16-bit, so 32767 records (the largest signed 16-bit value) is its
// limit.
TEST(FullFileTest, SixteenBitFileStopsAt32767Records) {
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kPrefijos, dir.path());
    // Grow the file to 32767 records: 32765 deleted records after the end record.
    {
        // Writing through RecordFile fills records 3..32767 with blank deleted records without
        // touching the chain; only the header count is changed afterwards.
        auto file = store::RecordFile::open(dir / "PREFIJOS.DAT", *store::kPrefijos.layout, "");
        store::Record deleted(*store::kPrefijos.layout);
        for (int n = 3; n <= 32767; ++n) ASSERT_TRUE((*file)->write(n, deleted));
        store::Record header(*store::kPrefijos.layout);
        ASSERT_TRUE((*file)->read(1, header));
        store::writeCountField(store::kPrefijos, header, 32767);
        ASSERT_TRUE((*file)->write(1, header));
    }
    auto file = openOrDie(store::kPrefijos, dir.path());
    auto n = file->insert(keyed(store::kPrefijos, {"EA"}));
    ASSERT_FALSE(n);
    EXPECT_EQ(n.error().text(),
              "PREFIJOS.DAT: the file is full: it holds 32767 records, the most it can");
    // The refused insert leaves the file exactly 32767 × 49 bytes long.
    EXPECT_EQ(readFile(dir / "PREFIJOS.DAT").size(), 32767u * 49);
}

// The city file keeps its count as single precision, exact up to 2^24: a count of 2^24 + 1
// would be written as 2^24 and the last record would fall outside the file when next opened.
TEST(FullFileTest, CityFileStopsWhereItsCountIsStillExact) {
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kCiudades, dir.path());
    // 2^24 is 16777216, the largest count a single-precision float holds exactly alongside every
    // smaller whole number.
    constexpr std::int32_t kMost = 1 << 24;
    // A sparse file of 2^24 - 1 records: header, end record 2, then empty records.
    std::filesystem::resize_file(dir / "CIUDADES.DAT", std::uintmax_t(kMost - 1) * 70);
    {
        auto file = store::RecordFile::open(dir / "CIUDADES.DAT", *store::kCiudades.layout, "");
        store::Record header(*store::kCiudades.layout);
        ASSERT_TRUE((*file)->read(1, header));
        store::writeCountField(store::kCiudades, header, kMost - 1);
        ASSERT_TRUE((*file)->write(1, header));
    }
    auto file = openOrDie(store::kCiudades, dir.path());
    auto first = file->insert(keyed(store::kCiudades, {"EA", "", "", "Madrid"}));
    ASSERT_TRUE(first) << first.error().text();
    // The first insert takes record 2^24, the last number whose count is still exact; the next one
    // is refused.
    EXPECT_EQ(*first, kMost);
    auto second = file->insert(keyed(store::kCiudades, {"EA", "", "", "Toledo"}));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().text(),
              "CIUDADES.DAT: the file is full: it holds 16777216 records, the most it can");
    // Reopening rereads the count from the header, proving it was stored exactly and the new
    // record is inside the file.
    file = openOrDie(store::kCiudades, dir.path());
    EXPECT_EQ(file->recordCount(), kMost);
    EXPECT_EQ(*file->search(file->composeKey({"EA", "", "", "Madrid"})), 1);
}

TEST(RebuildTest, FiftyRecordFile) {
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kPaises, dir.path());
    auto file = openOrDie(store::kPaises, dir.path());
    for (int i = 0; i < 48; ++i) {
        char code[4];
        // This is 100 + ((i * 7) % 48). Since 7 and 48 share no factor, the 48 values of i give
        // each code 100..147 once, in scrambled order.
        std::snprintf(code, sizeof code, "%03d", 100 + i * 7 % 48);
        ASSERT_TRUE(*file->insert(keyed(store::kPaises, {code})) > 0);
    }
    ASSERT_EQ(file->recordCount(), 50);
    ASSERT_TRUE(file->rebuildTable());
    // After a rebuild no record is current, so the position is 0.
    EXPECT_EQ(file->position(), 0);
    // Fifty records fit in the 100-entry table, so every record is sampled: entries 2..49 list the
    // 48 codes in key order, and entries 50..100 carry the end key with record 2.
    for (int i = 2; i <= 49; ++i) {
        char code[4];
        std::snprintf(code, sizeof code, "%03d", 100 + i - 2);
        EXPECT_EQ(file->table().entry(i).key, code);
    }
    for (int i = 50; i <= 100; ++i) {
        EXPECT_EQ(file->table().entry(i).key, std::string(3, '\xFE'));
        EXPECT_EQ(file->table().entry(i).record, 2);
    }
    std::string ind = readFile(dir / "PAISES.IND");
    EXPECT_TRUE(ind.starts_with(std::string(3, '\x02') + "\r\n 1\r\n"));
    EXPECT_TRUE(ind.ends_with(std::string(3, '\xFE') + "\r\n 2\r\n"));
}

TEST(RebuildTest, LargeFileSamplesAboutEverySecondRecord) {
    // Turns off durable writes so the inserts run faster.
    store::setDurableWrites(false);  // two thousand inserts; nothing here outlives the test
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kContactos, dir.path());
    auto file = openOrDie(store::kContactos, dir.path());
    for (int i = 0; i < 1994; ++i) {
        char call[8];
        std::snprintf(call, sizeof call, "C%05d", i);
        ASSERT_TRUE(*file->insert(keyed(store::kContactos, {call, "20260101", "1200"})) > 0);
    }
    ASSERT_EQ(file->recordCount(), 1996);
    ASSERT_TRUE(file->rebuildTable());
    // step = 1996 / 998 = 2: samples at the 3rd, 5th, 7th... record walked
    EXPECT_EQ(file->table().entry(2).key.substr(0, 6), "C00002");
    EXPECT_EQ(file->table().entry(3).key.substr(0, 6), "C00004");
    EXPECT_EQ(file->table().entry(997).key.substr(0, 6), "C01992");
    EXPECT_EQ(file->table().entry(998).key, std::string(18, '\xFE'));
    EXPECT_EQ(file->table().entry(1000).record, 2);
    // Every 97th call is searched, including unsampled ones such as C00097. These can only be
    // found by walking the chain from the nearest lower entry.
    for (int i = 0; i < 1994; i += 97) {
        char call[8];
        std::snprintf(call, sizeof call, "C%05d", i);
        EXPECT_EQ(*file->search(file->composeKey({call, "20260101", "1200"})), 1);
    }
}

TEST(RebuildTest, RegionTableKeepsLinesPastItsHundredEntries) {
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kRegiones, dir.path());
    // Lines 201..2000 of the loaded table hold entries from elsewhere; a rebuild keeps them.
    std::string ind = readFile(dir / "REGIONES.IND");
    // Keeps the header's entry, everything before the first end key.
    std::string head = ind.substr(0, ind.find(std::string(6, '\xFE')));
    std::string filled;
    // Adds 99 end entries (entries 2..100); the i == 1 pass adds nothing because the header entry
    // is already in head.
    for (int i = 1; i <= 100; ++i) filled += i == 1 ? "" : std::string(6, '\xFE') + "\r\n 2\r\n";
    std::string tail;
    for (int i = 101; i <= 1000; ++i)
        tail += text::fixedWidth("Z" + std::to_string(i), 6) + "\r\n " + std::to_string(i) + "\r\n";
    testing_support::writeFile(dir / "REGIONES.IND", head + filled + tail);
    auto file = openOrDie(store::kRegiones, dir.path());
    for (const char* code : {"EA 001", "EA 002", "F  001"}) {
        // Splits each code into a 3-character first key part and the rest, such as "EA " and
        // "001".
        ASSERT_TRUE(*file->insert(keyed(store::kRegiones, {std::string(code, 3), code + 3})) > 0);
    }
    ASSERT_TRUE(file->rebuildTable());
    std::string rebuilt = readFile(dir / "REGIONES.IND");
    EXPECT_EQ(rebuilt.substr(rebuilt.size() - tail.size()), tail);
    EXPECT_EQ(file->table().entry(2).key, "EA 001");
    // Three records fill entries 2..4, so entry 5 is the first end entry.
    EXPECT_EQ(file->table().entry(5).key, std::string(6, '\xFE'));
    EXPECT_EQ(file->table().entry(101).key, "Z101  ");
}

TEST(RebuildTest, EmptyFileSamplesNothing) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    auto file = openOrDie(store::kMemorias, dir.path());
    ASSERT_TRUE(file->rebuildTable());
    // A file of only header and end records gives exactly the table a new AccessTable builds for
    // two records.
    EXPECT_EQ(readFile(dir / "MEMORIAS.IND"), store::AccessTable(store::kMemorias, 2).serialize());
}

// A key holding a line feed (a file made elsewhere) is not sampled: the table file the rebuild
// writes must load again, and the record is still found by walking the chain.
TEST(RebuildTest, KeyWithLineFeedIsNotSampled) {
    TempDir dir;
    testing_support::makeEmptyKeyedFile(store::kPrefijos, dir.path());
    {
        auto file = openOrDie(store::kPrefijos, dir.path());
        for (const char* p : {"AA", "BB", "CC"})
            ASSERT_TRUE(*file->insert(keyed(store::kPrefijos, {p})) > 0);
    }
    std::string dat = readFile(dir / "PREFIJOS.DAT");
    // Byte 147 is record 4's second key byte, so "BB" becomes "B\n", which still sorts between AA
    // and CC and keeps the chain in order.
    dat[49 * 3 + 1] = '\n';  // record 4: "BB" becomes "B\n", still between "AA" and "CC"
    testing_support::writeFile(dir / "PREFIJOS.DAT", dat);
    auto file = openOrDie(store::kPrefijos, dir.path());
    ASSERT_TRUE(file->rebuildTable());
    EXPECT_EQ(file->table().entry(2).key, text::fixedWidth("AA", 6));
    EXPECT_EQ(file->table().entry(3).key, text::fixedWidth("CC", 6));
    // Reopening loads the rewritten table, which must parse. The search then reaches "B\n" by
    // walking from the AA entry and leaves record 4 current.
    file = openOrDie(store::kPrefijos, dir.path());
    EXPECT_EQ(*file->search("B\n"), 1);
    EXPECT_EQ(file->position(), 4);
}

// One damage case: a label for the test trace, an edit applied to the whole file's bytes, and the
// exact error text expected.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* message;
};

// A memory file with banks 001, 002 and 003 (records 3, 4, 5), then damaged.
void damagedMemoryFile(const TempDir& dir, const Damage& damage) {
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    {
        auto file = openOrDie(store::kMemorias, dir.path());
        for (const char* bank : {"001", "002", "003"})
            ASSERT_TRUE(file->insert(keyed(store::kMemorias, {bank, "00000", "0000000000"})));
    }
    // The damage is applied only after the scope above has closed the keyed file, so no open
    // handle sees the edited bytes.
    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    damage.apply(bytes);
    testing_support::writeFile(dir / "MEMORIAS.DAT", bytes);
}

TEST(CorruptFileTest, DamageGivesTheExactError) {
    // A memory file with three records in the chain: 3 -> 4 -> 5.
    Damage cases[] = {
        // The last record counted is cut short (a partial record past the count is no damage:
        // other_writers_test.cpp).
        {"last record cut short", [](std::string& b) { b.resize(5 * 52 - 10); },
         "MEMORIAS.DAT: the header counts 5 records but the file holds 4"},
        {"one record", [](std::string& b) { b.resize(52); },
         "MEMORIAS.DAT: the file holds 1 records; it needs at least its header and end record"},
        {"count beyond the end", [](std::string& b) { b.replace(18, 5, "00009"); },
         "MEMORIAS.DAT: the header counts 9 records but the file holds 5"},
        {"not a header", [](std::string& b) { b[0] = 'X'; },
         "MEMORIAS.DAT: record 1 is not a header record"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        TempDir dir;
        damagedMemoryFile(dir, d);
        auto opened = KeyedFile::open(store::kMemorias, dir.path());
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().text(), d.message);
    }
}

TEST(CorruptFileTest, BrokenChainsEndTheWalkWithAnError) {
    Damage cases[] = {
        {"next record 0",
         [](std::string& b) {
             // 52 * 3 + 50 is the next link of record 4 (bank 002), the last two bytes of that
             // record. Zeroing it names record 0.
             b[52 * 3 + 50] = 0;
             b[52 * 3 + 51] = 0;
         },
         "MEMORIAS.DAT: record 4 links to record 0, outside the 5 records counted"},
        {"loop",
         [](std::string& b) {
             // Record 4 now points back to record 3, making a cycle that never reaches the end
             // record.
             b[52 * 3 + 50] = 3;
             b[52 * 3 + 51] = 0;
         },
         "MEMORIAS.DAT: the chain from record 4 does not reach the end record"},
        {"back to header",
         [](std::string& b) {
             // Record 4 now points back to the header, so the walk circles the ring without
             // reaching the end record.
             b[52 * 3 + 50] = 1;
             b[52 * 3 + 51] = 0;
         },
         "MEMORIAS.DAT: the chain from record 4 does not reach the end record"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        TempDir dir;
        damagedMemoryFile(dir, d);
        auto file = openOrDie(store::kMemorias, dir.path());
        // Key "009" is above every stored bank, so the search has to follow the chain through the
        // damaged link. The rebuild walks the same chain and fails as well.
        auto st = file->search("009");
        ASSERT_FALSE(st);
        EXPECT_EQ(st.error().text(), d.message);
        EXPECT_FALSE(file->rebuildTable());
    }
}

TEST(OpenTest, MissingFilesAndTables) {
    TempDir dir;
    // Without the data file the open fails and names that file.
    auto missing = KeyedFile::open(store::kPaises, dir.path());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "PAISES.DAT: the file does not exist");

    testing_support::makeEmptyKeyedFile(store::kPaises, dir.path());
    std::filesystem::remove(dir / "PAISES.IND");
    auto required = KeyedFile::open(store::kPaises, dir.path());
    ASSERT_FALSE(required);
    EXPECT_EQ(required.error().text(), "PAISES.IND: the file does not exist");
    // With an optional table a missing index is allowed; the search then falls back to walking the
    // chain and finds no "EA", giving 2.
    auto optional = KeyedFile::open(store::kPaises, dir.path(), store::TableLoad::Optional);
    ASSERT_TRUE(optional);
    EXPECT_EQ(*(*optional)->search("EA"), 2);

    // Names are matched without regard to letter case.
    std::filesystem::rename(dir / "PAISES.DAT", dir / "Paises.dat");
    EXPECT_TRUE(KeyedFile::open(store::kPaises, dir.path(), store::TableLoad::Optional));
}

}  // namespace

// A record count kept as text or single precision reads as every whole-number field: rounded to
// the nearest whole number, halves to even.
TEST(RecordCountTest, TextAndSingleCountsAreRoundedHalfToEven) {
    struct Case {
        const store::KeyedFileSpec* spec;
        const char* text;  // the count text, or nullptr for the number below
        float number;
        std::int32_t expected;
    };
    // Text counts of 12.5 and 13.5 round to 12 and 14 (halves go to the even number), and other
    // fractions round to the nearest whole number. A negative count reads as −1 in both text and
    // single-precision forms.
    const Case cases[] = {
        {&store::kPrefijos, " 12.6", 0, 13},     {&store::kPrefijos, " 12.5", 0, 12},
        {&store::kPrefijos, " 13.5", 0, 14},     {&store::kPrefijos, " 13", 0, 13},
        {&store::kMemorias, "00012.7", 0, 13},   {&store::kCiudades, nullptr, 12.6f, 13},
        {&store::kCiudades, nullptr, 12.5f, 12}, {&store::kCiudades, nullptr, 13.5f, 14},
        {&store::kPrefijos, " -3", 0, -1},       {&store::kCiudades, nullptr, -2.0f, -1},
    };
    for (const Case& c : cases) {
        store::Record header(*c.spec->layout);
        // Text-count layouts get the text, and the city layout gets a stored float.
        if (c.text) {
            header.setText(c.spec->countField, c.text);
        } else {
            header.setNumber(c.spec->countField, c.number);
        }
        EXPECT_EQ(store::readCount(*c.spec, header), c.expected)
            << c.spec->id << " " << (c.text ? c.text : std::to_string(c.number));
    }
}

// So a sound file whose count was kept with a fraction opens with all its records.
TEST(RecordCountTest, ASoundFileWithAFractionalCountOpens) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kPrefijos, dir.path()));
    std::string bytes = readFile(dir / "PREFIJOS.DAT");
    const store::Field& count =
        store::kPrefijos.layout->fields[static_cast<std::size_t>(store::kPrefijos.countField)];
    // " 1.5 " fills the count field's five bytes and rounds half-to-even to 2, the number of
    // records the file really holds.
    bytes.replace(static_cast<std::size_t>(count.offset), 5, " 1.5 ");  // reads 2
    testing_support::writeFile(dir / "PREFIJOS.DAT", bytes);
    // The optional table load lets the file open even if it has no index.
    auto file = KeyedFile::open(store::kPrefijos, dir.path(), store::TableLoad::Optional);
    ASSERT_TRUE(file) << file.error().text();
    EXPECT_EQ((*file)->recordCount(), 2);
}

// A broken keyed file's message tells the operator what mends it; other errors stay as they are.
TEST(DescribeErrorTest, ACorruptKeyedFileNamesTheRepair) {
    // For a corrupt keyed file, describeError appends the repair command that names the file's id.
    // An I/O error keeps its text unchanged.
    EXPECT_EQ(store::describeError(store::corrupt("MEMORIAS.DAT", "the chain loops")),
              "MEMORIAS.DAT: the chain loops (tsfrec-data repair MEMORIAS mends it)");
    EXPECT_EQ(store::describeError(store::ioError("MEMORIAS.DAT", "cannot read the file")),
              "MEMORIAS.DAT: cannot read the file");
    // A corrupt error for a file that is not one of the keyed files also keeps its text unchanged.
    EXPECT_EQ(store::describeError(store::corrupt("Frecs.DAT", "record 3: its start is nan")),
              "Frecs.DAT: record 3: its start is nan");
}
