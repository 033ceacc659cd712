// Start-up from nothing: what an empty data directory gets, what a prepared one keeps, and
// broken files stopping start-up without being overwritten.
#include "app/station.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data_setup.h"
#include "memory/memory_bytes.h"
#include "store/reference_load.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// Open reports each file it creates through made; on an empty directory that is all six data
// files, and the vector comparison also fixes their order, which is the byte order of the names.
TEST(StationTest, EmptyDirectoryGetsEveryFile) {
    TempDir dir;
    std::vector<std::string> made;
    auto station = app::Station::open(dir.path(), app::shippedDataDir(), made);
    ASSERT_TRUE(station) << station.error().text();
    EXPECT_EQ(made, (std::vector<std::string>{"Config.DAT", "Frecs.DAT", "IDIOMAS.DAT",
                                              "IDIOMAS.IND", "MEMORIAS.DAT", "MEMORIAS.IND"}));
    // A new configuration starts in normal mode, where reference files such as kPaises stay
    // closed, so keyedFile answers nullptr for them.
    EXPECT_FALSE((*station)->maintenanceMode());
    EXPECT_GT((*station)->bandPlan().segmentCount(), 50);
    // The comparison is exact, so the blank at the end of the port settings is part of the value
    // the station must return.
    EXPECT_EQ((*station)->portSettings(), "9600,n,8,1 ");
    EXPECT_EQ((*station)->keyedFile(store::kPaises), nullptr);

    // A second start makes nothing and keeps every byte.
    std::string config = readFile(dir / "Config.DAT");
    // The first station is released before the second open on the same directory, so the second
    // start finds exactly what the first one wrote.
    station->reset();
    auto again = app::Station::open(dir.path(), app::shippedDataDir(), made);
    ASSERT_TRUE(again);
    // made held six names after the first start; coming back empty shows that open clears it
    // rather than appending, and that nothing was created this time.
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(readFile(dir / "Config.DAT"), config);
}

// Only the mode letter differs from a default configuration, and that alone makes open start in
// maintenance mode with every keyed file open.
TEST(StationTest, MaintenanceModeOpensTheReferenceAndLogFiles) {
    TempDir dir;
    app::Config c;
    c.modeLetter = app::kMaintenanceModeLetter;
    ASSERT_TRUE(app::writeConfig(dir.path(), c));
    std::vector<std::string> made;
    auto station = app::Station::open(dir.path(), app::shippedDataDir(), made);
    ASSERT_TRUE(station) << station.error().text();
    EXPECT_TRUE((*station)->maintenanceMode());
    // Each keyed file must be open and must also have its table file, named by tableName, in the
    // data directory.
    for (const store::KeyedFileSpec* spec : store::allKeyedFiles()) {
        EXPECT_NE((*station)->keyedFile(*spec), nullptr) << spec->id;
        EXPECT_TRUE(std::filesystem::exists(dir / std::string(spec->tableName)));
    }
    // The reference files are loaded from the shipped column files, with their tables built.
    for (const store::KeyedFileSpec* spec : store::loadableReferenceFiles()) {
        // At least three records show that data was loaded into each reference file, and its file
        // name in made shows that this start created it.
        EXPECT_GT((*station)->keyedFile(*spec)->recordCount(), 2) << spec->id;
        EXPECT_NE(std::find(made.begin(), made.end(), std::string(spec->fileName)), made.end())
            << spec->id;
        for (const std::string& column : store::columnFileNames(*spec))
            EXPECT_TRUE(std::filesystem::exists(dir / column)) << column;
    }
    // search gives the record number of a key; ESP is expected in record 1 of the loaded country
    // file.
    auto found = (*station)->keyedFile(store::kPaises)->search("ESP");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
}

