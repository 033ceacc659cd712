// The map window with a log of 100,000 stations: one drawing of each view on an image off
// screen, and the opening (the log's stations read and placed, then the first drawing). See
// bench/README.md.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "bench_folder.h"
#include "lang/language_load.h"
#include "log/station_position.h"
#include "map/map_painter.h"
#include "map/map_window_logic.h"
#include "store/keyed_files.h"
#include "store/reference_load.h"
#include "text/fixed_field.h"

namespace {

namespace fs = std::filesystem;

// The shipped data folder from the build: the source of the copied .CSV files and of the entity
// positions.
const fs::path kShipped = TSFREC_SHIPPED_DATA_DIR;
// The number of call signs the opened map logic must hold, which openedLogic checks.
constexpr int kStations = 100000;
// Stations with k below this get a call-sign record; the rest exist only through their contacts.
constexpr int kStationRecords = 30000;
// A fixed time passed to abrir, so that every run draws the same scene.
constexpr std::time_t kJuneSolstice = 1718916660;

// Prefixes of every continent for the made-up call signs.
const char* const kPrefixes[] = {"EA", "DL", "JA", "VK", "PY", "LU", "ZS", "UA", "VE", "ZL", "OH",
                                 "SM", "BY", "VU", "CE", "XE", "G",  "F",  "I",  "W",  "K"};
// Kept as text and converted with std::stod for each contact, one picked at random.
const char* const kFrequencies[] = {"1830",  "3700",  "7050",  "10120", "14200",
                                    "18100", "21200", "24940", "28500", "50100"};

// The shipped reference data and a log of kStations stations in a scratch folder. The call-sign
// file holds 32,767 records at most, so 30,000 stations have a record (a third with a city of
// the shipped cities, a third with a locator, a third neither; nine in ten with a contact) and
// the other 70,000 are call signs of contacts only, placed by their entity.
class BenchData : public geo::ReferenceData {
  public:
    // The order matters: fillLog walks the city file, so the reference files must be loaded,
    // opened and given their tables before the empty log files are made and filled.
    BenchData() {
        // The build does not wait for the disk; no benchmark times the build.
        store::setDurableWrites(false);
        // Only files whose extension is exactly ".CSV", upper case, are copied.
        for (const auto& entry : fs::directory_iterator(kShipped))
            if (entry.path().extension() == ".CSV")
                fs::copy_file(entry.path(), folder.path / entry.path().filename());
        // Each reference file is loaded from its copied .CSV file, opened, and given a rebuilt
        // table; any failure aborts the run.
        for (const store::KeyedFileSpec* spec : store::loadableReferenceFiles()) {
            if (!store::loadReferenceFile(*spec, folder.path)) std::abort();
            files[spec] = open(*spec);
            if (!files[spec]->rebuildTable()) std::abort();
        }
        if (!lang::loadLanguageTable(folder.path)) std::abort();
        table = std::move(*lang::LanguageTable::open(folder.path, store::TableLoad::Optional));
        // Loaded from the shipped folder itself, not from the scratch copy.
        positions = std::move(*geo::EntityPositions::load(kShipped));
        for (const store::KeyedFileSpec* spec : {&store::kIndicativos, &store::kContactos}) {
            if (!store::KeyedFile::initialise(*spec, folder.path)) std::abort();
            files[spec] = open(*spec);
        }
        fillLog();
    }
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override {
        auto it = files.find(&spec);
        return it == files.end() ? nullptr : it->second.get();
    }
    lang::LanguageTable& languages() override { return *table; }
    const std::string& languageCode() const override { return language; }
    geo::CountryList& countryList() override { return countries; }
    // Points at a member of BenchData. Because data() holds the only BenchData in a function-local
    // static, the pointer stays valid until the program exits.
    const geo::EntityPositions* entityPositions() override { return &positions; }

