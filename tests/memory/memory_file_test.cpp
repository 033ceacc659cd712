// The memory file on disk: its bytes after initialisation and after inserts, the order of its
// chain, refused duplicates, a full file, the table rebuild and damaged files, each checked
// against bytes written out by hand.
#include "memory/memory_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/memory_bytes.h"
#include "memory/memory_keys.h"
#include "support/temp_dir.h"

namespace {

using memory::AltaStatus;
using memory::MemoryFile;
using memory::MemoryKind;
using memory_test::endRecord;
using memory_test::header;
using memory_test::record;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Each rig owns its own temporary directory and initialises a memory file in it, so every test
// starts from only the header (record 1) and the end record (record 2).
struct FileRig {
    FileRig() { EXPECT_TRUE(file.InicializarMemorias()); }
    std::string bytes() const { return readFile(dir / "MEMORIAS.DAT"); }
    std::string tableBytes() const { return readFile(dir / "MEMORIAS.IND"); }
    AltaStatus addBank(const std::string& code, const std::string& comment = "") {
        auto added = file.AltaMemoria(MemoryKind::Bank, memory::bankKey(code), comment);
        EXPECT_TRUE(added) << added.error().text();
        // On an error the helper returns Exists. A failed insert then fails any comparison with
        // Added, besides the expectation above.
        return added ? *added : AltaStatus::Exists;
    }
    AltaStatus addMemory(const std::string& code, const std::string& mode, const std::string& hz,
                         const std::string& comment = "") {
        auto added =
            file.AltaMemoria(MemoryKind::Memory, memory::memoryKey(code, mode, hz), comment);
        EXPECT_TRUE(added) << added.error().text();
        return added ? *added : AltaStatus::Exists;
    }
    // The keys of the chain from the header to the end record, and back.
    std::vector<std::string> keysForward() {
        std::vector<std::string> keys;
        // The walk starts on the header, record 1. The cap of 100 steps keeps a broken chain from
        // looping forever, and the end record itself is never collected.
        EXPECT_TRUE(file.read(1));
        for (int i = 0; i < 100; ++i) {
            EXPECT_TRUE(file.readNext());
            if (file.atEnd()) break;
            keys.push_back(file.bank() + file.mode() + file.frequency());
        }
        return keys;
    }
    std::vector<std::string> keysBackward() {
        std::vector<std::string> keys;
        // The walk starts on the end record, record 2. Each key goes in at the front, so the
        // backward list comes out in forward order and both compare against one expected vector.
        EXPECT_TRUE(file.read(2));
        for (int i = 0; i < 100; ++i) {
            EXPECT_TRUE(file.readPrevious());
            if (file.atHeader()) break;
            keys.insert(keys.begin(), file.bank() + file.mode() + file.frequency());
        }
        return keys;
    }

