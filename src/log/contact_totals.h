// The contacts of one call sign in the contact file: how many, the first and the last date, and
// the record of the first, found by one walk of the call sign's key range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/keyed_file.h"

namespace stationlog {

struct ContactTotals {
    int count = 0;
    std::string first;  // "yyyymmdd" of the first contact; empty with no contact
    std::string last;
    std::int32_t firstRecord = 0;
};

// The call sign cut or padded to 6. The walk leaves the file's buffer after the last contact.
store::Result<ContactTotals> contactTotals(store::KeyedFile& contactos, std::string_view callSign);

// "yyyymmdd" as "dd/mm/yyyy"; a text of another length is returned as it is.
std::string shownDate(std::string_view yyyymmdd);

}  // namespace stationlog
