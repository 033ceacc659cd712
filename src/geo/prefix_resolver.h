// Call sign to prefix record: the longest leading part of the call sign that is a stored
// prefix names the station's country, region and province.
#pragma once

#include <string_view>

#include "store/keyed_file.h"

namespace geo {

// Tries the first 6, 5, 4, 3, 2 and 1 characters of `callSign` (the whole call sign when it is
// shorter), each padded with blanks to 6, as the key of the prefix file, and stops at the first
// exact match. The call sign is taken as typed: no case folding, no removal of blanks.
// Returns store::kFound with the prefix record in the file's buffer, or store::kNotFound (the
// buffer then holds where the last search stopped). Fails only when the file cannot be read.
store::Result<store::SearchStatus> ResolverPrefijo(store::KeyedFile& prefijos,
                                                   std::string_view callSign);

}  // namespace geo
