// Distances and locators from city positions.
#include "log/position.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "store/keyed_files.h"

namespace stationlog {

namespace {
constexpr double kDegreesPerRadian = 57.2957795131;
constexpr double kKmPerDegree = 111.1775;
constexpr double kQuarterTurn = 1.57079;
// The 24 letters of a Maidenhead subsquare; letterOf gives '?' for any index outside 0..23 rather
// than reading past the string.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWX";

char letterOf(double n) {
    int i = static_cast<int>(n);
    return i >= 0 && i < 24 ? kLetters[i] : '?';
}
// The last decimal digit of the integer part, sign dropped: 88 gives '8', -130 gives '0'.
char lastDigitOf(double n) {
    auto i = static_cast<long long>(n);
    return static_cast<char>('0' + (i < 0 ? -i : i) % 10);
}
// Degrees and minutes rounded half up to two decimals of a degree.
double rounded(double degrees, double minutes) {
    // Adding 0.005 before truncating to hundredths rounds half up: 40 degrees 25 minutes is
    // 40.41667, plus 0.005 is 40.42167, and truncating gives 40.42.
    return std::trunc((degrees + minutes / 60 + 0.005) * 100) / 100;
}
}  // namespace

Position positionOf(const store::Record& c) {
    namespace f = store::ciudades;
    return {c.real(f::GradosLatitud),
            c.real(f::MinutosLatitud),
            std::string(c.text(f::CodigoLatitud)),
            c.real(f::GradosLongitud),
            c.real(f::MinutosLongitud),
            std::string(c.text(f::CodigoLongitud))};
}

std::optional<HomeStation> parseHomeStation(std::string_view setting) {
    std::string s(setting);
    // Commas become blanks so the stream splits on either; exactly six parts are read, and a
    // seventh makes the whole setting invalid.
    for (char& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    std::string part[6];
    for (std::string& p : part)
        if (!(in >> p)) return std::nullopt;
    std::string extra;
    if (in >> extra) return std::nullopt;
    // One to three digits only, so a sign, a decimal point or a value above `high` fails.
    auto whole = [](const std::string& p, int high) -> std::optional<int> {
        if (p.empty() || p.size() > 3) return std::nullopt;
        for (char c : p)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        int v = std::stoi(p);
        if (v > high) return std::nullopt;
        return v;
    };
    auto letter = [](const std::string& p, char a, char b) -> std::optional<char> {
        if (p.size() != 1) return std::nullopt;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        if (c != a && c != b) return std::nullopt;
        return c;
    };
    auto gLat = whole(part[0], 90), mLat = whole(part[1], 59), gLon = whole(part[3], 180),
         mLon = whole(part[4], 59);
    auto cLat = letter(part[2], 'N', 'S'), cLon = letter(part[5], 'E', 'W');
    if (!gLat || !mLat || !cLat || !gLon || !mLon || !cLon) return std::nullopt;
    // 90 degrees of latitude or 180 of longitude admits no further minutes.
    if ((*gLat == 90 && *mLat > 0) || (*gLon == 180 && *mLon > 0)) return std::nullopt;
    return HomeStation{*gLat, *mLat, *cLat, *gLon, *mLon, *cLon};
}

Distancias CalcularDistancias(const Position& city, const HomeStation& home) {
    if (city.gradosLatitud == home.gradosLatitud && city.minutosLatitud == home.minutosLatitud &&
        city.codigoLatitud == std::string(1, home.codigoLatitud) &&
        city.gradosLongitud == home.gradosLongitud &&
        city.minutosLongitud == home.minutosLongitud &&
        city.codigoLongitud == std::string(1, home.codigoLongitud)) {
        return {};
    }
    double phi1 = (home.gradosLatitud + home.minutosLatitud / 60.0) / kDegreesPerRadian;
    if (home.codigoLatitud == 'S') phi1 = -phi1;
    double lambda1 = home.gradosLongitud + home.minutosLongitud / 60.0;
    // Both ends use the same signs (south and east negative), so only the longitude difference
    // matters; longitude stays in degrees until delta converts it.
    if (home.codigoLongitud == 'E') lambda1 = -lambda1;
    // The city's letters are compared as whole strings: only "S" and "E" flip the sign, and any
    // other text counts as north or west.
    double phi2 = (city.gradosLatitud + city.minutosLatitud / 60) / kDegreesPerRadian;
    if (city.codigoLatitud == "S") phi2 = -phi2;
    double lambda2 = city.gradosLongitud + city.minutosLongitud / 60;
    if (city.codigoLongitud == "E") lambda2 = -lambda2;
    const double delta = (lambda1 - lambda2) / kDegreesPerRadian;
    const double c =
        std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(delta);
    double d;
    if (c >= 1)
        d = 0;
    else if (c <= -1)
        d = 180 / kDegreesPerRadian;
    else
        d = std::max(0.0, kQuarterTurn - std::atan(c / std::sqrt(1 - c * c)));
    // About 6370 km per radian; with c = 0 the angle is 1.57079 and the short path about 10,006
    // km.
    const double km = kKmPerDegree * kDegreesPerRadian;
    // The long path is the rest of the full turn: 2 pi minus the short path's angle, in the same
    // kilometres per radian.
    return {d * km, (360 / kDegreesPerRadian - d) * km};
}

std::string CalcularLocator(const Position& city) {
    const double l = rounded(city.gradosLongitud, city.minutosLongitud);
    // h counts longitude from 180 degrees west in units of 2 degrees, so h / 10 picks the
    // 20-degree field, the last digit of h the 2-degree square and its fraction times 24 the
    // subsquare. For 3.70 W and 40.42 N: h = 88.15 gives 'I', '8', 'D'; y = 130.42 gives 'N', '0',
    // 'K'; the locator is "IN80DK".
    const double h = (city.codigoLongitud == "E" ? 180 + l : 180 - l) / 2;
    const double p = rounded(city.gradosLatitud, city.minutosLatitud);
    // Latitude fields are 10 degrees and squares 1 degree, so y is not halved.
    const double y = city.codigoLatitud == "N" ? 90 + p : 90 - p;
    std::string out(6, ' ');
    out[0] = letterOf(h / 10);
    out[2] = lastDigitOf(std::trunc(h));
    out[4] = letterOf((h - std::trunc(h)) * 24);
    out[1] = letterOf(y / 10);
    out[3] = lastDigitOf(std::trunc(y));
    out[5] = letterOf((y - std::trunc(y)) * 24);
    return out;
}

std::string formatDistance(double km, const text::Separators& separators) {
    return text::formatNumber(std::trunc(km), "##,###", separators);
}

}  // namespace stationlog
