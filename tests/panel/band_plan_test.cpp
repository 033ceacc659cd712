// Reading Frecs.DAT at start-up: the checks of the header and the chain, the three rows shown
// for a band-plan bar position, and the search for the segment of a typed frequency.
#include "panel/band_plan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using panel::BandPlan;
using panel::BandPlanRow;
using testing_support::TempDir;
using testing_support::writeFile;

// Pads with blanks to width; resize cuts a longer value, so each field keeps its fixed size.
std::string pad(std::string_view value, std::size_t width) {
    std::string out(value);
    out.resize(width, ' ');
    return out;
}

// The four bytes of the float's bit pattern, lowest byte first.
std::string single(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return out;
}

// A 2-byte record number, low byte first; -1 becomes two 0xFF bytes, which the negative_link case
// expects to be reported as record -1.
std::string link(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The same 138-byte layout the loader writes: start, end, a 6-byte band, a blank 40-byte field,
// Spanish, English, then the previous and next links.
std::string record(float start, float end, std::string_view band, std::string_view spanish,
                   std::string_view english, int previous, int next) {
    return single(start) + single(end) + pad(band, 6) + pad("", 40) + pad(spanish, 40) +
           pad(english, 40) + link(previous) + link(next);
}

// Header, three segments (the second and third share the edge 14070.5), trailer.
std::vector<std::string> threeSegments() {
    // Header: start 0 and, in its end field, the count of 5 records; its previous link points to
    // the last record and its next link to the first segment.
    return {record(0, 5, "", "", "", 5, 2),
            record(1810, 2000, "160m", "CW y digitales", "CW and digital", 1, 3),
            record(14000, 14070.5f, "20m",
                   "Telegraf\xED"
                   "a",
                   "Telegraphy", 2, 4),
            record(14070.5f, 14350, "20m", "Todos los modos", "All modes", 3, 5),
            record(999999, 999999, "", "", "", 4, 1)};
}

// Concatenates records into the file's bytes; an empty list gives an empty file.
std::string join(const std::vector<std::string>& records) {
    std::string out;
    for (const auto& r : records) out += r;
    return out;
}

// Overwrites the 2-byte link at offset within one record and leaves the rest intact.
void setLink(std::string& record, int offset, int value) {
    record.replace(static_cast<std::size_t>(offset), 2, link(value));
}
// Byte offsets of the two links, after 4 + 4 + 6 + 3 × 40 = 134 bytes of fields.
constexpr int kPreviousOffset = 134;
constexpr int kNextOffset = 136;

TEST(BandPlan, OpensAndCountsTheSegments) {
    TempDir dir;
    // An upper-case name, while the other tests write Frecs.DAT; open finds either.
    writeFile(dir / "FRECS.DAT", join(threeSegments()));
    auto plan = BandPlan::open(dir.path());
    ASSERT_TRUE(plan) << plan.error().text();
    // Header, three segments and trailer make 5 records; only the middle three are segments.
    EXPECT_EQ(plan->recordCount(), 5);
    EXPECT_EQ(plan->segmentCount(), 3);
}

// The count in the header is single precision, read as a whole number rounded halves to even.
TEST(BandPlan, ACountThatIsNotWholeIsRounded) {
    // 4.6 and 5.4 round to 5. 4.5000005f lies just above the half and rounds up to 5. An exact 4.5
    // would go to the even 4, as the count_not_whole case below shows.
    for (const float counted : {4.6f, 5.4f, 4.5000005f}) {
        TempDir dir;
        auto records = threeSegments();
        // Bytes 4..7 of the header, its end field, hold the record count.
        records[0].replace(4, 4, single(counted));
        writeFile(dir / "Frecs.DAT", join(records));
        auto plan = BandPlan::open(dir.path());
        ASSERT_TRUE(plan) << counted << ": " << plan.error().text();
        EXPECT_EQ(plan->recordCount(), 5) << counted;
    }
}

// Four single blanks: what a row shows where the header or the trailer would stand.
const BandPlanRow kBlank = {" ", " ", " ", " "};

// position is the band-plan bar position, language the code that chooses the description,
// separator the decimal mark, and current the record expected as the selected segment.
struct RowsCase {
    const char* name;
    int position;
    const char* language;
    const char* separator;
    std::array<BandPlanRow, 3> rows;
    int current;
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const RowsCase& c) {
    return out << c.name;
}

class BandPlanRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(BandPlanRows, ShowThreeRecordsAroundTheCurrentSegment) {
    const RowsCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "Frecs.DAT", join(threeSegments()));
    auto plan = BandPlan::open(dir.path());
    ASSERT_TRUE(plan) << plan.error().text();
    // Position p shows records p, p + 1 and p + 2, with p + 1 as current. With positions 1..3 and
    // records 1..5, position 1 puts the header in the first row and position 3 puts the trailer in
    // the third.
    auto shown = plan->rows(c.position, c.language, c.separator);
    ASSERT_TRUE(shown) << shown.error().text();
    for (std::size_t row = 0; row < 3; ++row)
        EXPECT_EQ(shown->rows[row], c.rows[row]) << "row " << row + 1;
    EXPECT_EQ(shown->current.record, c.current);
    // The current segment's edges come back as numbers and are compared against segment(), apart
    // from the formatted rows.
    EXPECT_EQ(shown->current.start, plan->segment(c.current).start);
    EXPECT_EQ(shown->current.end, plan->segment(c.current).end);
}

