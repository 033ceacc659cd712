// The band-plan load from F1.CSV .. F5.CSV: the exact bytes of Frecs.DAT, the refusals that
// leave the old file alone, and the shipped column files.
#include "panel/band_plan_load.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "panel/band_plan.h"
#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;
using panel::loadBandPlan;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

using testing_support::fileNames;

// A text padded with blanks to `width` bytes (the values here are never longer).
std::string pad(std::string_view value, std::size_t width) {
    std::string out(value);
    // resize also cuts a longer value down to width, so every text field keeps its fixed size and
    // the record stays 138 bytes.
    out.resize(width, ' ');
    return out;
}

// One 138-byte band-plan record from its parts: 4-byte singles and 2-byte links given as bytes,
// texts padded here.
std::string record(std::string_view start, std::string_view end, std::string_view band,
                   std::string_view spanish, std::string_view english, std::string_view previous,
                   std::string_view next) {
    // Fields in order: start at bytes 0..3, end at 4..7, band at 8..13, a 40-byte blank field at
    // 14..53, the Spanish text at 54..93, the English text at 94..133, the previous link at
    // 134..135 and the next link at 136..137. That makes 4 + 4 + 6 + 3 × 40 + 2 + 2 = 138.
    return std::string(start) + std::string(end) + pad(band, 6) + pad("", 40) + pad(spanish, 40) +
           pad(english, 40) + std::string(previous) + std::string(next);
}

// Zero is the start of the header record.
const std::string kZero = "\x00\x00\x00\x00"s;
// In the header's end field this value is the record count: header, three segments and trailer.
const std::string kFive = "\x00\x00\xA0\x40"s;    // 5.0f
const std::string k1810 = "\x00\x40\xE2\x44"s;    // 1810.0f
const std::string k2000 = "\x00\x00\xFA\x44"s;    // 2000.0f
const std::string k3500 = "\x00\xC0\x5A\x45"s;    // 3500.0f
const std::string k3800 = "\x00\x80\x6D\x45"s;    // 3800.0f
const std::string k14000 = "\x00\xC0\x5A\x46"s;   // 14000.0f
const std::string k14350 = "\x00\x38\x60\x46"s;   // 14350.0f
// The trailer carries this value as both its start and its end.
const std::string k999999 = "\xF0\x23\x74\x49"s;  // 999999.0f
// Links are 2-byte record numbers counted from 1, low byte first.
const std::string kLink1 = "\x01\x00"s, kLink2 = "\x02\x00"s, kLink3 = "\x03\x00"s;
const std::string kLink4 = "\x04\x00"s, kLink5 = "\x05\x00"s;

// Three segments; the descriptions with commas are quoted, one holds a Windows-1252 byte.
void writeThreeLines(const TempDir& dir) {
    // F1 holds the starts, F2 the ends, F3 the bands, F4 the Spanish and F5 the English
    // descriptions, one CRLF line per segment, so line n of every file belongs to segment n.
    writeFile(dir / "F1.CSV", "1810\r\n3500\r\n14000\r\n");
    writeFile(dir / "F2.CSV", "2000\r\n3800\r\n14350\r\n");
    // The second segment's band "ND" is stored as six blanks, as kThreeLinePlan's third record
    // shows.
    writeFile(dir / "F3.CSV", "160m\r\nND\r\n20m\r\n");
    // The enclosing quotes are stripped and the commas inside them kept; the byte 0xE9 is copied
    // unchanged into the record.
    writeFile(dir / "F4.CSV", "\"CW, QRP 1836\"\r\nTodos los modos\r\n\"Sat\xE9lite, DX\"\r\n");
    writeFile(dir / "F5.CSV", "\"CW, QRP 1836\"\r\nAll modes\r\n\"Satellite, DX\"\r\n");
}

