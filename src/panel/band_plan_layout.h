// The band-plan file "Frecs.DAT": its 138-byte record as a field list, and the fixed values that
// mark its header and trailer records.
#pragma once

#include <string_view>

#include "store/record_layout.h"

namespace panel {

inline constexpr std::string_view kBandPlanFileName = "Frecs.DAT";

// Field indices of the band-plan record, in record order.
enum BandPlanField : int {
    kPlanStart = 0,     // start frequency, kHz (single); 0 in the header, 999999 in the trailer
    kPlanEnd,           // end frequency, kHz (single); in the header, the number of records
    kPlanBand,          // band name, blank when the column file says "ND"
    kPlanDescription0,  // slot 0, never filled
    kPlanDescription1,  // slot 1: language code "00", Spanish
    kPlanDescription2,  // slot 2: language code "01", English
    kPlanPrevious,      // previous record of the chain (16-bit)
    kPlanNext,          // next record of the chain (16-bit)
};

inline constexpr store::Field kBandPlanFields[] = {
    {"start", 0, 4, store::FieldType::Single},
    {"end", 4, 4, store::FieldType::Single},
    {"band", 8, 6, store::FieldType::Text},
    {"description0", 14, 40, store::FieldType::Text},
    {"description1", 54, 40, store::FieldType::Text},
    {"description2", 94, 40, store::FieldType::Text},
    {"previous", 134, 2, store::FieldType::Int16},
    {"next", 136, 2, store::FieldType::Int16},
};

inline constexpr int kBandPlanRecordLength = 138;
static_assert(store::isContiguous(kBandPlanFields, kBandPlanRecordLength));

inline constexpr store::RecordLayout kBandPlanLayout{"Frecs", kBandPlanRecordLength,
                                                     kBandPlanFields};

// Start frequencies that mark records which are not segments.
inline constexpr float kHeaderStart = 0.0f;
inline constexpr float kTrailerStart = 999999.0f;

// Widths the column files fill: the band name takes at most 4 of its 6 bytes.
inline constexpr int kBandNameWidth = 4;
inline constexpr int kDescriptionWidth = 40;
inline constexpr int kDescriptionSlots = 3;

// Record links are 16-bit: header + segments + trailer must stay within 32767 records.
inline constexpr int kMaxBandPlanRecords = 32767;
inline constexpr int kMaxSegments = kMaxBandPlanRecords - 2;

}  // namespace panel
