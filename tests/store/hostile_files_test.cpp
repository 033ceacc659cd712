// Files as they turn up on a real disk: column files saved as UTF-8 or with other line ends,
// folders, pipes and devices where a file should be, read-only files, what an interrupted
// write left behind, and the repair of damaged keyed files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>

#include "store/data_dir.h"
#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "store/repair.h"
#include "support/temp_dir.h"

namespace {

using store::KeyedFile;
using testing_support::fileNames;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(ColumnText, UnicodeAndEveryLineEndReadAsWindows1252WithCrLf) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;  // Windows-1252, CR LF
    };
    const Case cases[] = {
        {"Windows-1252, CR LF", "Alcal\xE1\r\nM\xE1laga\r\n", "Alcal\xE1\r\nM\xE1laga\r\n"},
        {"UTF-8", "Alcal\xC3\xA1\nM\xC3\xA1laga\n", "Alcal\xE1\r\nM\xE1laga\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "Espa\xC3\xB1"
         "a\r\n\xE2\x82\xAC\r\n",
         "Espa\xF1"
         "a\r\n\x80\r\n"},
        {"CR alone", "3500\r3800\r14000", "3500\r\n3800\r\n14000"},
        {"LF alone", "3500\n3800\n", "3500\r\n3800\r\n"},
        {"ASCII only", "abc\r\n", "abc\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir / "F1.CSV", c.bytes);
        auto text = store::readColumnText(dir / "F1.CSV", "F1.CSV");
        ASSERT_TRUE(text) << c.what << ": " << text.error().text();
        EXPECT_EQ(*text, c.expected) << c.what;
    }
    TempDir dir;
    writeFile(dir / "F4.CSV", "uno\r\nChi\xC8\x99in\xC4\x83u\r\n");
    auto refused = store::readColumnText(dir / "F4.CSV", "F4.CSV");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text(), "F4.CSV: line 2: a character has no Windows-1252 form");
}

// A folder, a pipe or a device where a file should be: one line naming it, at once.
TEST(HostileFiles, WhatIsNotARegularFileIsNamedNeverWaitedOn) {
    TempDir dir;
    std::filesystem::create_directory(dir / "MEMORIAS.IND");
    ASSERT_EQ(::mkfifo((dir / "F1.CSV").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "MEMORIAS.DAT");

    auto pending = std::async(std::launch::async, [&] {
        std::vector<std::string> texts;
        texts.push_back(store::readColumnText(dir / "F1.CSV", "F1.CSV").error().text());
        texts.push_back(store::readText("/dev/zero", "IDIOMA01.CSV").error().text());
        texts.push_back(store::loadTable(store::kMemorias, dir.path()).error().text());
        texts.push_back(KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Optional)
                            .error()
                            .text());
        return texts;
    });
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "a read waited on a pipe or a device";
    EXPECT_EQ(pending.get(), (std::vector<std::string>{
                                 "F1.CSV: is a pipe, not a data file",
                                 "IDIOMA01.CSV: is a device, not a data file",
                                 "MEMORIAS.IND: is a folder, not a data file",
                                 "MEMORIAS.DAT: is a folder, not a data file",
                             }));
}

// A file nobody may write is refused, not replaced, even where renaming over it would work.
TEST(HostileFiles, AReadOnlyFileIsNeverReplaced) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    {
        auto file = KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Required);
        ASSERT_TRUE(file);
        store::Record r(*store::kMemorias.layout);
        r.bytes().replace(0, 3, "001");
        ASSERT_TRUE((*file)->insert(r));
    }
    const std::string before = readFile(dir / "MEMORIAS.DAT");
    std::filesystem::permissions(dir / "MEMORIAS.DAT", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read);
    const store::Status s = KeyedFile::initialise(store::kMemorias, dir.path());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "MEMORIAS.DAT: the file is read-only: it is not replaced");
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before);
    for (const std::string& name : fileNames(dir.path())) {
        EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
    }
}

// What an interrupted replacement left beside a file goes with the next replacement of it: only
// the program's own temporary files ("NAME.new-PID-N"), and only of a process that has ended.
TEST(HostileFiles, LeftoversOfAnInterruptedWriteAreRemovedByTheNextOne) {
    TempDir dir;
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    const std::string ended = "999999999";  // beyond every process number the system gives
    const std::string running = std::to_string(::getppid());
    writeFile(dir / ("MEMORIAS.DAT.new-" + ended + "-0"), std::string(520, 'x'));
    writeFile(dir / ("MEMORIAS.IND.new-" + ended + "-1"), "partial");
    const std::set<std::string> kept = {
        "PAISES.DAT.new-" + ended + "-2",        // another file's
        "MEMORIAS.DAT.new-" + running + "-0",    // a running copy may still be writing it
        "MEMORIAS.DAT.new-editor",               // another program's naming
        "MEMORIAS.DAT.new-" + ended,             // not quite the program's naming
        "MEMORIAS.DAT.new-" + ended + "-0.txt",  // nor this
    };
    for (const std::string& name : kept) writeFile(dir / name, "not ours to remove");
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    std::set<std::string> expected = kept;
    expected.insert({"MEMORIAS.DAT", "MEMORIAS.IND"});
    EXPECT_EQ(fileNames(dir.path()), expected);
    for (const std::string& name : kept) EXPECT_EQ(readFile(dir / name), "not ours to remove");
}

