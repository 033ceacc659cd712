// "Menus.DAT": the bytes of a freshly initialised file, records by set number, growth with free
// records, and an initialisation that fails leaving the old file whole.
#include "menus/menu_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "menus/menu_bytes.h"
#include "support/temp_dir.h"

namespace {

using menus::MenuFile;
using menus_test::freeBytes;
using menus_test::kFactoryValues;
using menus_test::setBytes;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

using testing_support::fileNames;

// Three sets in use, written by hand: the factory set and two of the operator's.
std::string threeSets() {
    // Each record is 30 name bytes, 1 state byte and 64 two-byte values, 159 bytes in all. Three
    // records therefore make 477 bytes.
    return setBytes("Menu de Fabrica", 'S', kFactoryValues) +
           setBytes("Contest", 'S', menus_test::countingValues(0)) +
           setBytes("Ragchew", 'S', menus_test::countingValues(1));
}

// Each language writes a single 159-byte record holding the factory values. Only the name differs:
// "Menu de Fabrica" for "00" and "Factory Menu" for "01".
TEST(MenuFileInitialise, WritesTheFactorySetAloneUnderTheLanguagesName) {
    struct Case {
        const char* language;
        const char* name;
    };
    const Case cases[] = {{"00", "Menu de Fabrica"}, {"01", "Factory Menu"}};
    for (const Case& c : cases) {
        TempDir dir;
        MenuFile file(dir.path());
        ASSERT_TRUE(file.initialise(c.language).isOk()) << c.language;
        const std::string bytes = readFile(dir / "Menus.DAT");
        EXPECT_EQ(bytes.size(), 159u);
        EXPECT_EQ(bytes, setBytes(c.name, 'S', kFactoryValues)) << c.language;
        // The folder must hold nothing but the data file afterwards, with no other file left
        // behind.
        EXPECT_EQ(fileNames(dir.path()), std::set<std::string>{"Menus.DAT"});
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(file.recordCount(), 1);
    }
}

// The existing file is named in lower case. Initialise still finds it, overwrites it and keeps the
// name "menus.dat" instead of adding a second file.
TEST(MenuFileInitialise, ReplacesAnExistingFileWithAnyLetterCase) {
    TempDir dir;
    // The fourth record has state 'N'. It is still counted, which is why recordCount is 4 before
    // initialising.
    writeFile(dir / "menus.dat", threeSets() + setBytes("Deleted", 'N', kFactoryValues));
    MenuFile file(dir.path());
    ASSERT_TRUE(file.open().isOk());
    ASSERT_EQ(file.recordCount(), 4);

    ASSERT_TRUE(file.initialise("00").isOk());
    EXPECT_EQ(readFile(dir / "menus.dat"), setBytes("Menu de Fabrica", 'S', kFactoryValues));
    EXPECT_EQ(fileNames(dir.path()), std::set<std::string>{"menus.dat"});
    // The open file is the new one.
    EXPECT_EQ(file.recordCount(), 1);
    // Reading record 2 of the one-record file is not an error. It yields a free record, which
    // shows the open file is now the new one.
    auto second = file.read(2);
    ASSERT_TRUE(second.isOk());
    EXPECT_FALSE(second->inUse());
}

// Files may not grow beyond a few bytes while this lives, so the next write of a record fails.
class FileSizeLimit {
  public:
    // This lowers only the soft file-size limit, because the copied limit keeps the hard one.
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the test
    // process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The destructor restores the saved limit and the earlier handler, so later tests in the same
    // process write normally.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A 100-byte limit is below the 159 bytes of the new record, so initialise cannot finish writing.
// The 477-byte old file must come back byte for byte. The folder must hold no extra file, and the
// old file must stay open.
TEST(MenuFileInitialise, AFailedWriteLeavesTheOldFileWholeAndOpen) {
    TempDir dir;
    const std::string old = threeSets();
    writeFile(dir / "Menus.DAT", old);
    MenuFile file(dir.path());
    ASSERT_TRUE(file.open().isOk());

    store::Status status;
    {
        FileSizeLimit limit(100);
        status = file.initialise("00");
    }
    ASSERT_FALSE(status.isOk());
    EXPECT_EQ(status.error().code, store::ErrorCode::Io);
    EXPECT_EQ(status.error().file, "Menus.DAT");
    EXPECT_EQ(readFile(dir / "Menus.DAT"), old);
    EXPECT_EQ(fileNames(dir.path()), std::set<std::string>{"Menus.DAT"});
    // The file is still open on the old records: record 2 reads back as "Contest".
    ASSERT_TRUE(file.isOpen());
    auto second = file.read(2);
    ASSERT_TRUE(second.isOk());
    EXPECT_EQ(second->name(), "Contest");
}

// When the folder does not exist, initialise fails, names "Menus.DAT" in the error and leaves
// nothing open.
TEST(MenuFileInitialise, AMissingFolderIsAnError) {
    TempDir dir;
    MenuFile file(dir / "nowhere");
    const store::Status status = file.initialise("00");
    ASSERT_FALSE(status.isOk());
    EXPECT_EQ(status.error().file, "Menus.DAT");
    EXPECT_FALSE(file.isOpen());
}

// A missing file is reported as NotFound, not as Io.
TEST(MenuFile, OpeningAMissingFileIsNotFound) {
    TempDir dir;
    MenuFile file(dir.path());
    const store::Status status = file.open();
    ASSERT_FALSE(status.isOk());
    EXPECT_EQ(status.error().code, store::ErrorCode::NotFound);
    EXPECT_EQ(status.error().file, "Menus.DAT");
}

// 477 + 40 = 517 bytes, and 517 / 159 rounds down to 3, so the 40 trailing bytes do not count as a
// record. Record 4 and any later number up to 32767 read as a free record: blank name and state,
// zero values.
TEST(MenuFile, ReadsSetsByNumberAndFreeRecordsPastTheEnd) {
    TempDir dir;
    // Three whole records and 40 bytes of a fourth.
    writeFile(dir / "Menus.DAT", threeSets() + std::string(40, 'S'));
    MenuFile file(dir.path());
    ASSERT_TRUE(file.open().isOk());
    EXPECT_EQ(file.recordCount(), 3);

    struct Case {
        int number;
        std::string bytes;
    };
    const Case cases[] = {
        {1, setBytes("Menu de Fabrica", 'S', kFactoryValues)},
        {2, setBytes("Contest", 'S', menus_test::countingValues(0))},
        {3, setBytes("Ragchew", 'S', menus_test::countingValues(1))},
        {4, freeBytes()},  // the partial record
        {5, freeBytes()},
        {32767, freeBytes()},
    };
    for (const Case& c : cases) {
        auto set = file.read(c.number);
        ASSERT_TRUE(set.isOk()) << c.number;
        EXPECT_EQ(set->record().bytes(), c.bytes) << c.number;
    }
}

// Valid set numbers are 1 to 32767. For 0, -1 and 32768, both read and write give Refused, and the
// file keeps its bytes.
TEST(MenuFile, NumbersOutsideTheRangeAndAClosedFileAreRefused) {
    TempDir dir;
    writeFile(dir / "Menus.DAT", threeSets());
    MenuFile file(dir.path());
    ASSERT_TRUE(file.open().isOk());
    for (int number : {0, -1, 32768}) {
        auto read = file.read(number);
        ASSERT_FALSE(read.isOk()) << number;
        EXPECT_EQ(read.error().code, store::ErrorCode::Refused) << number;
        const store::Status written = file.write(number, menus::MenuSet());
        ASSERT_FALSE(written.isOk()) << number;
        EXPECT_EQ(written.error().code, store::ErrorCode::Refused) << number;
    }
    EXPECT_EQ(readFile(dir / "Menus.DAT"), threeSets());

    // Once the file is closed, reads and writes fail and the record count drops to 0.
    file.close();
    EXPECT_FALSE(file.read(1).isOk());
    EXPECT_FALSE(file.write(2, menus::MenuSet()).isOk());
    EXPECT_EQ(file.recordCount(), 0);
}

// Writing set 7 into a three-record file fills records 4 to 6 with free records. The file grows to
// 7 × 159 = 1113 bytes.
TEST(MenuFile, WritingPastTheEndFillsTheGapWithFreeRecords) {
    TempDir dir;
    writeFile(dir / "Menus.DAT", threeSets());
    MenuFile file(dir.path());
    ASSERT_TRUE(file.open().isOk());

    const std::string seventh = setBytes("Seventh", 'S', menus_test::countingValues(7));
    ASSERT_TRUE(file.write(7, menus::MenuSet::fromBytes(seventh)).isOk());
    EXPECT_EQ(readFile(dir / "Menus.DAT"),
              threeSets() + freeBytes() + freeBytes() + freeBytes() + seventh);
    EXPECT_EQ(file.recordCount(), 7);

    // In place: record 2 changes, nothing else.
    const std::string second = setBytes("Contest", 'N', menus_test::countingValues(0));
    ASSERT_TRUE(file.write(2, menus::MenuSet::fromBytes(second)).isOk());
    EXPECT_EQ(readFile(dir / "Menus.DAT"),
              setBytes("Menu de Fabrica", 'S', kFactoryValues) + second +
                  setBytes("Ragchew", 'S', menus_test::countingValues(1)) + freeBytes() +
                  freeBytes() + freeBytes() + seventh);
}

}  // namespace
