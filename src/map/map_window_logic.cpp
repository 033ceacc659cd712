// The map window's procedures.
#include "map/map_window_logic.h"

#include <algorithm>

#include "lang/language_table.h"
#include "lang/messages.h"
#include "lang/window_controls.h"
#include "log/bands.h"
#include "log/station_position.h"
#include "map/sun.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace map {

namespace {

// The night's shade is computed on a grid of one cell per two degrees and smoothed when drawn.
constexpr int kShadeWidth = 180, kShadeHeight = 90;
constexpr std::uint8_t kNight = 150;
// Land steps longer than this on the azimuthal map get points along the great circle.
constexpr double kMaxStepKm = 150;

// Language-table texts are Windows-1252 and may be padded on the right. The padding is cut before
// conversion, so the scene's UTF-8 captions carry no trailing spaces.
std::string utf8(std::string_view cp1252) {
    return text::cp1252::toUtf8(text::trimRight(cp1252));
}

}  // namespace

// The separators are kept twice: converted to Windows-1252 in separators_ for the labels this
// class formats, and as UTF-8 in the scene for the painter's ring numbers.
MapWindowLogic::MapWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                               text::Separators separators, const stationlog::HomeStation& home,
                               std::filesystem::path shippedDir)
    : data_(data),
      sink_(sink),
      separators_{text::cp1252::fromUtf8Lossy(separators.grouping),
                  text::cp1252::fromUtf8Lossy(separators.decimal)},
      home_(home),
      shippedDir_(std::move(shippedDir)) {
    // Members are initialised before the body runs, so separators_ has already been built from
    // `separators` when it is moved here.
    scene_.separators = std::move(separators);
    // Index 0 of the band list always means every band. load may later replace this text with the
    // translated first item of the list.
    Bandas = {"Todas"};
}

void MapWindowLogic::load() {
    // loaded_ is set before any work, so a failed read of texts or land is reported once and not
    // retried at each opening.
    if (loaded_) return;
    loaded_ = true;
    // Without a controls entry for the window, texts_ stays empty and the built-in captions below
    // remain.
    if (const lang::WindowControls* controls = lang::findWindowControls(kWindow)) {
        auto texts = lang::traducir(data_.languages(), data_.languageCode(), *controls);
        if (texts) {
            texts_ = std::move(*texts);
        } else {
            fail(texts.error());
        }
    }
    if (auto first = texts_.lists.find("Bandas");
        first != texts_.lists.end() && !first->second.empty())
        Bandas[0] = first->second[0];
    if (auto l = texts_.labels.find(5); l != texts_.labels.end())
        scene_.notWorkedCaption = utf8(l->second);
    if (auto l = texts_.labels.find(6); l != texts_.labels.end())
        scene_.approximateCaption = utf8(l->second);
    auto land = LandOutlines::load(shippedDir_);
    // On failure world_ stays empty and scene_.world stays null. abrir then projects the empty
    // land_, and the map is drawn without land.
    if (!land) {
        const std::string values[] = {text::cp1252::fromUtf8Lossy(land.error().text())};
        lang::mostrarMensaje(data_.languages(), sink_, data_.languageCode(), kWindow,
                             lang::messages::mapa::kNoLandOutlines, values);
        return;
    }
    land_ = std::move(*land);
    world_ = worldRings(land_);
    // The scene points at this object's own world_, so the scene is only good while this object
    // lives at the same address.
    scene_.world = &world_;
}

void MapWindowLogic::fail(const store::Error& error) {
    sink_.showWarning(kWindow, lang::errorText(data_.languages(), data_.languageCode(), error));
}

bool MapWindowLogic::abrir(const std::optional<StationInWindow>& station, std::time_t now) {
    load();
    // The home station is taken again at each opening because home_ refers to data that can change
    // between openings.
    scene_.home = stationlog::pointOf(home_);
    // Projecting every land ring is redone only when the home position differs from the one
    // azimuthal_ was made for.
    if (!projectedFor_ || projectedFor_->latitude != scene_.home.latitude ||
        projectedFor_->longitude != scene_.home.longitude) {
        azimuthal_ = azimuthalRings(land_, world_, AzimuthalEquidistant(scene_.home), kMaxStepKm);
        projectedFor_ = scene_.home;
    }
    scene_.azimuthal = &azimuthal_;
    auto read = readLogStations(data_);
    // Stations and the shown station are cleared before checking the read. A failed read then
    // leaves an empty map and empty labels, not the previous opening's.
    stations_ = {};
    scene_.stations = &stations_.stations;
    scene_.shown.reset();
    if (!read) {
        fail(read.error());
        showStation();
        return false;
    }
    stations_ = std::move(*read);
    // The bands of the last contacts, in frequency order.
    std::vector<std::string_view> bands;
    scene_.anyNotWorked = false;
    // Bands are gathered in order of first appearance, without duplicates. The views point into
    // stations_, so they stay valid only until stations_ is replaced at the next opening.
    for (const MapStation& s : stations_.stations) {
        if (!s.worked) scene_.anyNotWorked = true;
        if (!s.band.empty() && std::find(bands.begin(), bands.end(), s.band) == bands.end())
            bands.push_back(s.band);
    }
    // A band without a known lower edge counts as 0 and sorts first. std::sort is not stable, so
    // several such bands keep no set order.
    std::sort(bands.begin(), bands.end(), [](std::string_view a, std::string_view b) {
        return stationlog::bandLowerEdge(a).value_or(0) < stationlog::bandLowerEdge(b).value_or(0);
    });
    scene_.bands = bands;
    // Bandas keeps its first item and gets the bands in the same order, so Bandas[i] is bands[i -
    // 1].
    Bandas.resize(1);
    for (std::string_view b : bands) Bandas.emplace_back(b);
    // A band no longer in the log: every band again.
    if (auto kept = std::find(bands.begin(), bands.end(), scene_.band); kept != bands.end())
        bandIndex = static_cast<int>(kept - bands.begin()) + 1;
    else
        BandasClick(0);
    if (station) {
        auto placed = placeStation(data_, *station);
        // A station that cannot be placed is reported, but the opening still succeeds without a
        // shown station.
        if (!placed) {
            fail(placed.error());
        } else {
            scene_.shown = std::move(*placed);
        }
    }
    // The order matters: the shown station's text needs scene_.shown, the count needs the final
    // filter, and tick sets the greyline for `now`.
    showStation();
    countShown();
    tick(now);
    return true;
}