    // The directory is declared before the file. Members are built in declaration order, so
    // dir.path() exists when file is constructed from it.
    TempDir dir;
    MemoryFile file{dir.path()};
};

TEST(MemoryFileTest, AFreshFileHoldsItsHeaderAndEndRecord) {
    FileRig rig;
    // A fresh file holds the header with count " 2" and both links on record 2, and the end record
    // with both links on record 1. The table is the header entry, then end-record entries up to
    // 100.
    EXPECT_EQ(rig.bytes(), header(" 2", 2, 2) + endRecord(" 2", 1, 1));
    EXPECT_EQ(rig.tableBytes(), memory_test::table({}));
    EXPECT_EQ(rig.file.recordCount(), 2);
    // Any key stops at the end record, not found.
    for (const std::string& key : {memory::bankKey("000"), memory::bankKey("999"),
                                   memory::memoryKey("005", "FM", "0029600000")}) {
        auto found = rig.file.AccesoMemoria(key);
        ASSERT_TRUE(found);
        // A result of 2 means the key was not found. The search reaches the end record because no
        // stored key is greater.
        EXPECT_EQ(*found, 2) << key;
        EXPECT_EQ(rig.file.position(), 2) << key;
        EXPECT_TRUE(rig.file.atEnd());
    }
    auto empty = rig.file.empty();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(*empty);
}

TEST(MemoryFileTest, TheFirstInsertIsRecordThreeBetweenHeaderAndEnd) {
    FileRig rig;
    EXPECT_EQ(rig.addBank("005", "Banco cinco"), AltaStatus::Added);
    // The first insert takes record 3. The header's count becomes "00003" and its next link 3, the
    // end record's previous link becomes 3, and a bank's mode and frequency fields are filled with
    // zeros.
    EXPECT_EQ(rig.bytes(), header("00003", 2, 3) + endRecord(" 2", 3, 1) +
                               record("005", "00000", "0000000000", "Banco cinco", 1, 2));
    EXPECT_EQ(rig.file.recordCount(), 3);
    EXPECT_EQ(rig.file.position(), 3);
    // The table is not touched by inserts.
    EXPECT_EQ(rig.tableBytes(), memory_test::table({}));

    // A memory after it: record 4 between the bank and the end record; the count reads 00004.
    EXPECT_EQ(rig.addMemory("005", "FM", "0029600000", "Repetidor"), AltaStatus::Added);
    // Record 4 is appended after record 3 in the file but linked between it and the end record,
    // because its key sorts after the bank's.
    EXPECT_EQ(rig.bytes(), header("00004", 2, 3) + endRecord(" 2", 4, 1) +
                               record("005", "00000", "0000000000", "Banco cinco", 1, 4) +
                               record("005", "FM", "0029600000", "Repetidor", 3, 2));
    // Reopening reads the file from disk again, so the count of 4 comes from the written header
    // and not from state in memory.
    auto reopened = MemoryFile(rig.dir.path());
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.recordCount(), 4);
}

TEST(MemoryFileTest, TheChainRunsByBankThenModeNameThenFrequency) {
    FileRig rig;
    // Added in an order unlike the key order.
    const std::vector<std::vector<std::string>> added = {
        {"006"},
        {"005", "USB", "0003700000"},
        {"005"},
        {"005", "AM", "0007050000"},
        {"005", "FSK-R", "0007040000"},
        {"005", "FSK", "0007040000"},
        {"005", "CS-R", "0007010000"},
        {"005", "LSB", "0001840000"},
        {"005", "CW", "0007010000"},
        {"005", "FM", "0029600000"},
        {"005", "FM", "0029500000"},
        {"000"},
        {"999"},
    };
    for (const auto& a : added) {
        if (a.size() == 1) {
            ASSERT_EQ(rig.addBank(a[0]), AltaStatus::Added);
        } else {
            ASSERT_EQ(rig.addMemory(a[0], a[1], a[2]), AltaStatus::Added);
        }
    }
    // Keys compare byte by byte. The bank's zeros sort before any mode letter, "FSK  " sorts
    // before "FSK-R" because a space is below '-', and within one mode the frequency decides, so
    // 0029500000 comes before 0029600000.
    const std::vector<std::string> order = {
        "000000000000000000", "005000000000000000", "005AM   0007050000", "005CS-R 0007010000",
        "005CW   0007010000", "005FM   0029500000", "005FM   0029600000", "005FSK  0007040000",
        "005FSK-R0007040000", "005LSB  0001840000", "005USB  0003700000", "006000000000000000",
        "999000000000000000",
    };
    EXPECT_EQ(rig.keysForward(), order);
    EXPECT_EQ(rig.keysBackward(), order);
    for (const std::string& key : order) {
        auto found = rig.file.AccesoMemoria(key);
        ASSERT_TRUE(found);
        // A result of 1 means found, whatever record number the key sits in.
        EXPECT_EQ(*found, 1) << key;
    }
    // A search for a missing key stops at the next greater one.
    auto missing = rig.file.AccesoMemoria(memory::memoryKey("005", "FM", "0029550000"));
    ASSERT_TRUE(missing);
    // A missing key gives 2 and leaves the file on the next greater key, here the 29.6 MHz FM
    // memory.
    EXPECT_EQ(*missing, 2);
    EXPECT_EQ(rig.file.bank() + rig.file.mode() + rig.file.frequency(), "005FM   0029600000");
}