// The header's links point back to the last record 5 and on to the first segment 2. Each segment
// links to its neighbours, and the trailer's next link returns to the header, record 1, so the
// chain closes into a ring. Record 3, for example, holds previous 2 and next 4.
const std::string kThreeLinePlan =
    record(kZero, kFive, "", "", "", kLink5, kLink2) +
    record(k1810, k2000, "160m", "CW, QRP 1836", "CW, QRP 1836", kLink1, kLink3) +
    record(k3500, k3800, "", "Todos los modos", "All modes", kLink2, kLink4) +
    record(k14000, k14350, "20m", "Sat\xE9lite, DX", "Satellite, DX", kLink3, kLink5) +
    record(k999999, k999999, "", "", "", kLink4, kLink1);

TEST(BandPlanLoad, ThreeLinesWriteHeaderSegmentsAndTrailer) {
    TempDir dir;
    writeThreeLines(dir);
    // The second call runs only when the first fails, to put the refusal's text into the failure
    // message.
    ASSERT_TRUE(loadBandPlan(dir.path())) << loadBandPlan(dir.path()).text();
    const std::string written = readFile(dir / "Frecs.DAT");
    // Three lines give three segments plus header and trailer: 5 × 138 = 690 bytes.
    ASSERT_EQ(written.size(), 5u * 138u);
    // Comparing record by record makes a failure name the record that differs.
    for (std::size_t r = 0; r < 5; ++r) {
        EXPECT_EQ(written.substr(r * 138, 138), kThreeLinePlan.substr(r * 138, 138))
            << "record " << r + 1;
    }
}

TEST(BandPlanLoad, BlankLinesAfterTheLastSegmentAreIgnored) {
    TempDir dir;
    writeThreeLines(dir);
    // The empty and blank-only lines after the last segment count as no segments, so the output
    // equals the plan written without them.
    writeFile(dir / "F1.CSV", "1810\r\n3500\r\n14000\r\n\r\n  \r\n");
    writeFile(dir / "F5.CSV", "\"CW, QRP 1836\"\r\nAll modes\r\n\"Satellite, DX\"\r\n\r\n");
    ASSERT_TRUE(loadBandPlan(dir.path()));
    EXPECT_EQ(readFile(dir / "Frecs.DAT"), kThreeLinePlan);
}

// One segment built from single-line column files; F2 and F5 are fixed by the test, so each case
// varies only the start, the band and the Spanish text.
struct FieldCase {
    const char* name;
    std::string f1;       // the one line of F1.CSV
    std::string f3;       // the one line of F3.CSV
    std::string f4;       // the one line of F4.CSV
    // Compared as the raw bytes of the stored single, not as a number.
    std::string start;    // expected bytes 0..3 of record 2
    std::string band;     // expected bytes 8..13
    std::string spanish;  // expected bytes 54..93
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << c.name;
}

class BandPlanLoadFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BandPlanLoadFields, OneLineIsStoredAsExpected) {
    const FieldCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "F1.CSV", c.f1 + "\r\n");
    writeFile(dir / "F2.CSV", "20000\r\n");
    writeFile(dir / "F3.CSV", c.f3 + "\r\n");
    writeFile(dir / "F4.CSV", c.f4 + "\r\n");
    writeFile(dir / "F5.CSV", "x\r\n");
    ASSERT_TRUE(loadBandPlan(dir.path()));
    // Record 2, at bytes 138..275, is the only segment; record 1 is the header.
    const std::string segment = readFile(dir / "Frecs.DAT").substr(138, 138);
    EXPECT_EQ(segment.substr(0, 4), c.start);
    EXPECT_EQ(segment.substr(8, 6), c.band);
    EXPECT_EQ(segment.substr(54, 40), c.spanish);
}

// Exactly 40 characters, the width of a description field.
const std::string k40 = "0123456789012345678901234567890123456789";

