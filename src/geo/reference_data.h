// What the reference-data windows and lookups need of the program: the open reference files,
// the language table and language, and the program-wide country list. The station provides it;
// tests hand in their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/entity_positions.h"
#include "lang/language_table.h"
#include "store/extras_file.h"
#include "store/keyed_file.h"

namespace geo {

// One entry of a selection list: the name shown (Windows-1252, as stored, with its padding) and
// the number of the record it names.
struct PlaceEntry {
    std::string name;
    std::int32_t record = 0;
    friend bool operator==(const PlaceEntry&, const PlaceEntry&) = default;
};

// The program-wide country list: every country in code order.
using CountryList = std::vector<PlaceEntry>;

class ReferenceData {
  public:
    virtual ~ReferenceData() = default;
    // The open file of `spec`; nullptr when it is not open (normal mode).
    virtual store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) = 0;
    virtual lang::LanguageTable& languages() = 0;
    // "00" Spanish, "01" English, at the time of the call.
    virtual const std::string& languageCode() const = 0;
    virtual CountryList& countryList() = 0;
    // The contacts' extra fields (what their records cannot hold); nullptr when the log is not
    // open.
    virtual store::ExtrasFile* contactExtras() { return nullptr; }
    // The positions of the call-sign entities (shipped with the reference data); nullptr when
    // they are not at hand.
    virtual const EntityPositions* entityPositions() { return nullptr; }
};

}  // namespace geo
