// Where a station is when the log does not say it exactly, and which way to turn the antenna.
// A station's position is its city's (exact); without a city on file, the centre of its
// locator's square; without either, the position of its call sign's entity (the prefix's
// position shipped with the reference data, else its country's reference point). The beam
// heading is the short-path azimuth from the home station; the long path is its opposite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geo/entity_positions.h"
#include "geo/reference_data.h"
#include "log/position.h"

namespace stationlog {

enum class PositionSource { City, Locator, Entity };

struct StationFix {
    Position position;
    PositionSource source = PositionSource::City;
    // Not the station's own city: the windows mark it as approximate.
    bool approximate() const { return source != PositionSource::City; }
};

// A position in decimal degrees (north and east positive) as a city record holds one: whole
// degrees, decimal minutes and the hemisphere letters.
Position positionAt(const geo::GeoPoint& point);
// The other way.
geo::GeoPoint pointOf(const Position& position);
geo::GeoPoint pointOf(const HomeStation& home);

// The centre of a Maidenhead square of 2, 4, 6 or 8 characters (letters in any case); nothing
// for a text that is not a locator.
std::optional<geo::GeoPoint> locatorCentre(std::string_view locator);

// The short-path and long-path beam headings from `home` in whole degrees, 0 to 359 (0 north,
// 90 east); both 0 at the home station itself.
struct Rumbos {
    int corto = 0;
    int largo = 0;
};
Rumbos CalcularRumbos(const Position& station, const HomeStation& home);
// A heading as the windows show it: "47°" (Windows-1252).
std::string formatHeading(int degrees);

// The position of the station with call sign `callSign` whose city record is `city` (nullptr
// when none was found) and whose locator is `locator`: the city, else the locator's centre, else
// the entity of the call sign's prefix (the prefix position, else the country's reference
// point). Nothing when none of them gives one. Moves the prefix and country files' buffers.
store::Result<std::optional<StationFix>> stationFix(geo::ReferenceData& data,
                                                    std::string_view callSign,
                                                    std::string_view locator,
                                                    const store::Record* city);

}  // namespace stationlog
