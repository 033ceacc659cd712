// Positions from locators and entities, and beam headings.
#include "log/station_position.h"

#include <cmath>

#include "geo/prefix_resolver.h"
#include "log/call_sign.h"
#include "store/keyed_files.h"
#include "text/fixed_field.h"

namespace stationlog {

namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180;
}

}  // namespace

Position positionAt(const geo::GeoPoint& p) {
    // Signs go into the letters and absolute values are split into whole degrees and decimal
    // minutes: -3.7 gives 3 degrees, 42 minutes, "W". Zero counts as north and east.
    const double lat = std::fabs(p.latitude), lon = std::fabs(p.longitude);
    Position out;
    out.gradosLatitud = std::trunc(lat);
    out.minutosLatitud = (lat - std::trunc(lat)) * 60;
    out.codigoLatitud = p.latitude < 0 ? "S" : "N";
    out.gradosLongitud = std::trunc(lon);
    out.minutosLongitud = (lon - std::trunc(lon)) * 60;
    out.codigoLongitud = p.longitude < 0 ? "W" : "E";
    return out;
}

geo::GeoPoint pointOf(const Position& p) {
    double lat = p.gradosLatitud + p.minutosLatitud / 60;
    double lon = p.gradosLongitud + p.minutosLongitud / 60;
    // As the distance does: a letter other than "N" is south, other than "E" west.
    if (p.codigoLatitud.substr(0, 1) != "N") lat = -lat;
    if (p.codigoLongitud.substr(0, 1) != "E") lon = -lon;
    return {lat, lon};
}

// Here the letters are single characters, and only 'S' and 'W' flip the sign.
geo::GeoPoint pointOf(const HomeStation& h) {
    double lat = h.gradosLatitud + h.minutosLatitud / 60.0;
    double lon = h.gradosLongitud + h.minutosLongitud / 60.0;
    if (h.codigoLatitud == 'S') lat = -lat;
    if (h.codigoLongitud == 'W') lon = -lon;
    return {lat, lon};
}

std::optional<geo::GeoPoint> locatorCentre(std::string_view locator) {
    const std::string l = text::upperAscii(text::trim(locator));
    // A locator of 2, 4, 6 or 8 characters: a field letter A to R (20 by 10 degrees), square
    // digits (2 by 1), subsquare letters A to X (a 24th of a square), extended square digits (a
    // 10th of a subsquare).
    if (l.size() != 2 && l.size() != 4 && l.size() != 6 && l.size() != 8) return std::nullopt;
    auto letter = [](char c, char last) { return c >= 'A' && c <= last; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(l[0], 'R') || !letter(l[1], 'R')) return std::nullopt;
    double lon = (l[0] - 'A') * 20.0 - 180, lat = (l[1] - 'A') * 10.0 - 90;
    double width = 20, height = 10;
    if (l.size() >= 4) {
        if (!digit(l[2]) || !digit(l[3])) return std::nullopt;
        width = 2;
        height = 1;
        lon += (l[2] - '0') * width;
        lat += (l[3] - '0') * height;
    }
    if (l.size() >= 6) {
        if (!letter(l[4], 'X') || !letter(l[5], 'X')) return std::nullopt;
        width /= 24;
        height /= 24;
        lon += (l[4] - 'A') * width;
        lat += (l[5] - 'A') * height;
    }
    if (l.size() == 8) {
        if (!digit(l[6]) || !digit(l[7])) return std::nullopt;
        width /= 10;
        height /= 10;
        lon += (l[6] - '0') * width;
        lat += (l[7] - '0') * height;
    }
    // The centre is the cell's south-west corner plus half its size. "IN80DK" has its corner at
    // 3.75 W and 40.4167 N, and with a cell of 1/12 by 1/24 degree its centre is 3.7083 W and
    // 40.4375 N.
    return geo::GeoPoint{lat + height / 2, lon + width / 2};
}

Rumbos CalcularRumbos(const Position& station, const HomeStation& home) {
    const geo::GeoPoint from = pointOf(home), to = pointOf(station);
    const double p1 = radians(from.latitude), p2 = radians(to.latitude);
    const double dl = radians(to.longitude - from.longitude);
    const double y = std::sin(dl) * std::cos(p2);
    // y and x give the initial great-circle bearing from the home station through atan2, measured
    // clockwise from north.
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    // When both terms vanish (the same point) no bearing is defined, and both headings are 0.
    if (std::fabs(x) < 1e-12 && std::fabs(y) < 1e-12) return {};
    double degrees = std::atan2(y, x) * 180 / kPi;
    // A negative bearing is brought into 0 to 360, and % 360 turns a value that rounds up to 360
    // into 0; the long path is the opposite heading.
    int corto = static_cast<int>(std::lround(degrees < 0 ? degrees + 360 : degrees)) % 360;
    return {corto, (corto + 180) % 360};
}

std::string formatHeading(int degrees) {
    return std::to_string(degrees) + "\xB0";
}

store::Result<std::optional<StationFix>> stationFix(geo::ReferenceData& data,
                                                    std::string_view callSign,
                                                    std::string_view locator,
                                                    const store::Record* city) {
    // Sources are tried in order: the city record, then the locator's centre, then the position of
    // the resolved entity's prefix, then its country's reference point. When none applies the
    // result is an empty optional, not an error; only read failures are errors.
    if (city) return std::optional<StationFix>(StationFix{positionOf(*city), PositionSource::City});
    if (auto centre = locatorCentre(locator))
        return std::optional<StationFix>(StationFix{positionAt(*centre), PositionSource::Locator});
    store::KeyedFile* prefijos = data.keyedFile(store::kPrefijos);
    // A closed prefix file or a blank call sign gives no fix rather than an error.
    if (!prefijos || text::trim(callSign).empty()) return std::optional<StationFix>();
    auto found = resolveEntity(*prefijos, callSign);
    if (!found) return found.error();
    if (*found != store::kFound) return std::optional<StationFix>();
    // Both codes are copied out of the prefix buffer before any further search.
    const std::string prefix(prefijos->buffer().text(store::prefijos::Codigo));
    const std::string country(prefijos->buffer().text(store::prefijos::CodigoPais));
    if (const geo::EntityPositions* positions = data.entityPositions()) {
        if (auto p = positions->find(prefix))
            return std::optional<StationFix>(StationFix{positionAt(*p), PositionSource::Entity});
    }
    // A prefix added by the operator: its country's reference point.
    store::KeyedFile* paises = data.keyedFile(store::kPaises);
    if (!paises) return std::optional<StationFix>();
    auto known = paises->search(country);
    if (!known) return known.error();
    if (*known != store::kFound) return std::optional<StationFix>();
    namespace p = store::paises;
    const store::Record& r = paises->buffer();
    // The country record holds decimal degrees with hemisphere letters; only a leading "S" or "W"
    // flips the sign.
    double lat = r.real(p::Latitud), lon = r.real(p::Longitud);
    if (r.text(p::CodigoLatitud).substr(0, 1) == "S") lat = -lat;
    if (r.text(p::CodigoLongitud).substr(0, 1) == "W") lon = -lon;
    return std::optional<StationFix>(StationFix{positionAt({lat, lon}), PositionSource::Entity});
}

}  // namespace stationlog
