// Reading the log's stations for the map.
#include "map/log_stations.h"

#include "log/bands.h"
#include "log/station_position.h"
#include "store/keyed_files.h"
#include "text/fixed_field.h"

namespace map {

namespace {

// The record of the city of that key in the city file's buffer; nullptr when the name is blank,
// the file is not open or holds no such city.
store::Result<const store::Record*> findCity(geo::ReferenceData& data, std::string_view country,
                                             std::string_view region, std::string_view province,
                                             std::string_view city) {
    store::KeyedFile* ciudades = data.keyedFile(store::kCiudades);
    if (!ciudades || text::trim(city).empty()) return static_cast<const store::Record*>(nullptr);
    auto found = ciudades->search(text::fixedWidth(country, 3) + text::fixedWidth(region, 3) +
                                  text::fixedWidth(province, 3) + text::fixedWidth(city, 35));
    if (!found) return found.error();
    return *found == store::kFound ? &ciudades->buffer() : nullptr;
}

// The station placed as the log windows place it; nothing when it cannot be.
store::Result<std::optional<MapStation>> place(geo::ReferenceData& data, std::string_view call,
                                               std::string_view locator,
                                               const store::Record* city) {
    auto fix = stationlog::stationFix(data, call, locator, city);
    if (!fix) return fix.error();
    if (!*fix) return std::optional<MapStation>();
    MapStation s;
    s.callSign = std::string(call);
    s.position = stationlog::pointOf((*fix)->position);
    s.approximate = (*fix)->approximate();
    return std::optional<MapStation>(std::move(s));
}

}  // namespace

store::Result<LogStations> readLogStations(geo::ReferenceData& data) {
    store::KeyedFile* contactos = data.keyedFile(store::kContactos);
    store::KeyedFile* indicativos = data.keyedFile(store::kIndicativos);
    if (!contactos) return store::notOpen("CONTACTOS.DAT");
    if (!indicativos) return store::notOpen("INDICATIVOS.DAT");

    // The band of each call sign's last contact: the key orders a call sign's contacts by date
    // and time, so the last of its run is the latest.
    struct Worked {
        std::string call;
        std::string_view band;
    };
    std::vector<Worked> worked;
    namespace c = store::contactos;
    store::Status s = contactos->walkAll([&](const store::Record& r, std::int32_t) {
        const std::string_view call = text::trimRight(r.text(c::Indicativo));
        const std::string_view band = stationlog::bandOf(r.real(c::Frecuencia));
        if (worked.empty() || worked.back().call != call)
            worked.push_back({std::string(call), band});
        else
            worked.back().band = band;
        return true;
    });
    if (!s) return s.error();

    LogStations out;
    out.stations.reserve(worked.size() + static_cast<std::size_t>(indicativos->recordCount()));
    std::size_t next = 0;  // the first call sign of `worked` not yet placed
    std::optional<store::Error> failure;
    auto add = [&](store::Result<std::optional<MapStation>> placed, const Worked* contact) {
        if (!placed) {
            failure = placed.error();
            return false;
        }
        if (!*placed) {
            ++out.withoutPosition;
            return true;
        }
        if (contact) {
            (*placed)->worked = true;
            (*placed)->band = contact->band;
        }
        out.stations.push_back(std::move(**placed));
        return true;
    };
    // Call signs with contacts and no station record, up to `call`.
    auto contactsOnly = [&](std::string_view call, bool all) {
        for (; next < worked.size() && (all || worked[next].call < call); ++next) {
            if (!add(place(data, worked[next].call, "", nullptr), &worked[next])) return false;
        }
        return true;
    };
    namespace i = store::indicativos;
    s = indicativos->walkAll([&](const store::Record& r, std::int32_t) {
        const std::string call(text::trimRight(r.text(i::Codigo)));
        if (!contactsOnly(call, false)) return false;
        const Worked* contact = nullptr;
        if (next < worked.size() && worked[next].call == call) contact = &worked[next++];
        auto city = findCity(data, r.text(i::CodigoPais), r.text(i::CodigoRegion),
                             r.text(i::CodigoProvincia), r.text(i::NombreCiudad));
        if (!city) {
            failure = city.error();
            return false;
        }
        return add(place(data, call, text::trim(r.text(i::Locator)), *city), contact);
    });
    if (failure) return *failure;
    if (!s) return s.error();
    if (!contactsOnly({}, true)) return *failure;
    return out;
}

store::Result<std::optional<MapStation>> placeStation(geo::ReferenceData& data,
                                                      const StationInWindow& station) {
    const std::string call = text::upperAscii(text::trim(station.callSign));
    if (call.empty()) return std::optional<MapStation>();
    auto city = findCity(data, station.country, station.region, station.province, station.city);
    if (!city) return city.error();
    return place(data, call, text::trim(station.locator), *city);
}

}  // namespace map
