// Longest-leading-part search of the prefix file.
#include "geo/prefix_resolver.h"

namespace geo {

store::Result<store::SearchStatus> ResolverPrefijo(store::KeyedFile& prefijos,
                                                   std::string_view callSign) {
    store::SearchStatus status = store::kNotFound;
    // substr(0, n) past the end gives the whole call sign, so a three-character call sign tries
    // the same key for n = 6 to 3. When n reaches 0 the loop ends.
    for (std::size_t n = 6; n >= 1 && status != store::kFound; --n) {
        auto found = prefijos.search(prefijos.composeKey({callSign.substr(0, n)}));
        if (!found) return found.error();
        status = *found;
    }
    return status;
}

}  // namespace geo
