// Call signs as they are logged: a home call of up to six characters, or a portable form around
// it (PREFIX/CALL, CALL/SUFFIX, PREFIX/CALL/SUFFIX). The log's records hold the home call; the
// part that decides the station's entity is the portable prefix or a suffix that is a prefix
// (YB9/ON6HX is Indonesia, W1AW/KL7 Alaska), else the home call itself (EA4XYZ/P is Spain).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/keyed_file.h"

namespace stationlog {

// The longest call sign a box or a file may give, portable forms included.
inline constexpr std::size_t kLongestCallSign = 13;

struct CallSignParts {
    std::string full;    // as given, in capitals
    std::string home;    // what the records hold, 1 to 6 characters
    std::string entity;  // the part whose prefix names the entity
};

// A call sign the log can hold: letters, digits and "/", at most 13 characters, whose home call
// has 1 to 6 characters. nullopt for anything else (TM13COL: seven characters and no "/").
std::optional<CallSignParts> splitCallSign(std::string_view callSign);

// ResolverPrefijo on the part of `callSign` that decides its entity (the call sign as it stands
// when it is no call sign the log can hold). kFound leaves the prefix record in the file's buffer.
store::Result<store::SearchStatus> resolveEntity(store::KeyedFile& prefijos,
                                                 std::string_view callSign);

}  // namespace stationlog
