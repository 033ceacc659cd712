// The sun's place from the low-precision solar formulas and what follows from it.
#include "map/sun.h"

#include <algorithm>
#include <cmath>

#include "map/projection.h"

namespace map {

namespace {

// Radians per degree: multiplying converts degrees to radians, dividing converts back.
constexpr double kDegree = kPi / 180;

// std::fmod keeps the sign of its argument, so the result lies in (-360, 360); the two shifts then
// bring it into [-180, 180). For example, 540 becomes 180 and then -180, and -190 becomes 170.
double wrapDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < -180) degrees += 360;
    if (degrees >= 180) degrees -= 360;
    return degrees;
}

}  // namespace

geo::GeoPoint subSolarPoint(std::time_t utc) {
    // Days from 2000 January 1, 12h UT (Julian date 2451545.0).
    const double n = static_cast<double>(utc) / 86400.0 - 10957.5;
    // Left in degrees and unwrapped, because only its sine is taken once it has been added into
    // the ecliptic longitude.
    const double meanLongitude = 280.460 + 0.9856474 * n;
    const double meanAnomaly = (357.528 + 0.9856003 * n) * kDegree;
    const double eclipticLongitude =
        (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly)) *
        kDegree;
    const double obliquity = (23.439 - 0.0000004 * n) * kDegree;
    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude));
    const double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude));
    // Greenwich mean sidereal time in degrees.
    const double sidereal = (18.697374558 + 24.06570982441908 * n) * 15;
    // The sun is overhead where its right ascension equals the local sidereal time. The sidereal
    // term grows without bound with n, so the difference must be wrapped.
    return {declination / kDegree, wrapDegrees(rightAscension / kDegree - sidereal)};
}

double sunElevation(geo::GeoPoint place, geo::GeoPoint subSolar) {
    const double lat = place.latitude * kDegree, dec = subSolar.latitude * kDegree;
    const double hourAngle = (place.longitude - subSolar.longitude) * kDegree;
    const double s =
        std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(hourAngle);
    // Rounding can push s slightly past ±1, and asin would then return NaN.
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegree;
}

std::vector<geo::GeoPoint> terminator(geo::GeoPoint subSolar, int steps) {
    steps = std::max(1, steps);
    double dec = subSolar.latitude;
    // Keeps tanDec nonzero, so the division below always yields a signed, finite slope instead of
    // 0/0. A declination of exactly 0 becomes +1e-6.
    if (std::fabs(dec) < 1e-6) dec = dec < 0 ? -1e-6 : 1e-6;
    const double tanDec = std::tan(dec * kDegree);
    std::vector<geo::GeoPoint> line;
    line.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // With i running from 0 to steps, both -180 and 180 are included; the clamp on steps above
        // guarantees at least two points.
        const double lon = -180.0 + 360.0 * i / steps;
        // sin(lat) sin(dec) + cos(lat) cos(dec) cos(H) = 0.
        const double lat = std::atan(-std::cos((lon - subSolar.longitude) * kDegree) / tanDec);
        line.push_back({lat / kDegree, lon});
    }
    return line;
}

std::vector<std::uint8_t> nightShade(geo::GeoPoint subSolar, int width, int height,
                                     std::uint8_t night) {
    std::vector<std::uint8_t> shade(static_cast<std::size_t>(std::max(0, width)) *
                                    static_cast<std::size_t>(std::max(0, height)));
    const double sinDec = std::sin(subSolar.latitude * kDegree);
    const double cosDec = std::cos(subSolar.latitude * kDegree);
    std::vector<double> cosHour(static_cast<std::size_t>(std::max(0, width)));
    for (int x = 0; x < width; ++x) {
        // The cosine of the hour angle depends only on the column, so it is computed once per
        // column and reused for every row.
        const double lon = -180.0 + 360.0 * (x + 0.5) / width;
        cosHour[static_cast<std::size_t>(x)] = std::cos((lon - subSolar.longitude) * kDegree);
    }
    // The sine of -12 degrees: where the twilight ends.
    const double darkSine = std::sin(-12 * kDegree);
    for (int y = 0; y < height; ++y) {
        const double lat = (90.0 - 180.0 * (y + 0.5) / height) * kDegree;
        const double a = std::sin(lat) * sinDec, b = std::cos(lat) * cosDec;
        for (int x = 0; x < width; ++x) {
            const double s = a + b * cosHour[static_cast<std::size_t>(x)];
            double level = 0;
            // Across the twilight band the level rises linearly from 1/3 just below the horizon to
            // 1 at darkSine. For s = darkSine/2 the level is 2/3, and with night = 255 the cell
            // stores 170.
            if (s < 0) level = s <= darkSine ? 1.0 : 1.0 / 3 + (2.0 / 3) * (s / darkSine);
            // Cells are stored row by row, with row y starting at y * width.
            shade[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(level * night));
        }
    }
    return shade;
}

}  // namespace map