TEST(MemoryFileTest, ADuplicateIsRefusedAndNothingIsWritten) {
    FileRig rig;
    ASSERT_EQ(rig.addBank("005", "Cinco"), AltaStatus::Added);
    ASSERT_EQ(rig.addMemory("005", "FM", "0029600000"), AltaStatus::Added);
    ASSERT_EQ(rig.addMemory("005", "AM", "0029600000"),
              AltaStatus::Added);  // same frequency, another mode: a second record
    // Five records: the header, the end record, the bank and its two memories.
    EXPECT_EQ(rig.file.recordCount(), 5);
    const std::string before = rig.bytes();
    EXPECT_EQ(rig.addBank("005", "Otro"), AltaStatus::Exists);
    EXPECT_EQ(rig.addMemory("005", "FM", "0029600000", "Otro"), AltaStatus::Exists);
    // A refused duplicate leaves every byte unchanged, including the header's count and the other
    // comments.
    EXPECT_EQ(rig.bytes(), before);
    EXPECT_EQ(rig.file.recordCount(), 5);
}

TEST(MemoryFileTest, ACommentIsCutToThirtyCharacters) {
    FileRig rig;
    ASSERT_EQ(rig.addBank("001", "Una descripcion de mas de treinta caracteres"),
              AltaStatus::Added);
    // The offset 104 skips two 52-byte records, and 18 skips the bank, mode and frequency fields
    // (3 + 5 + 10), landing on the 30-byte comment.
    EXPECT_EQ(rig.bytes().substr(104 + 18, 30), "Una descripcion de mas de trei");
}

TEST(MemoryFileTest, ARebuildBelowNinetyEightRecordsGivesEachRecordItsEntry) {
    FileRig rig;
    ASSERT_EQ(rig.addBank("007"), AltaStatus::Added);                         // record 3
    ASSERT_EQ(rig.addBank("005"), AltaStatus::Added);                         // record 4
    ASSERT_EQ(rig.addMemory("005", "USB", "0014200000"), AltaStatus::Added);  // record 5
    ASSERT_EQ(rig.addMemory("005", "AM", "0007050000"), AltaStatus::Added);   // record 6
    ASSERT_TRUE(rig.file.rebuildTable());
    // The rebuilt table lists keys in chain order, each with its physical record number, which
    // follows insertion order (3 to 6). The table has 100 entries, and the header and end record
    // take one each, leaving room for 98 keys.
    EXPECT_EQ(rig.tableBytes(), memory_test::table({{"005000000000000000", 4},
                                                    {"005AM   0007050000", 6},
                                                    {"005USB  0014200000", 5},
                                                    {"007000000000000000", 3}}));
    // After the rebuild the file reports no current record, position 0.
    EXPECT_EQ(rig.file.position(), 0);
    // The file is the same after the rebuild; the searches give the same answers.
    auto found = rig.file.AccesoMemoria(memory::memoryKey("005", "USB", "0014200000"));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
    // The USB memory was the third insert, so it sits in physical record 5.
    EXPECT_EQ(rig.file.position(), 5);
    auto reopened = MemoryFile(rig.dir.path());
    ASSERT_TRUE(reopened.open());
}

