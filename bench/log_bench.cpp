// The station log: ADIF import and export of 50,000 plain contacts and of 100,000 contacts of
// 30,000 stations with their extra fields (the import read from a file as a stream, durable,
// synced once at the end; the peak memory of the process as a counter), and the call-sign search
// with its contact list for a station with 1,000 contacts in a log of 100,000. See
// bench/README.md.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "adif_sample.h"
#include "bench_folder.h"
#include "lang/language_table.h"
#include "log/adif.h"
#include "log/contact_log.h"
#include "log/station_log.h"
#include "store/keyed_file.h"

namespace {

namespace fs = std::filesystem;

// A folder removed at the end of the run.
struct Folder : bench_support::Folder {
    // Passes one fixed name to bench_support::Folder; every benchmark below builds its files under
    // the resulting path member.
    Folder() : bench_support::Folder("tsfrec-log-bench") {}
};

using bench_support::adifLog;

// An empty station log in a folder: the contact and call-sign keyed files, the contact extras
// file, and the ContactLog built over all three. Members are destroyed in reverse order of
// declaration, so the ContactLog goes before the files it was constructed from.
struct Log {
    explicit Log(const fs::path& dir) {
        // Each file must be initialised before it can be opened; a failure aborts the whole run,
        // because no benchmark can run without the log.
        for (const store::KeyedFileSpec* spec : {&store::kContactos, &store::kIndicativos}) {
            if (!store::KeyedFile::initialise(*spec, dir)) std::abort();
        }
        // open yields a wrapped unique_ptr, which is dereferenced and moved into the member.
        contactos = std::move(*store::KeyedFile::open(store::kContactos, dir));
        indicativos = std::move(*store::KeyedFile::open(store::kIndicativos, dir));
        extras = std::move(*stationlog::openContactExtras(dir));
        // The contact log gets the two keyed files by reference and the extras by raw pointer;
        // ownership stays with this struct.
        files = std::make_unique<stationlog::ContactLog>(*contactos, *indicativos, extras.get(),
                                                         nullptr);
    }
    std::unique_ptr<store::KeyedFile> contactos, indicativos;
    std::unique_ptr<store::ExtrasFile> extras;
    std::unique_ptr<stationlog::ContactLog> files;
};

// The largest resident size of the process so far, in megabytes.
double peakMegabytes() {
    // Zero-initialised so that every field getrusage does not fill reads as 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 262144 becomes 256.0. It is the process-wide maximum
    // so far, so it includes every benchmark that ran earlier.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Each pass imports into a fresh, empty log; the folder and log are built with timing paused, so
// only their setup is left out of the time.
void BM_ImportAdif(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = adifLog(count, 0);
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        Log log(folder.path);
        state.ResumeTiming();
        // The pass fails unless the report exists and counts exactly `count` contacts as added.
        auto report = stationlog::adif::importLog(text, *log.files);
        if (!report || report->added != count) state.SkipWithError("import failed");
    }
    // Counts contacts, not passes: two passes of 50,000 report 100,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
// Fixed at two passes because each pass builds a whole 50,000-contact log.
BENCHMARK(BM_ImportAdif)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportAdif(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Folder folder;
    Log log(folder.path);
    // The log is filled once, outside the loop, so every pass exports the same 50,000 contacts and
    // only the export is timed.
    if (!stationlog::adif::importLog(adifLog(count, 0), *log.files)) std::abort();
    for (auto _ : state) {
        auto text = stationlog::adif::exportLog(*log.files, "x");
        if (!text) state.SkipWithError("export failed");
        // Keeps the exported text alive so the export cannot be optimised away.
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ExportAdif)->Arg(50000)->Unit(benchmark::kMillisecond);

// 100,000 contacts of 30,000 stations as a file, imported as the data command imports it.
void BM_ImportModernLog(benchmark::State& state) {
    Folder source;
    const fs::path file = source.path / "modern.adi";
    {
        // Binary mode writes the text byte for byte. The enclosing block closes and flushes the
        // file before any import reads it.
        std::ofstream out(file, std::ios::binary);
        out << bench_support::modernAdifLog(100000, 30000);
    }
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        Log log(folder.path);
        state.ResumeTiming();
        // Reads the file from disk rather than from a string in memory; the pass fails if any
        // contact is skipped or the added count is not exactly 100,000.
        auto report = stationlog::adif::importFile(file, *log.files);
        if (!report || report->added != 100000 || report->skipped != 0)
            state.SkipWithError("import failed");
    }
    // Read after all passes, so the counter holds the largest resident size reached by the process
    // up to this point.
    state.counters["peak_MB"] = peakMegabytes();
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ImportModernLog)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportModernLog(benchmark::State& state) {
    Folder folder;
    Log log(folder.path);
    // Filled from text in memory, not from a file, because only the export is measured here.
    if (!stationlog::adif::importLog(bench_support::modernAdifLog(100000, 30000), *log.files))
        std::abort();
    for (auto _ : state) {
        std::size_t bytes = 0;
        // The callback only adds up part sizes and returns true for every part, so no full export
        // text is ever held in memory.
        store::Status s = stationlog::adif::exportTo(*log.files, "x", stationlog::LogTime::Utc,
                                                     [&bytes](std::string_view part) {
                                                         bytes += part.size();
                                                         return true;
                                                     });
        // An export that reports success but delivers no bytes still counts as a failure.
        if (!s || bytes == 0) state.SkipWithError("export failed");
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ExportModernLog)->Unit(benchmark::kMillisecond);

// The program's files for the search: the log, one prefix, empty place files and language table.
class Data : public geo::ReferenceData {
  public:
    // The log member is constructed before this body runs. All six files are initialised empty,
    // but only five are opened as keyed files; the language file is reached through
    // LanguageTable::open instead.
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
        // Stores the only prefix record, code EA, which is the start of the call sign EA7XY
        // searched below.
        if (!files[&store::kPrefijos]->insert(prefix)) std::abort();
        table = std::move(*lang::LanguageTable::open(dir, store::TableLoad::Optional));
    }
    // Files are matched by the address of their spec, so only the store's own spec objects match.
    // The two log files come from the Log member, any other registered file comes from the map,
    // and an unregistered spec gives nullptr.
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
    // Returned by languageCode for the StationLog.
    std::string language = "00";
    geo::CountryList countries;
};

// Counts warnings instead of showing them; BM_BuscarList fails if the count is not zero at the
// end.
class Silent : public lang::MessageSink {
  public:
    void showWarning(const std::string&, const std::string&) override { ++shown; }
    int shown = 0;
};

void BM_BuscarList(benchmark::State& state) {
    Folder folder;
    Data data(folder.path);
    // The log is filled once, before timing starts; each pass then repeats the same search over
    // the same 100,000 contacts.
    if (!stationlog::adif::importLog(adifLog(100000, 1000), *data.log.files)) std::abort();
    Silent sink;
    stationlog::LogSession session;
    session.codigoIndicativo = "EA7XY";
    stationlog::StationLog log(data, sink, {",", "."}, session);
    for (auto _ : state) {
        // Every pass must leave the station log on its list window.
        if (log.Buscar() != stationlog::LogWindow::List) state.SkipWithError("no list");
    }
    // Checked once, after all passes: the contact count is compared as text, with its leading
    // space, against " 1000", and any warning shown fails the run.
    if (log.list.NumeroContactos != " 1000" || sink.shown) state.SkipWithError("wrong list");
}
BENCHMARK(BM_BuscarList)->Unit(benchmark::kMillisecond);

}  // namespace

// Provides main, which parses the benchmark options and runs every benchmark registered above.
BENCHMARK_MAIN();