// 00 picks the Spanish texts and 01 the English. Whole kHz show no decimals, so 1810 appears as
// "1810", while 14070.5 shows one decimal written with the given separator, "14070,5" for a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandPlanRows,
    ::testing::Values(RowsCase{"first_position_blank_first_row",
                               1,
                               "00",
                               ".",
                               {kBlank, BandPlanRow{"1810", "2000", "160m", "CW y digitales"},
                                BandPlanRow{"14000", "14070.5", "20m",
                                            "Telegraf\xED"
                                            "a"}},
                               2},
                      RowsCase{"middle_in_english",
                               2,
                               "01",
                               ".",
                               {BandPlanRow{"1810", "2000", "160m", "CW and digital"},
                                BandPlanRow{"14000", "14070.5", "20m", "Telegraphy"},
                                BandPlanRow{"14070.5", "14350", "20m", "All modes"}},
                               3},
                      RowsCase{"last_position_blank_third_row_comma",
                               3,
                               "00",
                               ",",
                               {BandPlanRow{"14000", "14070,5", "20m",
                                            "Telegraf\xED"
                                            "a"},
                                BandPlanRow{"14070,5", "14350", "20m", "Todos los modos"}, kBlank},
                               4}),
    [](const auto& info) { return std::string(info.param.name); });

// With three segments the positions run 1 .. 3, so 0 and 4 are both refused with a message that
// names the valid range.
TEST(BandPlan, APositionOutsideTheBarIsRefused) {
    TempDir dir;
    writeFile(dir / "Frecs.DAT", join(threeSegments()));
    auto plan = BandPlan::open(dir.path());
    ASSERT_TRUE(plan);
    for (int position : {0, 4}) {
        auto shown = plan->rows(position, "00", ".");
        ASSERT_FALSE(shown) << position;
        EXPECT_EQ(shown.error().text(), "Frecs.DAT: band-plan position " +
                                            std::to_string(position) + " is outside 1 .. 3");
    }
}

struct SlotCase {
    const char* code;
    int slot;
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const SlotCase& c) {
    return out << c.code;
}

class DescriptionSlot : public ::testing::TestWithParam<SlotCase> {};

