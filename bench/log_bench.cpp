// The station log: ADIF import and export of 50,000 contacts (the import durable, synced once at
// the end), and the call-sign search with its contact list for a station with 1,000 contacts in
// a log of 100,000. See bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "lang/language_table.h"
#include "log/adif.h"
#include "log/station_log.h"
#include "store/keyed_file.h"

namespace {

namespace fs = std::filesystem;

// A folder removed at the end of the run.
struct Folder : bench_support::Folder {
    Folder() : bench_support::Folder("tsfrec-log-bench") {}
};

// `count` contacts: `busy` of them with EA7XY, the rest spread over 4,000 other stations.
std::string adifLog(int count, int busy) {
    std::string out = "bench\r\n<ADIF_VER:5>3.1.6 <EOH>\r\n";
    char line[256];
    for (int n = 0; n < count; ++n) {
        char call[7];
        if (n < busy)
            std::snprintf(call, sizeof call, "EA7XY");
        else
            std::snprintf(call, sizeof call, "EA%04d", n % 4000);
        const int day = 1 + n / 4000 % 28, month = 1 + n / 112000 % 12, minute = n % 1440;
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s <QSO_DATE:8>2023%02d%02d <TIME_ON:4>%02d%02d "
                      "<FREQ:6>14.195 <MODE:3>SSB <SUBMODE:3>USB <RST_RCVD:2>59 <RST_SENT:2>57 "
                      "<TX_PWR:3>100 <NAME:4>Juan <EOR>\r\n",
                      std::strlen(call), call, month, day, minute / 60, minute % 60);
        out += line;
    }
    return out;
}

struct Log {
    explicit Log(const fs::path& dir) {
        for (const store::KeyedFileSpec* spec : {&store::kContactos, &store::kIndicativos}) {
            if (!store::KeyedFile::initialise(*spec, dir)) std::abort();
        }
        contactos = std::move(*store::KeyedFile::open(store::kContactos, dir));
        indicativos = std::move(*store::KeyedFile::open(store::kIndicativos, dir));
    }
    std::unique_ptr<store::KeyedFile> contactos, indicativos;
};

void BM_ImportAdif(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = adifLog(count, 0);
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        Log log(folder.path);
        state.ResumeTiming();
        auto report = stationlog::adif::importLog(text, *log.contactos, *log.indicativos, nullptr);
        if (!report || report->added != count) state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ImportAdif)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportAdif(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Folder folder;
    Log log(folder.path);
    if (!stationlog::adif::importLog(adifLog(count, 0), *log.contactos, *log.indicativos, nullptr))
        std::abort();
    for (auto _ : state) {
        auto text = stationlog::adif::exportLog(*log.contactos, *log.indicativos, "x");
        if (!text) state.SkipWithError("export failed");
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ExportAdif)->Arg(50000)->Unit(benchmark::kMillisecond);

// The program's files for the search: the log, one prefix, empty place files and language table.
class Data : public geo::ReferenceData {
  public:
    explicit Data(const fs::path& dir) : log(dir) {
        for (const store::KeyedFileSpec* spec :
             {&store::kPaises, &store::kRegiones, &store::kProvincias, &store::kCiudades,
              &store::kPrefijos, &store::kIdiomas}) {
            if (!store::KeyedFile::initialise(*spec, dir)) std::abort();
        }
        for (const store::KeyedFileSpec* spec :
             {&store::kPaises, &store::kRegiones, &store::kProvincias, &store::kCiudades,
              &store::kPrefijos}) {
            files[spec] = std::move(*store::KeyedFile::open(*spec, dir));
        }
        store::Record prefix(*store::kPrefijos.layout);
        prefix.setText(store::prefijos::Codigo, "EA");
        if (!files[&store::kPrefijos]->insert(prefix)) std::abort();
        table = std::move(*lang::LanguageTable::open(dir, store::TableLoad::Optional));
    }
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override {
        if (&spec == &store::kContactos) return log.contactos.get();
        if (&spec == &store::kIndicativos) return log.indicativos.get();
        auto it = files.find(&spec);
        return it == files.end() ? nullptr : it->second.get();
    }
    lang::LanguageTable& languages() override { return *table; }
    const std::string& languageCode() const override { return language; }
    geo::CountryList& countryList() override { return countries; }

    Log log;
    std::map<const store::KeyedFileSpec*, std::unique_ptr<store::KeyedFile>> files;
    std::unique_ptr<lang::LanguageTable> table;
    std::string language = "00";
    geo::CountryList countries;
};

class Silent : public lang::MessageSink {
  public:
    void showWarning(const std::string&, const std::string&) override { ++shown; }
    int shown = 0;
};

void BM_BuscarList(benchmark::State& state) {
    Folder folder;
    Data data(folder.path);
    if (!stationlog::adif::importLog(adifLog(100000, 1000), *data.log.contactos,
                                     *data.log.indicativos, nullptr))
        std::abort();
    Silent sink;
    stationlog::LogSession session;
    session.codigoIndicativo = "EA7XY";
    stationlog::StationLog log(data, sink, {",", "."}, session);
    for (auto _ : state) {
        if (log.Buscar() != stationlog::LogWindow::List) state.SkipWithError("no list");
    }
    if (log.list.NumeroContactos != " 1000" || sink.shown) state.SkipWithError("wrong list");
}
BENCHMARK(BM_BuscarList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
