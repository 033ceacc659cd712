// The menu-set file "Menus.DAT": its 159-byte record as a field list. The record number is the
// set number; the file has no header record, no chain and no access table.
#pragma once

#include <iterator>
#include <string_view>

#include "store/record_layout.h"

namespace menus {

inline constexpr std::string_view kMenuFileName = "Menus.DAT";

// A set holds one value for each of the 64 menu items the program handles.
inline constexpr int kMenuSlots = 64;
inline constexpr int kMenuNameWidth = 30;

// Set numbers are record numbers: from 1, within the 16-bit range the sets were numbered in.
inline constexpr int kFirstSetNumber = 1;
inline constexpr int kLastSetNumber = 32767;

// The state byte: 'S' the set exists, 'N' it was deleted; anything else (a record never
// written, a number past the end of the file) leaves the number free.
inline constexpr char kSetInUse = 'S';
inline constexpr char kSetDeleted = 'N';

// Field indices of the menu-set record, in record order; the value of slot s (1 .. 64) is the
// field kMenuFirstValue + s - 1.
enum MenuSetField : int {
    kMenuName = 0,    // name of the set, 30 characters
    kMenuState,       // 'S', 'N' or anything else (free)
    kMenuFirstValue,  // value of slot 1, 16-bit signed; slots 2 .. 64 follow
};

inline constexpr store::Field kMenuSetFields[] = {
    {"name", 0, 30, store::FieldType::Text},      {"state", 30, 1, store::FieldType::Text},
    {"value01", 31, 2, store::FieldType::Int16},  {"value02", 33, 2, store::FieldType::Int16},
    {"value03", 35, 2, store::FieldType::Int16},  {"value04", 37, 2, store::FieldType::Int16},
    {"value05", 39, 2, store::FieldType::Int16},  {"value06", 41, 2, store::FieldType::Int16},
    {"value07", 43, 2, store::FieldType::Int16},  {"value08", 45, 2, store::FieldType::Int16},
    {"value09", 47, 2, store::FieldType::Int16},  {"value10", 49, 2, store::FieldType::Int16},
    {"value11", 51, 2, store::FieldType::Int16},  {"value12", 53, 2, store::FieldType::Int16},
    {"value13", 55, 2, store::FieldType::Int16},  {"value14", 57, 2, store::FieldType::Int16},
    {"value15", 59, 2, store::FieldType::Int16},  {"value16", 61, 2, store::FieldType::Int16},
    {"value17", 63, 2, store::FieldType::Int16},  {"value18", 65, 2, store::FieldType::Int16},
    {"value19", 67, 2, store::FieldType::Int16},  {"value20", 69, 2, store::FieldType::Int16},
    {"value21", 71, 2, store::FieldType::Int16},  {"value22", 73, 2, store::FieldType::Int16},
    {"value23", 75, 2, store::FieldType::Int16},  {"value24", 77, 2, store::FieldType::Int16},
    {"value25", 79, 2, store::FieldType::Int16},  {"value26", 81, 2, store::FieldType::Int16},
    {"value27", 83, 2, store::FieldType::Int16},  {"value28", 85, 2, store::FieldType::Int16},
    {"value29", 87, 2, store::FieldType::Int16},  {"value30", 89, 2, store::FieldType::Int16},
    {"value31", 91, 2, store::FieldType::Int16},  {"value32", 93, 2, store::FieldType::Int16},
    {"value33", 95, 2, store::FieldType::Int16},  {"value34", 97, 2, store::FieldType::Int16},
    {"value35", 99, 2, store::FieldType::Int16},  {"value36", 101, 2, store::FieldType::Int16},
    {"value37", 103, 2, store::FieldType::Int16}, {"value38", 105, 2, store::FieldType::Int16},
    {"value39", 107, 2, store::FieldType::Int16}, {"value40", 109, 2, store::FieldType::Int16},
    {"value41", 111, 2, store::FieldType::Int16}, {"value42", 113, 2, store::FieldType::Int16},
    {"value43", 115, 2, store::FieldType::Int16}, {"value44", 117, 2, store::FieldType::Int16},
    {"value45", 119, 2, store::FieldType::Int16}, {"value46", 121, 2, store::FieldType::Int16},
    {"value47", 123, 2, store::FieldType::Int16}, {"value48", 125, 2, store::FieldType::Int16},
    {"value49", 127, 2, store::FieldType::Int16}, {"value50", 129, 2, store::FieldType::Int16},
    {"value51", 131, 2, store::FieldType::Int16}, {"value52", 133, 2, store::FieldType::Int16},
    {"value53", 135, 2, store::FieldType::Int16}, {"value54", 137, 2, store::FieldType::Int16},
    {"value55", 139, 2, store::FieldType::Int16}, {"value56", 141, 2, store::FieldType::Int16},
    {"value57", 143, 2, store::FieldType::Int16}, {"value58", 145, 2, store::FieldType::Int16},
    {"value59", 147, 2, store::FieldType::Int16}, {"value60", 149, 2, store::FieldType::Int16},
    {"value61", 151, 2, store::FieldType::Int16}, {"value62", 153, 2, store::FieldType::Int16},
    {"value63", 155, 2, store::FieldType::Int16}, {"value64", 157, 2, store::FieldType::Int16},
};

inline constexpr int kMenuSetRecordLength = 159;
static_assert(store::isContiguous(kMenuSetFields, kMenuSetRecordLength));
static_assert(std::size(kMenuSetFields) == kMenuFirstValue + kMenuSlots);

inline constexpr store::RecordLayout kMenuSetLayout{"Menus", kMenuSetRecordLength, kMenuSetFields};

}  // namespace menus
