// The store beside other programs and on a full disk: a file that another program grew since it
// was opened is never written over, and a partial record that a write never finished (past the
// count, by the order of the writes) is dropped at opening instead of refusing the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "store/keyed_file.h"
#include "store/record_file.h"
#include "store_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr std::size_t kLength = 52;  // a MEMORIAS.DAT record

// A MEMORIAS.DAT record written out by hand: bank, mode and frequency key, the comment field
// (which the header uses for its count), previous and next record as 16-bit little-endian.
std::string memoryRecord(const std::string& key, const std::string& comment, int prev, int next) {
    std::string bytes = key;
    bytes.resize(18, ' ');
    std::string text = comment;
    text.resize(30, ' ');
    bytes += text;
    for (int link : {prev, next}) {
        bytes += static_cast<char>(link & 0xFF);
        bytes += static_cast<char>((link >> 8) & 0xFF);
    }
    return bytes;
}

// Header, bank 001 and the end record: a sound file of three records.
std::string threeRecords() {
    return memoryRecord(std::string(18, '\x02'), "00003", 3, 2) +
           memoryRecord("001", "Banco 001", 1, 3) + memoryRecord(std::string(18, '\xFE'), "", 2, 1);
}

std::unique_ptr<store::KeyedFile> open(const TempDir& dir) {
    auto file = store::KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Optional);
    if (!file) throw std::runtime_error(file.error().text());
    return std::move(*file);
}

store::Record bank(const std::string& number) {
    return testing_support::keyed(store::kMemorias, {number, "00000", "0000000000"});
}

TEST(OtherWritersTest, AFileAnotherProgramChangedIsNotWrittenOver) {
    struct Case {
        const char* what;
        std::string grown;  // the file after the other program's write
        int nextRecord;     // where an insert goes once the file is opened again
    };
    const Case cases[] = {
        // It added bank 002 as record 4 and counted it.
        {"counted",
         memoryRecord(std::string(18, '\x02'), "00004", 3, 2) +
             memoryRecord("001", "Banco 001", 1, 4) +
             memoryRecord(std::string(18, '\xFE'), "", 4, 1) +
             memoryRecord("002", "Banco 002", 2, 3),
         5},
        // Its insert has written record 4 but not yet counted it (nothing has acknowledged it:
        // a program that opens the file afresh writes over it, as after a stop).
        {"not yet counted", threeRecords() + memoryRecord("002", "Banco 002", 2, 3), 4},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / "MEMORIAS.DAT", threeRecords());
        auto file = open(dir);
        writeFile(dir / "MEMORIAS.DAT", c.grown);

        auto added = file->insert(bank("003"));
        ASSERT_FALSE(added.isOk()) << c.what;
        EXPECT_EQ(added.error().code, store::ErrorCode::Refused) << c.what;
        EXPECT_EQ(added.error().text().rfind("MEMORIAS.DAT: another program changed the file "
                                             "while it was open",
                                             0),
                  0u)
            << c.what << ": " << added.error().text();
        store::Status removed = file->remove(2, file->composeKey({"001"}));
        ASSERT_FALSE(removed.isOk()) << c.what;
        EXPECT_EQ(removed.error().code, store::ErrorCode::Refused) << c.what;
        EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), c.grown) << c.what;

        // Opened again, the file takes the insert after the other program's records.
        auto again = open(dir);
        auto next = again->insert(bank("003"));
        ASSERT_TRUE(next.isOk()) << c.what << ": " << next.error().text();
        EXPECT_EQ(*next, c.nextRecord) << c.what;
    }
}

TEST(OtherWritersTest, APartialRecordPastTheCountIsDroppedAtOpening) {
    TempDir dir;
    ASSERT_TRUE(store::KeyedFile::initialise(store::kMemorias, dir.path()));
    {
        auto file = testing_support::openOrDie(store::kMemorias, dir.path());
        ASSERT_TRUE(file->insert(bank("001")).isOk());
        // The disk fills during the next insert: 20 bytes of its record reach the file.
        store::stopWritingAfter(0, 20);
        auto added = file->insert(bank("002"));
        store::stopWritingAfter(std::nullopt);
        ASSERT_FALSE(added.isOk());
    }
    const std::string before = readFile(dir / "MEMORIAS.DAT");
    ASSERT_EQ(before.size(), 3 * kLength + 20);
    EXPECT_EQ(before.substr(3 * kLength), std::string("002") + "00000" + "0000000000" + "  ");

    // A reader beside a running program leaves the bytes: the writer may be writing them.
    {
        auto reader = store::KeyedFile::open(store::kMemorias, dir.path(),
                                             store::TableLoad::Required, store::Access::ReadOnly);
        ASSERT_TRUE(reader.isOk()) << reader.error().text();
        EXPECT_EQ((*reader)->partialRecordBytes(), 20);
        EXPECT_FALSE((*reader)->partialRecordDropped());
        EXPECT_EQ((*reader)->partialRecordNotice(),
                  "MEMORIAS.DAT: a partial record at the end (20 bytes, a write that never "
                  "finished) is left alone and not read");
        EXPECT_EQ(*(*reader)->search((*reader)->composeKey({"001", "00000", "0000000000"})), 1);
        EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before);
    }
    // The writer cuts it off and goes on.
    auto file = testing_support::openOrDie(store::kMemorias, dir.path());
    EXPECT_EQ(file->partialRecordBytes(), 20);
    EXPECT_TRUE(file->partialRecordDropped());
    EXPECT_EQ(file->partialRecordNotice(),
              "MEMORIAS.DAT: a partial record at the end (20 bytes, a write that never finished) "
              "was dropped");
    EXPECT_EQ(file->recordCount(), 3);
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before.substr(0, 3 * kLength));
    auto added = file->insert(bank("002"));
    ASSERT_TRUE(added.isOk()) << added.error().text();
    EXPECT_EQ(*added, 4);
    EXPECT_EQ(file->partialRecordNotice(),
              "MEMORIAS.DAT: a partial record at the end (20 bytes, "
              "a write that never finished) was dropped");
    auto reopened = testing_support::openOrDie(store::kMemorias, dir.path());
    EXPECT_EQ(reopened->partialRecordBytes(), 0);
    EXPECT_EQ(reopened->partialRecordNotice(), "");
}

TEST(OtherWritersTest, APartialRecordThatTheCountNeedsStillRefusesTheFile) {
    // The header counts three records, the third cut short: that is damage, not a write that
    // was never acknowledged, and the file stays as it is.
    TempDir dir;
    const std::string bytes = threeRecords().substr(0, 2 * kLength + 30);
    writeFile(dir / "MEMORIAS.DAT", bytes);
    auto file = store::KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Optional);
    ASSERT_FALSE(file.isOk());
    EXPECT_EQ(file.error().text(),
              "MEMORIAS.DAT: the header counts 3 records but the file holds 2");
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), bytes);
}

}  // namespace
