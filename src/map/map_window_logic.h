// The map window MAPA as plain logic: the log's stations read when it opens, the station of the
// log window that opened it with its headings and distance, the band filter, the two views and
// the greyline's time; the scene the painter draws from all that.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "geo/reference_data.h"
#include "lang/message_sink.h"
#include "lang/translator.h"
#include "lang/window_names.h"
#include "log/position.h"
#include "map/map_scene.h"

namespace map {

class MapWindowLogic {
  public:
    static constexpr const char* kWindow = lang::window::MAPA;
    // Command(n) of the window.
    enum Command { Salir = 0, GuardarImagen = 1, VistaRumbos = 2, VistaMundo = 3 };

    // `home` is read at each opening (the session's home station, from TSFREC.INI). The land
    // outlines are read from `shippedDir`. Everything passed by reference must outlive the
    // window.
    MapWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators,
                   const stationlog::HomeStation& home, std::filesystem::path shippedDir);

    // Loading: the captions and the band list's first item from the language table, and the
    // land outlines (message 01 when they cannot be read: the map is drawn without them).
    void load();
    // Opening: the log's stations read afresh, the home station taken again, and `station` (a
    // log window's; none from the menu) shown. False when a file failed (shown, naming it).
    bool abrir(const std::optional<StationInWindow>& station, std::time_t now);
    // The two view buttons.
    void commandClick(int index);
    // A choice in the band list: 0 every band, 1 .. the bands of `Bandas`.
    void BandasClick(int index);
    // The clock: the greyline of `now` (the window calls it every minute).
    void tick(std::time_t now);
    // Message 02: the image could not be written to `file` (`why`, Windows-1252).
    void imageNotSaved(const std::string& file, const std::string& why);

    const lang::WindowTexts& texts() const { return texts_; }
    const MapScene& scene() const { return scene_; }
    MapView view() const { return scene_.view; }
    std::size_t stationCount() const { return stations_.stations.size(); }
    // How many stations of the log the band filter shows.
    std::size_t shownCount() const;

    // The band list: "Todas" (every band), then the bands of the log's last contacts.
    std::vector<std::string> Bandas;
    int bandIndex = 0;
    // Labels (Windows-1252): the shown station's call sign, headings and short-path distance
    // (empty without one), the number of stations on the map.
    std::string Indicativo, RumboCorto, RumboLargo, Distancia, Estaciones;
    // The headings and distance are of the locator's square or the entity.
    bool posicionAproximada = false;

  private:
    void showStation();
    void fail(const store::Error& error);
    void countShown();

    geo::ReferenceData& data_;
    lang::MessageSink& sink_;
    text::Separators separators_;  // Windows-1252
    const stationlog::HomeStation& home_;
    std::filesystem::path shippedDir_;
    lang::WindowTexts texts_;
    bool loaded_ = false;
    LandOutlines land_;
    std::vector<WorldRing> world_;
    std::vector<AzimuthalRing> azimuthal_;
    std::optional<geo::GeoPoint> projectedFor_;  // the home azimuthal_ was made for
    LogStations stations_;
    MapScene scene_;
};

}  // namespace map