    // Declared first, so the folder exists before the constructor body writes into it and is
    // removed only after every file and table member has been destroyed.
    bench_support::Folder folder{"tsfrec-map-bench"};
    std::map<const store::KeyedFileSpec*, std::unique_ptr<store::KeyedFile>> files;
    std::unique_ptr<lang::LanguageTable> table;
    geo::EntityPositions positions;
    std::string language = "00";
    geo::CountryList countries;

  private:
    // Opens with TableLoad::Optional and moves the unique_ptr out of the result; failure aborts.
    std::unique_ptr<store::KeyedFile> open(const store::KeyedFileSpec& spec) {
        auto f = store::KeyedFile::open(spec, folder.path, store::TableLoad::Optional);
        if (!f) std::abort();
        return std::move(*f);
    }
    void fillLog() {
        // Every 50th city of the world.
        std::vector<store::Record> cities;
        // Counts records in walk order, so records 0, 50, 100 and so on are kept as samples.
        int n = 0;
        if (!files[&store::kCiudades]->walkAll([&](const store::Record& r, std::int32_t) {
                if (n++ % 50 == 0) cities.push_back(r);
                return true;
            }))
            std::abort();
        // A fixed seed builds the same log on every run.
        std::mt19937 random(7);
        store::Record station(*store::kIndicativos.layout), contact(*store::kContactos.layout);
        namespace i = store::indicativos;
        namespace c = store::contactos;
        for (int k = 0; k < kStations; ++k) {
            // The call sign is prefix, then serial mod 10, then serial / 10 written in base 26
            // with the least significant letter first, padded with A up to six characters. k = 230
            // gives prefix K and serial 10, so "K0" plus B then AAA makes "K0BAAA". Below 100,000
            // the serial stays under 4,762, so every k gets its own call sign.
            const std::string prefix = kPrefixes[k % std::size(kPrefixes)];
            const int serial = k / static_cast<int>(std::size(kPrefixes));
            std::string call = prefix + std::to_string(serial % 10);
            for (int rest = serial / 10; call.size() < 6; rest /= 26)
                call += static_cast<char>('A' + rest % 26);
            const bool record = k < kStationRecords;
            // Reset on every pass so no field from the previous station carries over.
            station = store::Record(*store::kIndicativos.layout);
            station.setText(i::Codigo, call);
            // The stations split three ways: a remainder of 0 copies the place of a random sampled
            // city, 1 gets a random locator, and 2 gets neither.
            if (k % 3 == 0) {
                const store::Record& city = cities[random() % cities.size()];
                namespace f = store::ciudades;
                station.setText(i::CodigoPais, city.text(f::CodigoPais));
                station.setText(i::CodigoRegion, city.text(f::CodigoRegion));
                station.setText(i::CodigoProvincia, city.text(f::CodigoProvincia));
                station.setText(i::NombreCiudad, city.text(f::NombreCiudad));
            } else if (k % 3 == 1) {
                std::string grid = "AA00";
                // The first letter falls in A to R (18 values) and the second in C to P (14
                // values).
                grid[0] = static_cast<char>('A' + random() % 18);
                grid[1] = static_cast<char>('C' + random() % 14);
                grid[2] = static_cast<char>('0' + random() % 10);
                grid[3] = static_cast<char>('0' + random() % 10);
                station.setText(i::Locator, grid);
            }
            if (record && !files[&store::kIndicativos]->insert(station, false)) std::abort();
            // One in ten stations with a record, those where k mod 10 is 9, gets no contact.
            // Stations without a record always get one, since their contact is their only entry in
            // the log.
            if (record && k % 10 == 9) continue;
            contact = store::Record(*store::kContactos.layout);
            contact.setText(c::Indicativo, call);
            contact.setText(c::Fecha, "20240612");
            contact.setText(c::Hora, "1200");
            contact.setReal(c::Frecuencia,
                            std::stod(kFrequencies[random() % std::size(kFrequencies)]));
            if (!files[&store::kContactos]->insert(contact, false)) std::abort();
        }
        // The tables are rebuilt only after all inserts; on failure the status text is printed
        // before aborting.
        for (const store::KeyedFileSpec* spec : {&store::kIndicativos, &store::kContactos}) {
            if (store::Status s = files[spec]->rebuildTable(); !s) {
                std::fprintf(stderr, "%s\n", s.text().c_str());
                std::abort();
            }
        }
    }
};

class Silent : public lang::MessageSink {
  public:
    // Any warning ends the run at once, so a warning during opening or drawing cannot go
    // unnoticed.
    void showWarning(const std::string&, const std::string&) override { std::abort(); }
};

BenchData& data() {
    // Built on the first call and shared by every benchmark; that first call pays for the whole
    // build.
    static BenchData d;
    return d;
}

// The window's logic opened on the log, with a station shown.
map::MapWindowLogic& openedLogic() {
    // The sink and home station are statics as well, so they live as long as the logic built with
    // them.
    static Silent sink;
    static const stationlog::HomeStation home;
    static map::MapWindowLogic logic(data(), sink, {",", "."}, home, kShipped);
    // Static, so abrir runs only once, on the first call; later calls reuse its result.
    static bool opened =
        logic.abrir(map::StationInWindow{"JA1ABC", "PM95", "", "", "", ""}, kJuneSolstice);
    // Checked on every call: all 100,000 call signs, including the 70,000 without a record, must
    // be on the map.
    if (!opened || logic.stationCount() != kStations) std::abort();
    return logic;
}

void BM_PaintMap(benchmark::State& state) {
    map::MapWindowLogic& logic = openedLogic();
    const bool world = state.range(0) == 1;
    // Arg 1 shows the world view on a 1600×800 image; arg 0 shows the bearing view on a 1000×1000
    // image.
    logic.commandClick(world ? map::MapWindowLogic::VistaMundo : map::MapWindowLogic::VistaRumbos);
    const QSize size = world ? QSize(1600, 800) : QSize(1000, 1000);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<map::PlacedStation> placed;
    for (auto _ : state) {
        // The painter from the previous pass has already been destroyed, so painting has ended
        // before the image is filled again.
        image.fill(Qt::white);
        QPainter painter(&image);
        map::paintMap(painter, QRectF(QPointF(), QSizeF(size)), logic.scene(), &placed);
    }
    // Reports how many stations the last drawing placed.
    state.counters["stations"] = static_cast<double>(placed.size());
}
BENCHMARK(BM_PaintMap)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening the window: the log's stations read and placed, and the first drawing.
void BM_OpenMap(benchmark::State& state) {
    Silent sink;
    const stationlog::HomeStation home;
    // Builds the shared data before the loop, so the build is not timed.
    data();
    for (auto _ : state) {
        // A new logic on each pass, so every pass reads and places the stations again before its
        // first drawing.
        map::MapWindowLogic logic(data(), sink, {",", "."}, home, kShipped);
        if (!logic.abrir(map::StationInWindow{"JA1ABC", "PM95", "", "", "", ""}, kJuneSolstice))
            state.SkipWithError("not opened");
        QImage image = map::renderMap(logic.scene(), QSize(1000, 1000));
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMillisecond);

// The reading alone.
void BM_ReadLogStations(benchmark::State& state) {
    // Same reason as in BM_OpenMap: the build stays outside the timed passes.
    data();
    std::size_t count = 0;
    for (auto _ : state) {
        auto read = map::readLogStations(data());
        if (!read) state.SkipWithError("not read");
        count = read->stations.size();
    }
    // Taken from the last pass.
    state.counters["stations"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadLogStations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Text on an image needs the fonts of a Gui application: an off-screen one.
    static int qtArgc = 3;
    // Parsed by Qt as the option selecting the offscreen platform. The arguments are static
    // because the application object needs its argc and argv to stay valid for as long as it
    // lives.
    static char name[] = "map_bench", option[] = "-platform", platform[] = "offscreen";
    static char* qtArgv[] = {name, option, platform, nullptr};
    // Must exist before any image is drawn, and it lives until main returns, after all benchmarks
    // have run.
    QGuiApplication application(qtArgc, qtArgv);
    // The benchmark library gets the program's own arguments; Qt's arguments are kept separate.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
