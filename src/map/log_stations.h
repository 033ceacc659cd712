// The log on the map: every station of the log with its position and the band of its last
// contact, read once each time the map opens; and the position of the station a log window
// shows. Positions come from stationlog::stationFix: the station's city, else its locator's
// square, else its call sign's entity (approximate).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geo/reference_data.h"

namespace map {

struct MapStation {
    std::string callSign;  // the home call as the log holds it, blanks cut (Windows-1252)
    geo::GeoPoint position;
    bool approximate = false;  // its locator's square or its entity, not its city
    bool worked = false;       // the log holds a contact with it
    std::string_view band;     // the band of its last contact ("20m"); empty: none
};

struct LogStations {
    std::vector<MapStation> stations;  // in call-sign order
    int withoutPosition = 0;           // stations the map cannot place (an unknown prefix)
};

// Every station of INDICATIVOS.DAT and every call sign of CONTACTOS.DAT without a station
// record. One walk of each file; a city search per station with a city, a prefix resolution per
// station placed by its entity. Fails, naming the file, when a file is not open or cannot be read.
store::Result<LogStations> readLogStations(geo::ReferenceData& data);

// The station a log window shows, as its boxes hold it (Windows-1252, padded or not).
struct StationInWindow {
    std::string callSign, locator, country, region, province, city;
};

// Where that station is (worked and band not filled in); nothing for an empty call sign or a
// station the map cannot place.
store::Result<std::optional<MapStation>> placeStation(geo::ReferenceData& data,
                                                      const StationInWindow& station);

}  // namespace map