void MapWindowLogic::showStation() {
    Indicativo.clear();
    RumboCorto.clear();
    RumboLargo.clear();
    Distancia.clear();
    posicionAproximada = false;
    scene_.shownText.clear();
    if (!scene_.shown) return;
    const MapStation& s = *scene_.shown;
    const stationlog::Position position = stationlog::positionAt(s.position);
    const stationlog::Distancias d = stationlog::CalcularDistancias(position, home_);
    Indicativo = s.callSign;
    // When both distances are zero, headings and distance stay empty, and only the call sign is
    // shown.
    if (d.corta > 0 || d.larga > 0) {
        const stationlog::Rumbos r = stationlog::CalcularRumbos(position, home_);
        RumboCorto = stationlog::formatHeading(r.corto);
        RumboLargo = stationlog::formatHeading(r.largo);
        Distancia = stationlog::formatDistance(d.corta, separators_) + " km";
    }
    posicionAproximada = s.approximate;
    // The text beside the map: "EA7XYZ", "Rumbo Corto: 47°", ...
    const std::string mark = s.approximate ? "\u2248 " : "";
    scene_.shownText.push_back(utf8(Indicativo));
    // These are the language-table label numbers of the three captions. captions[] holds the
    // built-in text used at the same position when a label is missing.
    const std::pair<int, const std::string*> lines[] = {
        {2, &RumboCorto}, {7, &RumboLargo}, {3, &Distancia}};
    const char* captions[] = {"Rumbo Corto", "Rumbo Largo", "Distancia"};
    int k = 0;
    for (auto [label, value] : lines) {
        const auto caption = texts_.labels.find(label);
        const std::string name =
            caption != texts_.labels.end() ? utf8(caption->second) : std::string(captions[k]);
        // k is advanced before the skip, so the built-in captions stay aligned with `lines` even
        // when a value is empty.
        ++k;
        if (value->empty()) continue;
        std::string line = name;
        line += ": ";
        line += mark;
        line += utf8(*value);
        scene_.shownText.push_back(std::move(line));
    }
}

void MapWindowLogic::commandClick(int index) {
    // Other commands (Salir, GuardarImagen) change nothing here.
    if (index == VistaRumbos) scene_.view = MapView::Headings;
    if (index == VistaMundo) scene_.view = MapView::World;
}

void MapWindowLogic::BandasClick(int index) {
    // Out-of-range choices are ignored. Choice 0 leaves scene_.band empty, which MapScene::shows
    // treats as every station; any other choice shows only worked stations of that band.
    if (index < 0 || index >= static_cast<int>(Bandas.size())) return;
    bandIndex = index;
    scene_.band = index == 0 ? std::string() : Bandas[static_cast<std::size_t>(index)];
    countShown();
}

std::size_t MapWindowLogic::shownCount() const {
    // The count uses the same test as the painter, so it matches the points drawn.
    return static_cast<std::size_t>(
        std::count_if(stations_.stations.begin(), stations_.stations.end(),
                      [this](const MapStation& s) { return scene_.shows(s); }));
}

void MapWindowLogic::countShown() {
    // With ',' as grouping, 1234 stations give "1,234".
    Estaciones = text::formatNumber(static_cast<double>(shownCount()), "###,###,##0", separators_);
}

void MapWindowLogic::tick(std::time_t now) {
    scene_.subSolar = subSolarPoint(now);
    // The terminator is built from 360 points. The shade grid is 180 x 90 cells, two degrees each.
    scene_.terminator = terminator(scene_.subSolar, 360);
    scene_.shade = nightShade(scene_.subSolar, kShadeWidth, kShadeHeight, kNight);
    scene_.shadeWidth = kShadeWidth;
    scene_.shadeHeight = kShadeHeight;
}

void MapWindowLogic::imageNotSaved(const std::string& file, const std::string& why) {
    const std::string values[] = {file, why};
    lang::mostrarMensaje(data_.languages(), sink_, data_.languageCode(), kWindow,
                         lang::messages::mapa::kPictureNotWritten, values);
}

}  // namespace map