// The start is read from the line's first five characters, as the refusal of "     3500" further
// down also shows. A leading blank and text after the number are accepted. The band keeps at most
// four characters, so "160 m" becomes "160", and a band of "ND" or "NDX" is stored blank. A
// description loses its enclosing quotes and is cut to 40 bytes; a quoted 40-character text fits
// because the quotes are not counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandPlanLoadFields,
    ::testing::Values(
        FieldCase{"plain", "1810", "160m", "CW", k1810, "160m  ", pad("CW", 40)},
        FieldCase{"leading_blank", " 1810", "80m", "CW", k1810, "80m   ", pad("CW", 40)},
        FieldCase{"text_after_number", "1810 kHz", "ND", "CW", k1810, "      ", pad("CW", 40)},
        FieldCase{"only_five_characters", "18100.5", "NDX", "CW", "\x00\x68\x8D\x46"s, "      ",
                  pad("CW", 40)},
        FieldCase{"fraction_cut_at_five", "1838.25", "20 m", "CW", "\x00\xC0\xE5\x44"s, "20 m  ",
                  pad("CW", 40)},
        FieldCase{"band_cut_to_four", "1810", "160 m", "CW", k1810, "160   ", pad("CW", 40)},
        FieldCase{"quotes_removed", "1810", "160m", "\"Todos, digi\"", k1810, "160m  ",
                  pad("Todos, digi", 40)},
        FieldCase{"quoted_forty_fits", "1810", "160m", "\"" + k40 + "\"", k1810, "160m  ", k40},
        FieldCase{"longer_cut_to_forty", "1810", "160m", k40 + "XYZ", k1810, "160m  ", k40}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads once with 40-character descriptions in every row, then again with the shorter three-line
// texts. The result must match kThreeLinePlan byte for byte, so the blanks padding the shorter
// texts overwrite whatever the first load left.
TEST(BandPlanLoad, ALongerOldDescriptionLeavesNothingBehind) {
    TempDir dir;
    writeThreeLines(dir);
    writeFile(dir / "F4.CSV", std::string(40, 'X') + "\r\n" + std::string(40, 'Y') + "\r\n" +
                                  std::string(40, 'Z') + "\r\n");
    // Quoted in F5 too, so the first load also passes through the quote handling in the English
    // column.
    writeFile(dir / "F5.CSV", "\"A, B\"\r\nC\r\nD\r\n");
    ASSERT_TRUE(loadBandPlan(dir.path()));
    writeThreeLines(dir);
    ASSERT_TRUE(loadBandPlan(dir.path()));
    EXPECT_EQ(readFile(dir / "Frecs.DAT"), kThreeLinePlan);
}

TEST(BandPlanLoad, AnOldFileOfAnyLetterCaseIsReplacedInPlace) {
    TempDir dir;
    writeThreeLines(dir);
    // Ten records of filler under an upper-case name.
    writeFile(dir / "FRECS.DAT", std::string(10 * 138, 'O'));
    ASSERT_TRUE(loadBandPlan(dir.path()));
    // Read back under the same upper-case name it had before the load.
    EXPECT_EQ(readFile(dir / "FRECS.DAT"), kThreeLinePlan);
    // The name list holds no second band-plan file, so the old file was written over rather than a
    // new Frecs.DAT created beside it.
    EXPECT_EQ(fileNames(dir.path()), (std::set<std::string>{"F1.CSV", "F2.CSV", "F3.CSV", "F4.CSV",
                                                            "F5.CSV", "FRECS.DAT"}));
}

// One bad column file: which file to damage, how to damage it, and the error code and text
// expected.
struct Refusal {
    const char* name;
    const char* file;      // the column file to change
    const char* contents;  // its new bytes, or nullptr to delete it
    store::ErrorCode code;
    const char* text;
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const Refusal& c) {
    return out << c.name;
}

class BandPlanLoadRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(BandPlanLoadRefusals, NameTheFileAndLineAndKeepTheOldFile) {
    const Refusal& c = GetParam();
    TempDir dir;
    writeThreeLines(dir);
    // Not a valid plan: only its bytes are compared afterwards, to prove the refused load left it
    // untouched.
    const std::string old = "an older band plan that must survive" + std::string(100, '\x01');
    writeFile(dir / "Frecs.DAT", old);
    if (c.contents) {
        writeFile(dir / c.file, c.contents);
    } else {
        std::filesystem::remove(dir / c.file);
    }
    // Taken before the load so the check below catches any temporary file left behind.
    const auto before = fileNames(dir.path());

    store::Status status = loadBandPlan(dir.path());

    // store::Status tests false when the load was refused.
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, c.code);
    EXPECT_EQ(status.text(), c.text);
    EXPECT_EQ(readFile(dir / "Frecs.DAT"), old);
    EXPECT_EQ(fileNames(dir.path()), before);  // no new file left beside the old one
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandPlanLoadRefusals,
    ::testing::Values(
        Refusal{"missing_f3", "F3.CSV", nullptr, store::ErrorCode::NotFound,
                "F3.CSV: the file does not exist"},
        Refusal{"f2_shorter", "F2.CSV", "2000\r\n3800\r\n", store::ErrorCode::Refused,
                "F2.CSV: line 3: missing; F1.CSV has 3 lines"},
        Refusal{"f4_empty", "F4.CSV", "", store::ErrorCode::Refused,
                "F4.CSV: line 1: missing; F1.CSV has 3 lines"},
        Refusal{"f5_longer", "F5.CSV", "a\r\nb\r\nc\r\nd\r\n", store::ErrorCode::Refused,
                "F5.CSV: line 4: more lines than F1.CSV, which has 3"},
        Refusal{"start_not_a_number", "F1.CSV", "1810\r\nabc\r\n14000\r\n",
                store::ErrorCode::Refused,
                "F1.CSV: line 2: the start \"abc\" is not a number of kHz"},
        Refusal{"number_after_five_characters", "F1.CSV", "1810\r\n     3500\r\n14000\r\n",
                store::ErrorCode::Refused,
                "F1.CSV: line 2: the start \"     \" is not a number of kHz"},
        Refusal{"end_blank", "F2.CSV", "2000\r\n3800\r\n\r\n", store::ErrorCode::Refused,
                "F2.CSV: line 3: the end \"\" is not a number of kHz"},
        Refusal{"end_below_start", "F2.CSV", "1800\r\n3800\r\n14350\r\n", store::ErrorCode::Refused,
                "F2.CSV: line 1: the end 1800 is below the start 1810"},
        Refusal{"start_zero", "F1.CSV", "0\r\n3500\r\n14000\r\n", store::ErrorCode::Refused,
                "F1.CSV: line 1: the start 0 lies outside the transceiver's range (100 to 30000 "
                "kHz)"},
        Refusal{"start_below_zero", "F1.CSV", "1810\r\n-5\r\n14000\r\n", store::ErrorCode::Refused,
                "F1.CSV: line 2: the start -5 lies outside the transceiver's range (100 to 30000 "
                "kHz)"},
        Refusal{"start_below_the_range", "F1.CSV", "99.9\r\n3500\r\n14000\r\n",
                store::ErrorCode::Refused,
                "F1.CSV: line 1: the start 99.9 lies outside the transceiver's range (100 to "
                "30000 kHz)"},
        Refusal{"end_above_the_range", "F2.CSV", "2000\r\n3800\r\n30001\r\n",
                store::ErrorCode::Refused,
                "F2.CSV: line 3: the end 30001 lies outside the transceiver's range (100 to "
                "30000 kHz)"},
        Refusal{"f1_empty", "F1.CSV", "\r\n", store::ErrorCode::Refused,
                "F1.CSV: line 1: the file holds no band-plan segment"},
        Refusal{"start_with_an_exponent", "F1.CSV", "1810\r\n3.5e3\r\n14000\r\n",
                store::ErrorCode::Refused,
                "F1.CSV: line 2: the start \"3.5e3\" is written with an exponent; write the kHz "
                "in digits"}),
    [](const auto& info) { return std::string(info.param.name); });

