// Where a station is and how far: the home station's position, the great-circle distances from
// it by the short and the long path, and the six-character Maidenhead locator of a city.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/record.h"
#include "text/number_format.h"

namespace stationlog {

// A position as a city record holds it: degrees and minutes (single precision) and a
// hemisphere letter for latitude ("N"/"S") and longitude ("E"/"W").
struct Position {
    double gradosLatitud = 0;
    double minutosLatitud = 0;
    std::string codigoLatitud;
    double gradosLongitud = 0;
    double minutosLongitud = 0;
    std::string codigoLongitud;
};

// The position of the city record `ciudad`.
Position positionOf(const store::Record& ciudad);

// The home station: whole degrees and minutes and the hemisphere letters.
struct HomeStation {
    int gradosLatitud = 40;
    int minutosLatitud = 25;
    char codigoLatitud = 'N';
    int gradosLongitud = 3;
    int minutosLongitud = 42;
    char codigoLongitud = 'W';

    friend bool operator==(const HomeStation&, const HomeStation&) = default;
};

// The key of TSFREC.INI that holds the home station, and its form: "40 25 N 3 42 W" (latitude
// degrees 0..90, minutes 0..59, N or S; longitude degrees 0..180, minutes 0..59, E or W; letters
// in either case; blanks or commas between the six parts).
inline constexpr std::string_view kHomeKey = "HOME";

// The home station a setting names; nullopt when the text is not of that form.
std::optional<HomeStation> parseHomeStation(std::string_view setting);

// Short-path and long-path distance in kilometres.
struct Distancias {
    double corta = 0;
    double larga = 0;
};

// CalcularDistancias: 0 and 0 when the six parts of the position equal the home station's.
// Otherwise the arccosine of the central angle is taken as 1.57079 - atan(c / sqrt(1 - c^2))
// with 111.1775 km per degree. Where c reaches 1 or -1 (the same place written differently, or
// the antipodes) that form divides by zero, so the angle is taken as 0 or as half a turn: the
// result is 0 / 40,023.9 km or 20,011.95 km both ways. A short path that the shortened quarter
// turn makes negative (places a few metres apart) is 0.
Distancias CalcularDistancias(const Position& city, const HomeStation& home);

// CalcularLocator: the six-character Maidenhead locator of the position, degrees rounded half
// up to two decimals first.
std::string CalcularLocator(const Position& city);

// A distance as the windows show it: its integer part with pattern "##,###" (empty for 0).
std::string formatDistance(double km, const text::Separators& separators);

}  // namespace stationlog