// The command line's --maintenance: this start in maintenance mode, the configuration untouched.
TEST(StationTest, MaintenanceAskedForLeavesTheConfigurationAsItWas) {
    TempDir dir;
    // A default configuration is written first so that its bytes can be compared after the start;
    // its first byte is 'P', not the maintenance letter.
    ASSERT_TRUE(app::writeConfig(dir.path(), app::Config{}));
    const std::string config = readFile(dir / "Config.DAT");
    ASSERT_EQ(config[0], 'P');
    std::vector<std::string> made;
    // The trailing true asks for maintenance on this start only: the station reports maintenance
    // while the configuration it loaded still reports normal mode.
    auto station = app::Station::open(dir.path(), app::shippedDataDir(), made, true);
    ASSERT_TRUE(station) << station.error().text();
    EXPECT_TRUE((*station)->maintenanceMode());
    EXPECT_FALSE((*station)->config().maintenanceMode());
    EXPECT_NE((*station)->keyedFile(store::kContactos), nullptr);
    // Contact extras are opened along with the contacts file, and the prefix file is loaded with
    // data.
    EXPECT_NE((*station)->contactExtras(), nullptr);
    EXPECT_GT((*station)->keyedFile(store::kPrefijos)->recordCount(), 2);
    station->reset();
    // Checked after reset, so a configuration written back on closing would show up here as a
    // changed byte.
    EXPECT_EQ(readFile(dir / "Config.DAT"), config);
    // The next start without it is in normal mode again.
    auto normal = app::Station::open(dir.path(), app::shippedDataDir(), made);
    ASSERT_TRUE(normal);
    EXPECT_FALSE((*normal)->maintenanceMode());
    // Without the flag the contacts file stays closed, so the earlier flag left nothing behind.
    EXPECT_EQ((*normal)->keyedFile(store::kContactos), nullptr);
}

TEST(StationTest, BrokenFilesStopStartUpAndStayAsTheyWere) {
    // Each case names a file, the bytes written over it and the expected start of the error text;
    // the memory cases build whole files from a header, an end record and one record.
    struct Case {
        std::string file;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"Config.DAT", "P0", "Config.DAT: the file holds 2 bytes; the configuration record has 19"},
        {"Frecs.DAT", std::string(138 * 2, '\0'), "Frecs.DAT"},
        {"MEMORIAS.DAT", std::string(52, 'x'), "MEMORIAS.DAT"},
        // The memory file's chain is checked whole: a loop, a link back that is wrong, and a
        // count beyond the end.
        {"MEMORIAS.DAT",
         memory_test::header("00003", 2, 3) + memory_test::endRecord(" 2", 3, 1) +
             memory_test::record("005", "00000", "0000000000", "", 1, 3),
         "MEMORIAS.DAT: record 3: next record 3 was reached before"},
        {"MEMORIAS.DAT",
         memory_test::header("00003", 2, 3) + memory_test::endRecord(" 2", 1, 1) +
             memory_test::record("005", "00000", "0000000000", "", 1, 2),
         "MEMORIAS.DAT: record 2: previous record is 1, the chain comes from 3"},
        {"MEMORIAS.DAT",
         memory_test::header("00004", 2, 3) + memory_test::endRecord(" 2", 3, 1) +
             memory_test::record("005", "00000", "0000000000", "", 1, 2),
         "MEMORIAS.DAT: the header counts 4 records but the file holds 3"},
        {"IDIOMAS.IND", "short\r\n", "IDIOMAS.IND: the access table has 1 lines; it needs 200"},
    };
    for (const Case& c : cases) {
        // Names the file in any failure; the four MEMORIAS.DAT cases are then told apart only by
        // their expected text.
        SCOPED_TRACE(c.file);
        TempDir dir;
        std::vector<std::string> made;
        {
            // The inner scope ends the first station before its file is overwritten.
            auto first = app::Station::open(dir.path(), app::shippedDataDir(), made);
            ASSERT_TRUE(first);
        }
        testing_support::writeFile(dir / c.file, c.bytes);
        auto station = app::Station::open(dir.path(), app::shippedDataDir(), made);
        ASSERT_FALSE(station);
        // Only as many leading characters of the error text as the expected string has are
        // compared, so cases giving just a file name check only that the message starts with it.
        EXPECT_EQ(station.error().text().substr(0, c.error.size()), c.error);
        // The failed start must leave the broken bytes exactly as written rather than replace them
        // with a fresh file.
        EXPECT_EQ(readFile(dir / c.file), c.bytes);
    }
}

// An empty directory stands as the shipped data; open must fail and put F1.CSV in the error's file
// field.
TEST(StationTest, MissingShippedDataIsNamed) {
    TempDir dir, empty;
    std::vector<std::string> made;
    auto station = app::Station::open(dir.path(), empty.path(), made);
    ASSERT_FALSE(station);
    EXPECT_EQ(station.error().file, "F1.CSV");
}

}  // namespace
