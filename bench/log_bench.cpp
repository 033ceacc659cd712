// The station log: ADIF import and export of 50,000 contacts (the import durable, synced once at
// the end), and the call-sign search with its contact list for a station with 1,000 contacts in
// a log of 100,000. See bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "adif_sample.h"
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

using bench_support::adifLog;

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