// The slot is the code's number plus one: "01" and " 1" give 2 and "-1" gives 0. An empty code
// gives 1 like "00", and the case "07" expects 1, not 8.
TEST_P(DescriptionSlot, IsTheNumericValueOfTheLanguageCodePlusOne) {
    EXPECT_EQ(BandPlan::descriptionSlot(GetParam().code), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionSlot,
                         ::testing::Values(SlotCase{"00", 1}, SlotCase{"01", 2}, SlotCase{" 1", 2},
                                           SlotCase{"-1", 0}, SlotCase{"", 1}, SlotCase{"07", 1}));

// A frequency in kHz and the record expected to hold it.
struct SearchCase {
    const char* name;
    double frequency;
    int record;  // 0: no segment
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.name;
}

class BandPlanSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(BandPlanSearch, FindsTheFirstSegmentHoldingTheFrequency) {
    const SearchCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "Frecs.DAT", join(threeSegments()));
    auto plan = BandPlan::open(dir.path());
    ASSERT_TRUE(plan);
    // No value means that no segment holds the frequency.
    auto found = plan->findSegment(c.frequency);
    if (c.record == 0) {
        EXPECT_FALSE(found.has_value());
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->record, c.record);
    }
}

// Both edges are inclusive, so 1810 and 2000 find record 2. 14070.5 ends record 3 and starts
// record 4; it goes to record 3, the first in chain order. 14070.50001 and 14350.0004 differ from
// 14070.5 and 14350 by less than half a single-precision step near 14000 (about 0.00049), so they
// compare as those edges. The header's 0 and the trailer's 999999 find nothing, because those
// records are not segments.
INSTANTIATE_TEST_SUITE_P(Cases, BandPlanSearch,
                         ::testing::Values(SearchCase{"start_edge", 1810, 2},
                                           SearchCase{"end_edge", 2000, 2},
                                           SearchCase{"below_the_first", 1809.99, 0},
                                           SearchCase{"between_bands", 5000, 0},
                                           SearchCase{"shared_edge_goes_to_the_first", 14070.5, 3},
                                           SearchCase{"equal_in_single_precision", 14070.50001, 3},
                                           SearchCase{"inside_the_last", 14123.46, 4},
                                           SearchCase{"end_in_single_precision", 14350.0004, 4},
                                           SearchCase{"above_the_last", 14351, 0},
                                           SearchCase{"header_start", 0, 0},
                                           SearchCase{"trailer_start", 999999, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One corruption: damage edits the five records of threeSegments before they are written, and open
// must then fail with code and text.
struct Broken {
    const char* name;
    std::function<void(std::vector<std::string>&)> damage;
    store::ErrorCode code;
    const char* text;
};

// gtest names a failing case by this.
std::ostream& operator<<(std::ostream& out, const Broken& c) {
    return out << c.name;
}

class BrokenBandPlan : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenBandPlan, GivesAnErrorNamingTheFile) {
    const Broken& c = GetParam();
    TempDir dir;
    auto records = threeSegments();
    // Applied before joining, so an edit may also remove records, as empty_file does.
    c.damage(records);
    writeFile(dir / "Frecs.DAT", join(records));
    auto plan = BandPlan::open(dir.path());
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error().code, c.code);
    EXPECT_EQ(plan.error().text(), c.text);
}

// The chain checks expect each next link to name the following record and each previous link the
// preceding one, with the header's previous naming the last record. The trailer links back to the
// header only at the end. A link to a record already passed is reported as a loop, and a link
// beyond the file as out of range. Counts outside 3 .. 32767, a nan count, non-finite edges, edges
// outside 100 .. 30000 kHz and a start above its end are refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBandPlan,
    ::testing::Values(
        Broken{"next_zero", [](auto& r) { setLink(r[2], kNextOffset, 0); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 3 has no next record: the chain is broken"},
        Broken{"loop_back", [](auto& r) { setLink(r[3], kNextOffset, 2); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the chain loops: record 4 links back to record 2"},
        Broken{"trailer_loops_inside", [](auto& r) { setLink(r[4], kNextOffset, 3); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the chain loops: record 5 links back to record 3"},
        Broken{"self_loop", [](auto& r) { setLink(r[1], kNextOffset, 2); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the chain loops: record 2 links back to record 2"},
        Broken{"back_to_header_early", [](auto& r) { setLink(r[2], kNextOffset, 1); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the chain loops: record 3 links back to record 1"},
        Broken{"out_of_range", [](auto& r) { setLink(r[1], kNextOffset, 40); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 2 links to record 40, outside the 5 records"},
        Broken{"negative_link", [](auto& r) { setLink(r[1], kNextOffset, -1); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 2 links to record -1, outside the 5 records"},
        Broken{"skips_a_record", [](auto& r) { setLink(r[1], kNextOffset, 4); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 2 links to record 4 instead of the following record 3"},
        Broken{"previous_wrong", [](auto& r) { setLink(r[2], kPreviousOffset, 1); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 3 names record 1 as its previous, not record 2"},
        Broken{"header_previous_wrong", [](auto& r) { setLink(r[0], kPreviousOffset, 0); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the header's previous record is 0, not the last record 5"},
        Broken{"count_beyond_file", [](auto& r) { r[0].replace(4, 4, single(9)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the header counts 9 records but the file holds 5"},
        // A count that is not whole is rounded, halves to even: 4.5 counts 4 records here.
        Broken{"count_not_whole", [](auto& r) { r[0].replace(4, 4, single(4.5f)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the header's previous record is 5, not the last record 4"},
        Broken{"count_not_a_number", [](auto& r) { r[0].replace(4, 4, single(std::nanf(""))); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the header counts nan records; a band plan holds from 3 to 32767 "
               "(header, segments, trailer)"},
        Broken{"segment_start_not_a_number",
               [](auto& r) { r[2].replace(0, 4, single(std::nanf(""))); },
               store::ErrorCode::Corrupt, "Frecs.DAT: record 3: its start is nan, not a frequency"},
        Broken{"segment_end_infinite",
               [](auto& r) { r[1].replace(4, 4, single(std::numeric_limits<float>::infinity())); },
               store::ErrorCode::Corrupt, "Frecs.DAT: record 2: its end is inf, not a frequency"},
        Broken{"segment_start_below_zero", [](auto& r) { r[2].replace(0, 4, single(-3500)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 3: -3500 kHz lies outside the transceiver's range (100 to "
               "30000 kHz)"},
        Broken{"segment_start_below_the_range", [](auto& r) { r[1].replace(0, 4, single(50)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 2: 50 kHz lies outside the transceiver's range (100 to 30000 "
               "kHz)"},
        Broken{"segment_beyond_the_range",
               [](auto& r) {
                   // The end moves up with the start, which keeps the start below the end so that
                   // only the range check fails.
                   r[3].replace(0, 4, single(50000));
                   r[3].replace(4, 4, single(54000));
               },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 4: 50000 kHz lies outside the transceiver's range (100 to "
               "30000 kHz)"},
        Broken{"segment_end_beyond_the_range",
               [](auto& r) { r[3].replace(4, 4, single(30000.5f)); }, store::ErrorCode::Corrupt,
               "Frecs.DAT: record 4: 30000.5 kHz lies outside the transceiver's range (100 to "
               "30000 kHz)"},
        Broken{"segment_start_above_its_end", [](auto& r) { r[3].replace(0, 4, single(14400)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 4: its start 14400 lies above its end 14350"},
        Broken{"count_too_small", [](auto& r) { r[0].replace(4, 4, single(2)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the header counts 2 records; a band plan holds from 3 to 32767 "
               "(header, segments, trailer)"},
        Broken{"not_a_header", [](auto& r) { r[0].replace(0, 4, single(7)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: record 1 is not the band-plan header: its start is 7, not 0"},
        Broken{"no_trailer", [](auto& r) { r[4].replace(0, 4, single(28000)); },
               store::ErrorCode::Corrupt,
               "Frecs.DAT: the last record 5 is not the trailer: its start is 28000, not "
               "999999"},
        Broken{"empty_file", [](auto& r) { r.clear(); }, store::ErrorCode::Corrupt,
               "Frecs.DAT: the file has no header record"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no band-plan file in the directory the error is NotFound, not Corrupt as for a file that
// exists but fails the checks.
TEST(BrokenBandPlanFile, AMissingFileIsNotFound) {
    TempDir dir;
    auto plan = BandPlan::open(dir.path());
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error().code, store::ErrorCode::NotFound);
    EXPECT_EQ(plan.error().text(), "Frecs.DAT: the file does not exist");
}

}  // namespace
