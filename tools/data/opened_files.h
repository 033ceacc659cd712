// The data directory's files that a reading command opens, as the windows' logic sees them: the
// keyed files it opened (read-only), the language table when it opened it, the call-sign
// entities' positions and the configuration's language.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "geo/entity_positions.h"
#include "geo/reference_data.h"
#include "lang/language_codes.h"
#include "lang/language_table.h"
#include "store/keyed_file.h"

namespace datacmd {

class OpenedFiles : public geo::ReferenceData {
  public:
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override {
        auto it = files.find(&spec);
        return it == files.end() ? nullptr : it->second.get();
    }
    // Only for a command that opened the table; the others never show a text of it.
    lang::LanguageTable& languages() override {
        if (!table) std::abort();
        return *table;
    }
    const std::string& languageCode() const override { return language; }
    geo::CountryList& countryList() override { return countries; }
    const geo::EntityPositions* entityPositions() override { return &positions; }

    std::map<const store::KeyedFileSpec*, std::unique_ptr<store::KeyedFile>> files;
    std::unique_ptr<lang::LanguageTable> table;
    geo::EntityPositions positions;
    std::string language{lang::kSpanish};
    geo::CountryList countries;
};

}  // namespace datacmd
