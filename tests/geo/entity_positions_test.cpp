// The prefix positions reader: the three aligned column files PRE01.CSV, PRE06.CSV and
// PRE07.CSV, written here byte by byte, read in every encoding and line end the column loads
// take; damaged, short and oversized files give an error naming the file and the line.
#include "geo/entity_positions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

using geo::EntityPositions;
using testing_support::TempDir;
using testing_support::writeFile;

// The contents of the three column files; line n of each file belongs to the same prefix.
struct Files {
    std::string prefixes, latitudes, longitudes;
};

// Always writes the names in upper case; the test on letter case writes its own names instead.
void write(const TempDir& dir, const Files& files) {
    writeFile(dir / "PRE01.CSV", files.prefixes);
    writeFile(dir / "PRE06.CSV", files.latitudes);
    writeFile(dir / "PRE07.CSV", files.longitudes);
}

// Four prefixes with their latitudes and longitudes, each line ended by CR LF.
const Files kGood = {"4U1ITU\r\nEA\r\nEA8\r\nVK0EK\r\n", "46.17\r\n40.37\r\n28.32\r\n-53.08\r\n",
                     "6.05\r\n-4.88\r\n-15.85\r\n73.50\r\n"};

// find matches only the whole prefix: trailing blanks up to six characters are ignored, a leading
// blank is not, and letter case counts.
TEST(EntityPositionsTest, FindsTheExactPrefixOnly) {
    TempDir dir;
    write(dir, kGood);
    auto table = EntityPositions::load(dir.path());
    ASSERT_TRUE(table) << table.error().text();
    // One entry for each of the four lines.
    EXPECT_EQ(table->size(), 4u);
    struct Case {
        std::string prefix;
        bool found;
        double lat, lon;
    } cases[] = {
        {"4U1ITU", true, 46.17, 6.05},
        {"EA8", true, 28.32, -15.85},
        {"EA8   ", true, 28.32, -15.85},  // the record's field, padded to six
        {"EA", true, 40.37, -4.88},
        {"VK0EK", true, -53.08, 73.50},
        {"EA8ABC", false, 0, 0},  // no leading part is tried
        {"EA4", false, 0, 0},
        {"E", false, 0, 0},
        {"ea8", false, 0, 0},  // as the prefix file, letter case counts
        {"", false, 0, 0},
        {"      ", false, 0, 0},
        {"4U1ITUX", false, 0, 0},  // longer than a prefix can be
        {" EA8", false, 0, 0},
    };
    for (const Case& c : cases) {
        auto found = table->find(c.prefix);
        // Stops the case on a wrong answer, so the values are read only where a prefix was found.
        ASSERT_EQ(found.has_value(), c.found) << "\"" << c.prefix << "\"";
        if (!c.found) continue;
        EXPECT_DOUBLE_EQ(found->latitude, c.lat) << c.prefix;
        EXPECT_DOUBLE_EQ(found->longitude, c.lon) << c.prefix;
    }
}

