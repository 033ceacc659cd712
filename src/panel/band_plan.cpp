// The band plan read from Frecs.DAT: checks of the header and the chain, the panel rows and the
// search by frequency.
#include "panel/band_plan.h"

#include <cmath>
#include <string>

#include "panel/band_plan_layout.h"
#include "panel/receive_range.h"
#include "store/data_dir.h"
#include "store/record_file.h"
#include "text/number_format.h"
#include "text/numeric.h"

namespace panel {

namespace {

std::string fileName() {
    return std::string(kBandPlanFileName);
}

// Formats with no grouping and "." as the decimal mark, so error texts show values as plain
// decimals whatever the panel's separators are.
std::string number(double value) {
    return text::formatPlain(value, text::Separators{"", "."});
}

store::Error corrupt(const std::string& message) {
    return store::corrupt(fileName(), message);
}

// Narrows to float so that comparisons with kHeaderStart, kTrailerStart and the segment bounds use
// the single precision the file stores.
float single(const store::Record& record, int field) {
    return static_cast<float>(record.real(field));
}

}  // namespace

// Any record whose start is exactly 0 or 999999 counts as header or trailer, never as a segment,
// wherever it lies in the chain.
bool BandPlan::isSegment(const store::Record& record) {
    const float start = single(record, kPlanStart);
    return start != kHeaderStart && start != kTrailerStart;
}

store::Result<BandPlan> BandPlan::open(const std::filesystem::path& dataDir) {
    const std::string name = fileName();
    auto opened = store::RecordFile::open(store::resolveFile(dataDir, name), kBandPlanLayout, name);
    if (!opened) return opened.error();
    store::RecordFile& file = **opened;
    // Record 1 is read just below, so a file with no records is rejected before any read.
    if (file.recordsOnDisk() < 1) return corrupt("the file has no header record");

    store::Record header(kBandPlanLayout);
    if (auto s = file.read(1, header); !s) return s.error();
    if (single(header, kPlanStart) != kHeaderStart) {
        return corrupt("record 1 is not the band-plan header: its start is " +
                       number(header.real(kPlanStart)) + ", not 0");
    }
    // The count is the header's end frequency as a whole number, rounded halves to even.
    const double counted = header.real(kPlanEnd);
    // Example: an end of 4.5 gives 4 and 5.5 gives 6. NaN and infinity are left as they are, so
    // the range test below rejects them.
    const double rounded =
        std::isfinite(counted) ? static_cast<double>(text::roundHalfEven(counted)) : counted;
    // Written as a negated conjunction so that NaN, which fails every comparison, is refused too.
    if (!(rounded >= 3 && rounded <= kMaxBandPlanRecords)) {
        return corrupt("the header counts " + number(counted) +
                       " records; a band plan holds from 3 to " +
                       std::to_string(kMaxBandPlanRecords) + " (header, segments, trailer)");
    }
    const int count = static_cast<int>(rounded);
    // Records on disk beyond `count` are allowed; they are never read.
    if (count > file.recordsOnDisk()) {
        return corrupt("the header counts " + std::to_string(count) +
                       " records but the file holds " + std::to_string(file.recordsOnDisk()));
    }

    std::vector<store::Record> records(static_cast<std::size_t>(count),
                                       store::Record(kBandPlanLayout));
    for (int r = 1; r <= count; ++r) {
        if (auto s = file.read(r, records[static_cast<std::size_t>(r - 1)]); !s) return s.error();
    }
    BandPlan plan(std::move(records));

    // The ring closes both ways: the header's previous link must name the trailer.
    if (int previous = plan.record(1).integer(kPlanPrevious); previous != count) {
        return corrupt("the header's previous record is " + std::to_string(previous) +
                       ", not the last record " + std::to_string(count));
    }
    // Every step either reaches a record not seen before or ends the walk, so it stops after
    // at most `count` steps whatever the links say.
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    seen[1] = true;
    // Example with count 4: 1 -> 2 -> 3 -> 4, then record 4 links to 1 and the walk ends. Any
    // other shape returns an error on its first bad link.
    for (int r = 1;;) {
        const int next = plan.record(r).integer(kPlanNext);
        const std::string from = "record " + std::to_string(r);
        if (next == 0) return corrupt(from + " has no next record: the chain is broken");
        if (next < 1 || next > count) {
            return corrupt(from + " links to record " + std::to_string(next) + ", outside the " +
                           std::to_string(count) + " records");
        }
        // This is the only way out of the loop that does not return an error: the last record
        // linking back to the header.
        if (next == 1 && r == count) break;
        if (seen[static_cast<std::size_t>(next)]) {
            return corrupt("the chain loops: " + from + " links back to record " +
                           std::to_string(next));
        }
        // Requiring strict file order lets rows() and findSegment() follow the links without
        // checking them again.
        if (next != r + 1) {
            return corrupt(from + " links to record " + std::to_string(next) +
                           " instead of the following record " + std::to_string(r + 1));
        }
        // The back link of each visited record is checked, so previous links also run in file
        // order.
        if (int previous = plan.record(next).integer(kPlanPrevious); previous != r) {
            return corrupt("record " + std::to_string(next) + " names record " +
                           std::to_string(previous) + " as its previous, not record " +
                           std::to_string(r));
        }
        seen[static_cast<std::size_t>(next)] = true;
        r = next;
    }
    // A segment the panel can tune: finite bounds within the receive range, start not above end.
    for (int r = 2; r < count; ++r) {
        const float start = single(plan.record(r), kPlanStart);
        const float end = single(plan.record(r), kPlanEnd);
        const std::string at = "record " + std::to_string(r);
        if (!std::isfinite(start))
            return corrupt(at + ": its start is " + number(start) + ", not a frequency");
        if (!std::isfinite(end))
            return corrupt(at + ": its end is " + number(end) + ", not a frequency");
        if (start > end) {
            return corrupt(at + ": its start " + number(start) + " lies above its end " +
                           number(end));
        }
        // A segment is tuned from its start up to its end: all of it must be receivable.
        for (float f : {start, end}) {
            if (!inReceiveRange(f)) {
                return corrupt(at + ": " + number(f) +
                               " kHz lies outside the transceiver's range (" + number(kLowestKHz) +
                               " to " + number(kHighestKHz) + " kHz)");
            }
        }
    }
    // The trailer is checked after the segments, so a bad segment is reported before a bad
    // trailer.
    if (single(plan.record(count), kPlanStart) != kTrailerStart) {
        return corrupt("the last record " + std::to_string(count) +
                       " is not the trailer: its start is " +
                       number(plan.record(count).real(kPlanStart)) + ", not 999999");
    }
    return plan;
}

// All three description slots are copied, whatever the language.
BandSegment BandPlan::segment(int r) const {
    const store::Record& rec = record(r);
    BandSegment out;
    out.record = r;
    out.start = single(rec, kPlanStart);
    out.end = single(rec, kPlanEnd);
    out.band = rec.textTrimmed(kPlanBand);
    out.descriptions = {rec.textTrimmed(kPlanDescription0), rec.textTrimmed(kPlanDescription1),
                        rec.textTrimmed(kPlanDescription2)};
    return out;
}

int BandPlan::descriptionSlot(std::string_view languageCode) {
    // Example: "01" -> 2; "05" -> 6 and "-2" -> -1 both fall outside 0 .. 2 and give 1; "-1" -> 0
    // gives slot 0.
    const std::int64_t slot = text::wholeValue(languageCode) + 1;
    return slot >= 0 && slot < kDescriptionSlots ? static_cast<int>(slot) : 1;
}

store::Result<BandPlanRows> BandPlan::rows(int position, std::string_view languageCode,
                                           std::string_view decimalSeparator) const {
    if (position < 1 || position > segmentCount()) {
        return store::refused(fileName(), "band-plan position " + std::to_string(position) +
                                              " is outside 1 .. " + std::to_string(segmentCount()));
    }
    const int slot = descriptionSlot(languageCode);
    const text::Separators separators{"", std::string(decimalSeparator)};
    BandPlanRows out;
    int r = position;
    // Position p reads records p, p + 1 and p + 2. Record p + 1 always lies in 2 .. N + 1, so the
    // middle row, taken as `current`, is always a segment. Example: p = 1 shows a blank header
    // row, then records 2 and 3.
    for (std::size_t row = 0; row < out.rows.size(); ++row) {
        const store::Record& rec = record(r);
        if (isSegment(rec)) {
            out.rows[row] = {text::formatPlain(single(rec, kPlanStart), separators),
                             text::formatPlain(single(rec, kPlanEnd), separators),
                             rec.textTrimmed(kPlanBand), rec.textTrimmed(kPlanDescription0 + slot)};
        } else {
            out.rows[row] = {" ", " ", " ", " "};
        }
        if (row == 1) out.current = segment(r);
        // At most position + 2 <= N + 2 = recordCount() is reached, so the trailer's link back to
        // 1 is followed but never read here.
        r = rec.integer(kPlanNext);  // the chain was checked at open: r stays within the file
    }
    return out;
}

std::optional<BandSegment> BandPlan::findSegment(double frequencyKHz) const {
    // Narrowing first makes a typed value compare like the stored bounds. A frequency that rounds
    // onto a bound in float counts as inside.
    const float f = static_cast<float>(frequencyKHz);
    int r = record(1).integer(kPlanNext);
    // Bounded by recordCount() as well as by returning to the header. When segments overlap, the
    // one earliest in file order wins.
    for (int step = 0; step < recordCount() && r != 1; ++step) {
        const store::Record& rec = record(r);
        if (isSegment(rec) && single(rec, kPlanStart) <= f && f <= single(rec, kPlanEnd)) {
            return segment(r);
        }
        r = rec.integer(kPlanNext);
    }
    return std::nullopt;
}

}  // namespace panel