TEST(MemoryFileTest, AFullFileRefusesAnotherRecordAndWritesNothing) {
    TempDir dir;
    // This file has 32767 records, each memory of bank 001 in USB with a frequency equal to its
    // own record number.
    writeFile(dir / "MEMORIAS.DAT", memory_test::fileOf(32767));
    writeFile(dir / "MEMORIAS.IND", memory_test::table({}, 2));
    MemoryFile file(dir.path());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.recordCount(), 32767);
    const std::string before = readFile(dir / "MEMORIAS.DAT");
    auto full = file.AltaMemoria(MemoryKind::Bank, memory::bankKey("002"), "");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, AltaStatus::Full);
    // An existing key is still reported as existing.
    auto exists =
        file.AltaMemoria(MemoryKind::Memory, memory::memoryKey("001", "USB", "0000000003"), "");
    ASSERT_TRUE(exists);
    // A key that is already stored is reported as Exists rather than Full: the duplicate outcome
    // takes precedence over the full one.
    EXPECT_EQ(*exists, AltaStatus::Exists);
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before);

    // One record less takes one more.
    TempDir roomy;
    writeFile(roomy / "MEMORIAS.DAT", memory_test::fileOf(32766));
    writeFile(roomy / "MEMORIAS.IND", memory_test::table({}, 2));
    MemoryFile last(roomy.path());
    ASSERT_TRUE(last.open());
    auto added = last.AltaMemoria(MemoryKind::Bank, memory::bankKey("002"), "");
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, AltaStatus::Added);
    // Offset 18 is the header's comment field, which holds the count: the added record is number
    // 32767.
    EXPECT_EQ(readFile(roomy / "MEMORIAS.DAT").substr(18, 5), "32767");
}

TEST(MemoryFileTest, ADamagedFileIsRefusedNamingIt) {
    const std::string bank3 = record("005", "00000", "0000000000", "", 1, 2);
    struct Case {
        const char* what;
        std::string bytes;
        const char* start;  // the error text starts so
    } cases[] = {
        {"empty", "", "MEMORIAS.DAT: "},
        {"short", header(" 2", 2, 2), "MEMORIAS.DAT: "},
        {"counted record cut short",
         header("00003", 2, 3) + endRecord(" 2", 3, 1) + bank3.substr(0, 30), "MEMORIAS.DAT: "},
        {"count beyond the end", header("00009", 2, 3) + endRecord(" 2", 3, 1) + bank3,
         "MEMORIAS.DAT: "},
        {"next link outside",
         header("00003", 2, 3) + endRecord(" 2", 3, 1) +
             record("005", "00000", "0000000000", "", 1, 7),
         "MEMORIAS.DAT: "},
        {"chain loops",
         header("00003", 2, 3) + endRecord(" 2", 3, 1) +
             record("005", "00000", "0000000000", "", 1, 3),
         "MEMORIAS.DAT: "},
        {"previous link wrong", header("00003", 2, 3) + endRecord(" 2", 1, 1) + bank3,
         "MEMORIAS.DAT: "},
        {"keys out of order",
         header("00004", 2, 3) + endRecord(" 2", 4, 1) +
             record("007", "00000", "0000000000", "", 1, 4) +
             record("005", "00000", "0000000000", "", 3, 2),
         "MEMORIAS.DAT: "},
        {"no header", endRecord(" 2", 1, 1) + endRecord(" 2", 1, 1), "MEMORIAS.DAT: "},
    };
    // Each damaged file is opened with a well-formed table beside it, so only MEMORIAS.DAT can be
    // the cause of the refusal.
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / "MEMORIAS.DAT", c.bytes);
        writeFile(dir / "MEMORIAS.IND", memory_test::table({}));
        MemoryFile file(dir.path());
        store::Status opened = file.open();
        ASSERT_FALSE(opened) << c.what;
        // Fourteen characters is the length of "MEMORIAS.DAT: ". Only that prefix is fixed; the
        // rest of the text may vary from case to case.
        EXPECT_EQ(opened.text().substr(0, 14), c.start) << c.what << ": " << opened.text();
        EXPECT_FALSE(file.isOpen()) << c.what;
    }
    // A missing table is named as well.
    TempDir dir;
    // A valid two-record data file with no MEMORIAS.IND beside it, so the error has to name the
    // table.
    writeFile(dir / "MEMORIAS.DAT", header(" 2", 2, 2) + endRecord(" 2", 1, 1));
    MemoryFile file(dir.path());
    EXPECT_EQ(file.open().text().substr(0, 14), "MEMORIAS.IND: ");
}

}  // namespace
