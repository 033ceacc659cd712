// Day and night on the world map: the sub-solar point at a moment, the sun's elevation at a
// place, the terminator (where the sun is on the horizon) and the shade of the night and of the
// twilight band around it, the greyline.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "geo/entity_positions.h"

namespace map {

// Where the sun is overhead at `utc` (seconds since 1970): its declination as the latitude and
// the longitude where it is apparent noon. From the low-precision formulas of the sun's
// ecliptic longitude and the mean sidereal time, good to about 0.05 degrees from 1950 to 2050.
geo::GeoPoint subSolarPoint(std::time_t utc);

// The sun's elevation above the horizon at `place`, in degrees (negative below it), without
// refraction.
double sunElevation(geo::GeoPoint place, geo::GeoPoint subSolar);

// The terminator: `steps` + 1 points, longitudes -180 to 180 in equal steps, each at the
// latitude where the sun is on the horizon. Near an equinox (declination under 1e-6 degrees)
// the line runs almost along the meridians 90 degrees from the sub-solar point.
std::vector<geo::GeoPoint> terminator(geo::GeoPoint subSolar, int steps);

// The night's shade over the world as `width` x `height` cells (row 0 the northmost; cell
// centres at equal steps of longitude from -180 and of latitude from 90): 0 where the sun is up,
// `night` where it is 12 degrees or more below the horizon, and in the twilight between a
// third of `night` at the horizon growing with the sun's depression to `night`.
std::vector<std::uint8_t> nightShade(geo::GeoPoint subSolar, int width, int height,
                                     std::uint8_t night);

}  // namespace map
