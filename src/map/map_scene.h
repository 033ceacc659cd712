// Everything one drawing of the map needs, in either view; the window's logic keeps it up to
// date and the painter (map_painter.h) draws it. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/land_geometry.h"
#include "map/log_stations.h"
#include "text/number_format.h"

namespace map {

enum class MapView { Headings, World };

struct MapScene {
    MapView view = MapView::Headings;
    geo::GeoPoint home;
    // The land in both views (empty when the outlines could not be read). Not owned.
    const std::vector<WorldRing>* world = nullptr;
    const std::vector<AzimuthalRing>* azimuthal = nullptr;
    // The log's stations (not owned); only those of `band` when it is not empty.
    const std::vector<MapStation>* stations = nullptr;
    std::string band;
    // The station a log window shows, drawn with its short path, and the lines of its text
    // (call sign, headings, distance).
    std::optional<MapStation> shown;
    std::vector<std::string> shownText;
    // The legend: the bands of the log's last contacts in frequency order, and the captions of
    // the grey points and of the hollow ones.
    std::vector<std::string_view> bands;
    bool anyNotWorked = false;
    std::string notWorkedCaption = "Sin contacto";
    std::string approximateCaption = "Posici\u00f3n aproximada";
    // The world view's day and night: the sub-solar point, the terminator and the night's shade
    // (shadeWidth x shadeHeight cells, map::nightShade).
    geo::GeoPoint subSolar;
    std::vector<geo::GeoPoint> terminator;
    std::vector<std::uint8_t> shade;
    int shadeWidth = 0, shadeHeight = 0;
    // Numbers of the distance rings ("5,000 km").
    text::Separators separators;

    // Whether station `s` is drawn under the band filter.
    bool shows(const MapStation& s) const { return band.empty() || (s.worked && s.band == band); }
};

}  // namespace map