// The band-plan column files shipped in data/.
std::filesystem::path shippedData() {
    // TSFREC_SOURCE_DATA, when set, names the directory; otherwise the relative path data is
    // resolved against the working directory.
    const char* dir = std::getenv("TSFREC_SOURCE_DATA");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("data");
}

std::string readShipped(const std::string& name) {
    return readFile(shippedData() / name);
}

TEST(ShippedBandPlan, ColumnFilesAreCrLfLinesWithinTheirWidths) {
    // The widths match how many characters the load reads from each column, as the field cases
    // above show.
    const std::map<std::string, std::size_t> widths = {
        {"F1.CSV", 5}, {"F2.CSV", 5}, {"F3.CSV", 4}, {"F4.CSV", 40}, {"F5.CSV", 40}};
    for (const auto& [name, width] : widths) {
        const std::string bytes = readShipped(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Also catches a last line that lacks its CRLF.
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        std::size_t from = 0, line = 1;
        while (from < bytes.size()) {
            const std::size_t lf = bytes.find('\n', from);
            ASSERT_NE(lf, std::string::npos) << name;
            // An empty line fails here, which also keeps bytes[lf - 1] from reading before the
            // line's start.
            ASSERT_GT(lf, from) << name << " line " << line;
            ASSERT_EQ(bytes[lf - 1], '\r') << name << " line " << line;
            std::string value = bytes.substr(from, lf - 1 - from);
            // Only one pair of enclosing quotes is removed; any quote left inside fails the check
            // below.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            EXPECT_FALSE(value.empty()) << name << " line " << line;
            // The width is checked after the quotes are removed, as the load does for a quoted
            // 40-character text.
            EXPECT_LE(value.size(), width) << name << " line " << line;
            EXPECT_EQ(value.find('"'), std::string::npos) << name << " line " << line;
            from = lf + 1;
            ++line;
        }
    }
}

// A band's edges in kHz.
struct Band {
    float low;
    float high;
};

TEST(ShippedBandPlan, LoadsAndEverySegmentLiesInItsBandInAscendingOrder) {
    // The Region 1 HF amateur bands, 160 m to 10 m.
    const std::map<std::string, Band> bands = {
        {"160m", {1810, 2000}},  {"80m", {3500, 3800}},   {"40m", {7000, 7200}},
        {"30m", {10100, 10150}}, {"20m", {14000, 14350}}, {"17m", {18068, 18168}},
        {"15m", {21000, 21450}}, {"12m", {24890, 24990}}, {"10m", {28000, 29700}}};
    // The shipped files are copied into a temporary directory, so the load writes Frecs.DAT there
    // and not into data/.
    TempDir dir;
    for (const char* name : {"F1.CSV", "F2.CSV", "F3.CSV", "F4.CSV", "F5.CSV"})
        writeFile(dir / name, readShipped(name));
    ASSERT_TRUE(panel::loadBandPlan(dir.path())) << panel::loadBandPlan(dir.path()).text();
    auto plan = panel::BandPlan::open(dir.path());
    ASSERT_TRUE(plan) << plan.error().text();
    ASSERT_GT(plan->segmentCount(), 0);

    std::set<std::string> seen;
    float previousEnd = 0;
    // Records 2 .. segmentCount + 1 are the segments; record 1 is the header and the last record
    // is the trailer.
    for (int r = 2; r <= plan->segmentCount() + 1; ++r) {
        const panel::BandSegment s = plan->segment(r);
        auto band = bands.find(s.band);
        // An unknown band name stops the test here, before its bounds are looked up.
        ASSERT_NE(band, bands.end()) << "record " << r << " band \"" << s.band << "\"";
        seen.insert(s.band);
        EXPECT_GE(s.start, band->second.low) << "record " << r;
        EXPECT_LE(s.end, band->second.high) << "record " << r;
        EXPECT_LT(s.start, s.end) << "record " << r;
        // Greater-or-equal lets neighbouring segments share an edge.
        EXPECT_GE(s.start, previousEnd) << "record " << r;
        // Slots 1 and 2 hold the two descriptions, the ones that language codes 00 and 01 select.
        EXPECT_FALSE(s.descriptions[1].empty()) << "record " << r;
        EXPECT_FALSE(s.descriptions[2].empty()) << "record " << r;
        previousEnd = s.end;
    }
    // Every listed band must hold at least one segment.
    EXPECT_EQ(seen.size(), bands.size());
}

}  // namespace
