// The band plan as the panel uses it: "Frecs.DAT" read and checked at start-up, the three rows
// shown for a position of the band-plan bar, and the search for the segment of a frequency.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "panel/band_plan_rows.h"
#include "store/record.h"
#include "store/status.h"

namespace panel {

class BandPlan {
  public:
    // Reads "Frecs.DAT" of `dataDir` (name matched without regard to letter case). The header
    // gives the number of records (its end frequency, a whole number 3 .. 32767 within the
    // file); the chain from the header must visit records 2, 3, ... in file order, each
    // record's previous link pointing back, and close at the trailer (start 999999) whose next
    // is 1. Anything else is a Corrupt error naming Frecs.DAT; the walk is bounded by the
    // record count, so a broken chain never hangs.
    static store::Result<BandPlan> open(const std::filesystem::path& dataDir);

    // Records in the file: header, segments, trailer.
    int recordCount() const { return static_cast<int>(records_.size()); }
    // N, the number of segments: the band-plan bar runs from 1 to N.
    int segmentCount() const { return recordCount() - 2; }

    // The rows for bar position p (1 .. N): records p, p + 1 and p + 2 along the chain; start
    // and end as the shortest plain decimal text of their single value with `decimalSeparator`
    // and no grouping, the band name, and the description in the slot of `languageCode`. A
    // header or trailer row is blank. Refused when p is outside 1 .. N.
    store::Result<BandPlanRows> rows(int position, std::string_view languageCode,
                                     std::string_view decimalSeparator) const;

    // The segment that holds a typed frequency: the chain is walked from the header and the
    // first segment with start <= f <= end, compared in single precision, is the answer.
    // The header and the trailer are never found. nullopt when no segment holds f.
    std::optional<BandSegment> findSegment(double frequencyKHz) const;

    // The segment copy of record r (1 .. recordCount()).
    BandSegment segment(int record) const;

    // The description slot of a language code: its numeric value + 1 ("00" -> 1, "01" -> 2).
    // A code whose slot would lie outside 0 .. 2 shows slot 1, the Spanish text.
    static int descriptionSlot(std::string_view languageCode);

  private:
    explicit BandPlan(std::vector<store::Record> records) : records_(std::move(records)) {}
    const store::Record& record(int r) const { return records_[static_cast<std::size_t>(r - 1)]; }
    static bool isSegment(const store::Record& record);

    std::vector<store::Record> records_;  // record r at index r - 1
};

}  // namespace panel