// Each case loads its own directory; the last two show a long line cut to six characters and a
// repeated prefix keeping the values from its first line.
TEST(EntityPositionsTest, ReadsTheEncodingsAndLineEndsOfColumnFiles) {
    struct Case {
        const char* what;
        Files files;
        std::string prefix;
        double lat, lon;
    } cases[] = {
        {"LF line ends, no end at the last line",
         {"K\nKH6", "37.53\n21.12", "-91.67\n-157.48"},
         "KH6",
         21.12,
         -157.48},
        {"CR line ends",
         {"K\rKH6\r", "37.53\r21.12\r", "-91.67\r-157.48\r"},
         "KH6",
         21.12,
         -157.48},
        {"UTF-8 with a byte-order mark",
         {"\xEF\xBB\xBF"
          "K\r\nKH6\r\n",
          "37.53\r\n21.12\r\n", "-91.67\r\n-157.48\r\n"},
         "KH6",
         21.12,
         -157.48},
        {"blanks around the numbers, a plus sign, whole degrees",
         {"K\r\nKH6\r\n", " 37.53 \r\n+21\r\n", "-91.67\r\n -157 \r\n"},
         "KH6",
         21,
         -157},
        {"limits of the ranges",
         {"K\r\nKH6\r\n", "90\r\n-90.0\r\n", "-180\r\n180.00\r\n"},
         "K",
         90,
         -180},
        {"a prefix line longer than six characters is cut as the load cuts it",
         {"KH6ABCD\r\n", "21.12\r\n", "-157.48\r\n"},
         "KH6ABC",
         21.12,
         -157.48},
        {"a prefix given twice keeps its first line",
         {"KH6\r\nKH6\r\n", "21.12\r\n1\r\n", "-157.48\r\n1\r\n"},
         "KH6",
         21.12,
         -157.48},
    };
    // A fresh directory per case, so no file from an earlier case is read.
    for (const Case& c : cases) {
        TempDir dir;
        write(dir, c.files);
        auto table = EntityPositions::load(dir.path());
        ASSERT_TRUE(table) << c.what << ": " << table.error().text();
        auto found = table->find(c.prefix);
        ASSERT_TRUE(found) << c.what;
        EXPECT_DOUBLE_EQ(found->latitude, c.lat) << c.what;
        EXPECT_DOUBLE_EQ(found->longitude, c.lon) << c.what;
    }
}

// Each of the three names is written in a different mixture of cases and must still be found.
TEST(EntityPositionsTest, FileNamesMatchWithoutRegardToLetterCase) {
    TempDir dir;
    writeFile(dir / "pre01.csv", kGood.prefixes);
    writeFile(dir / "Pre06.Csv", kGood.latitudes);
    writeFile(dir / "PRE07.csv", kGood.longitudes);
    auto table = EntityPositions::load(dir.path());
    ASSERT_TRUE(table) << table.error().text();
    EXPECT_TRUE(table->find("VK0EK"));
}