// A small memory file with keys "A" .. "E" in records 3 .. 7.
void memoryFile(const TempDir& dir) {
    ASSERT_TRUE(KeyedFile::initialise(store::kMemorias, dir.path()));
    auto file = KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Required);
    ASSERT_TRUE(file);
    for (char k : std::string("CAEBD")) {
        store::Record r(*store::kMemorias.layout);
        r.bytes().replace(0, 18, std::string(1, k) + std::string(17, ' '));
        ASSERT_TRUE((*file)->insert(r));
    }
}

std::vector<std::string> keysInOrder(const TempDir& dir) {
    auto file = KeyedFile::open(store::kMemorias, dir.path(), store::TableLoad::Required);
    EXPECT_TRUE(file);
    std::vector<std::string> keys;
    EXPECT_TRUE((*file)->walkAll([&](const store::Record& r, std::int32_t) {
        keys.push_back(std::string(1, r.bytes()[0]));
        return true;
    }));
    return keys;
}

TEST(Repair, ASoundFileIsLeftAsItIs) {
    TempDir dir;
    memoryFile(dir);
    const std::string before = readFile(dir / "MEMORIAS.DAT");
    auto report = store::repairKeyedFile(store::kMemorias, dir.path());
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->changed);
    EXPECT_TRUE(report->lines.empty());
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "MEMORIAS.DAT.bak"));
}

TEST(Repair, BrokenLinksARecordPastTheCountAndAKeyTwiceAreMendedAndSaid) {
    TempDir dir;
    memoryFile(dir);
    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    const std::string before = bytes;
    // Record 4 ("A") loses its forward link; record 8, past the count, holds "F"; record 9 a
    // second "C".
    bytes[3 * 52 + 50] = '\x63';
    bytes[3 * 52 + 51] = '\x00';
    std::string extra(52, ' ');
    extra[0] = 'F';
    bytes += extra;
    extra[0] = 'C';
    bytes += extra;
    writeFile(dir / "MEMORIAS.DAT", bytes);

    auto report = store::repairKeyedFile(store::kMemorias, dir.path());
    ASSERT_TRUE(report) << report.error().text();
    EXPECT_TRUE(report->changed);
    const auto said = [&](const std::string& line) {
        return std::find(report->lines.begin(), report->lines.end(), line) != report->lines.end();
    };
    EXPECT_TRUE(said("record 8, past the count, was taken in"));
    EXPECT_TRUE(said("record 9, past the count, was taken in"));
    EXPECT_TRUE(said("key \"C\" was found in records 3 and 9; record 3 was kept"));
    EXPECT_TRUE(said("the count 7 was made 9"));
    EXPECT_TRUE(said("the old file was kept as MEMORIAS.DAT.bak"));
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT.bak"), bytes);
    auto faults = store::checkKeyedFile(store::kMemorias, dir.path());
    ASSERT_TRUE(faults);
    EXPECT_TRUE(faults->empty()) << faults->front();
    EXPECT_EQ(keysInOrder(dir), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    (void)before;
}

// Random damage of every kind the store's reliability tests use: the repair never fails on a
// file it can read, and what it writes always checks clean.
TEST(Repair, RandomDamageIsAlwaysMendedIntoASoundFile) {
    store::setDurableWrites(false);
    std::mt19937 random(2026);
    for (int round = 0; round < 300; ++round) {
        TempDir dir;
        memoryFile(dir);
        std::string bytes = readFile(dir / "MEMORIAS.DAT");
        switch (round % 5) {
            case 0:  // flipped bytes
                for (int i = 0; i < 4; ++i)
                    bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
                break;
            case 1:  // cut at or inside a record
                bytes.resize(random() % bytes.size());
                break;
            case 2:  // a link out of range
                bytes[(random() % 7) * 52 + 50] = static_cast<char>(random());
                bytes[(random() % 7) * 52 + 51] = static_cast<char>(random());
                break;
            case 3:  // a loop
                bytes[4 * 52 + 50] = '\x03';
                bytes[4 * 52 + 51] = '\x00';
                break;
            case 4:  // a count of 0 or of millions
                bytes.replace(18, 5, round % 2 ? "00000" : "99999");
                break;
        }
        writeFile(dir / "MEMORIAS.DAT", bytes);
        auto report = store::repairKeyedFile(store::kMemorias, dir.path());
        ASSERT_TRUE(report) << round << ": " << report.error().text();
        auto faults = store::checkKeyedFile(store::kMemorias, dir.path());
        ASSERT_TRUE(faults) << round;
        EXPECT_TRUE(faults->empty()) << round << ": " << faults->front();
    }
    store::setDurableWrites(true);
}

}  // namespace
