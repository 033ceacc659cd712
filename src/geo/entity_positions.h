// The positions of the call-sign entities, shipped beside the prefix column files: line k of
// PRE06.CSV (latitude) and PRE07.CSV (longitude) is the position of the entity of the prefix on
// line k of PRE01.CSV. The prefix file's load reads only PRE01.CSV .. PRE05.CSV, so the record
// layout stays as it is; this reader gives a station without a city or locator its position.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace geo {

// A place on the earth in decimal degrees: latitude north positive, longitude east positive.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// The table of prefix positions, read whole into memory (about 20,000 prefixes, 16 bytes each)
// and searched by binary search. Plain C++; the Qt layer holds one for the program's life.
class EntityPositions {
  public:
    // Bounds on what load() accepts, far above the shipped files (about 20,000 lines, 200 KB
    // each): no more lines than the prefix file can hold records, no file beyond 4 MiB.
    static constexpr std::size_t kMaxLines = 32765;
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // An empty table: find() answers nothing.
    EntityPositions() = default;

    // Reads PRE01.CSV, PRE06.CSV and PRE07.CSV from `dir` (names matched without regard to
    // letter case; Windows-1252 or UTF-8, any line ends, as the column loads take them). Every
    // line is checked: the three files must have the same number of lines (at most kMaxLines,
    // each file at most kMaxFileBytes), a latitude must be a decimal number ("-12.43", "41")
    // from -90 to 90, a longitude one from -180 to 180, and a prefix must not be empty or hold a
    // control character. Anything else is an error naming the file and the line; nothing is
    // thrown. A prefix that appears twice keeps the position of its first line.
    static store::Result<EntityPositions> load(const std::filesystem::path& dir);

    // The position of exactly `prefix`: the prefix as PRE01.CSV holds it (cut to six
    // characters by the load, so "EA8" and the record field "EA8   " both name it; trailing
    // blanks do not count). No leading part is tried: resolve a call sign to its prefix record
    // first (ResolverPrefijo) and ask for that record's prefix. Nothing for an unknown prefix,
    // an empty one or one longer than six characters.
    std::optional<GeoPoint> find(std::string_view prefix) const;

    // How many distinct prefixes the table holds.
    std::size_t size() const { return entries_.size(); }

  private:
    using Key = std::array<char, 6>;  // the prefix padded with blanks, as the record holds it
    struct Entry {
        Key key;
        GeoPoint position;
    };
    // The prefix as a key: trailing blanks dropped, then padded; nothing when it does not fit.
    static std::optional<Key> keyOf(std::string_view prefix);

    std::vector<Entry> entries_;  // ascending by key, each key once
};

}  // namespace geo