// Line numbers count from 1, length checks compare each number file with PRE01.CSV, and only a
// plain decimal with a point, optional sign and surrounding blanks is taken as a number.
TEST(EntityPositionsTest, BadFilesGiveAnErrorNamingTheFileAndLine) {
    struct Case {
        const char* what;
        Files files;
        store::ErrorCode code;
        std::string text;  // the error's whole text
    } cases[] = {
        {"a short latitude file",
         {"K\r\nKH6\r\nKL7\r\n", "37.53\r\n21.12\r\n", "1\r\n2\r\n3\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: the file has 2 lines but PRE01.CSV has 3"},
        {"a longer longitude file",
         {"K\r\n", "37.53\r\n", "1\r\n2\r\n"},
         store::ErrorCode::Corrupt,
         "PRE07.CSV: the file has 2 lines but PRE01.CSV has 1"},
        {"a latitude beyond the pole",
         {"K\r\nKH6\r\n", "37.53\r\n90.01\r\n", "1\r\n2\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: line 2: \"90.01\" is not a latitude in degrees (-90 to 90)"},
        {"a longitude beyond the date line",
         {"K\r\n", "37.53\r\n", "-180.5\r\n"},
         store::ErrorCode::Corrupt,
         "PRE07.CSV: line 1: \"-180.5\" is not a longitude in degrees (-180 to 180)"},
        {"a decimal comma",
         {"K\r\n", "37,53\r\n", "1\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: line 1: \"37,53\" is not a latitude in degrees (-90 to 90)"},
        {"an exponent",
         {"K\r\n", "1\r\n", "1e2\r\n"},
         store::ErrorCode::Corrupt,
         "PRE07.CSV: line 1: \"1e2\" is not a longitude in degrees (-180 to 180)"},
        {"not a number",
         {"K\r\n", "nan\r\n", "1\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: line 1: \"nan\" is not a latitude in degrees (-90 to 90)"},
        {"an empty number line",
         {"K\r\nKH6\r\n", "1\r\n\r\n", "1\r\n2\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: line 2: \"\" is not a latitude in degrees (-90 to 90)"},
        {"a sign alone",
         {"K\r\n", "-\r\n", "1\r\n"},
         store::ErrorCode::Corrupt,
         "PRE06.CSV: line 1: \"-\" is not a latitude in degrees (-90 to 90)"},
        {"an empty prefix line",
         {"K\r\n   \r\n", "1\r\n2\r\n", "1\r\n2\r\n"},
         store::ErrorCode::Corrupt,
         "PRE01.CSV: line 2: the prefix is empty"},
        {"a control character in a prefix",
         {"K\x01\r\n", "1\r\n", "1\r\n"},
         store::ErrorCode::Corrupt,
         "PRE01.CSV: line 1: the prefix holds a control character"},
    };
    // The whole text is compared, so the file name, line number, quoted value and range must
    // match.
    for (const Case& c : cases) {
        TempDir dir;
        write(dir, c.files);
        auto table = EntityPositions::load(dir.path());
        ASSERT_FALSE(table) << c.what;
        EXPECT_EQ(table.error().code, c.code) << c.what;
        EXPECT_EQ(table.error().text(), c.text) << c.what;
    }
}

// Four separate directories: a missing file, a folder in a file's place, an oversized file and too
// many lines.
TEST(EntityPositionsTest, MissingAndOversizedFilesAreNamed) {
    {
        TempDir dir;
        writeFile(dir / "PRE01.CSV", kGood.prefixes);
        writeFile(dir / "PRE06.CSV", kGood.latitudes);
        auto table = EntityPositions::load(dir.path());
        ASSERT_FALSE(table);
        // PRE07.CSV is missing and must be reported as NotFound under its own name.
        EXPECT_EQ(table.error().code, store::ErrorCode::NotFound);
        EXPECT_EQ(table.error().file, "PRE07.CSV");
    }
    {
        TempDir dir;
        write(dir, kGood);
        std::filesystem::remove(dir / "PRE06.CSV");
        // The name exists but is not a file, and the error still names it.
        std::filesystem::create_directory(dir / "PRE06.CSV");  // a folder in the file's place
        auto table = EntityPositions::load(dir.path());
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().file, "PRE06.CSV");
    }
    {
        TempDir dir;
        write(dir, kGood);
        // One byte over kMaxFileBytes gives Refused, with the limit written out in the message.
        writeFile(dir / "PRE01.CSV", std::string(EntityPositions::kMaxFileBytes + 1, 'K'));
        auto table = EntityPositions::load(dir.path());
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().code, store::ErrorCode::Refused);
        EXPECT_EQ(table.error().text(), "PRE01.CSV: the file is larger than 4194304 bytes");
    }
    {
        // One line more than the prefix file can hold records, each file within its size.
        std::string lines;
        // The loop runs from 0 to kMaxLines inclusive, writing kMaxLines + 1 lines into each file.
        for (std::size_t i = 0; i <= EntityPositions::kMaxLines; ++i) lines += "1\r\n";
        TempDir dir;
        write(dir, {lines, lines, lines});
        auto table = EntityPositions::load(dir.path());
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().text(), "PRE01.CSV: more than 32765 lines");
    }
}

// A default table holds nothing, and three files with no lines load without error into a table
// that finds nothing.
TEST(EntityPositionsTest, AnEmptyTableFindsNothing) {
    EntityPositions none;
    EXPECT_EQ(none.size(), 0u);
    EXPECT_FALSE(none.find("EA"));
    TempDir dir;
    write(dir, {"", "", ""});  // files with no line
    auto table = EntityPositions::load(dir.path());
    ASSERT_TRUE(table) << table.error().text();
    EXPECT_FALSE(table->find("EA"));
}

}  // namespace
