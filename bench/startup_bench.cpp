// Benchmarks of the program's start: from starting the process to its main window shown, in an
// empty data directory (every file made first) and in a prepared one; and in maintenance mode
// with a log of 100,000 contacts, over the shipped world data and over the Spanish data shipped
// before it (TSFREC_SPANISH_DATA: a folder with those column files, see bench/README.md). The
// program runs on the offscreen platform with the built-in simulated transceiver.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "adif_sample.h"
#include "app/config_record.h"
#include "log/adif.h"
#include "log/contact_log.h"
#include "store/keyed_file.h"
#include "store/keyed_files.h"

namespace {

std::filesystem::path makeDir() {
    char pattern[] = "/tmp/tsfrec-start-XXXXXX";
    return mkdtemp(pattern);
}

// Starts the program in `dir` and waits for its "shown" line and its end; the shipped column
// files come from `source` when one is given.
void startOnce(const std::filesystem::path& dir, benchmark::State& state,
               const std::string& source = {}) {
    std::string command = "cd '" + dir.string() +
                          "' && QT_QPA_PLATFORM=offscreen TSFREC_COM1=sim " +
                          (source.empty() ? "" : "TSFREC_DATA_SOURCE='" + source + "' ") +
                          "'" TSFREC_PROGRAM "' --exit-when-shown 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char line[64] = {};
    bool shown = pipe && fgets(line, sizeof line, pipe) && std::string(line) == "shown\n";
    if (pipe) pclose(pipe);
    if (!shown) state.SkipWithError("the program did not show its window");
}

void BM_StartUpEmptyDirectory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = makeDir();
        state.ResumeTiming();
        startOnce(dir, state);
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpEmptyDirectory)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_StartUpPreparedDirectory(benchmark::State& state) {
    auto dir = makeDir();
    startOnce(dir, state);  // makes the files
    for (auto _ : state) startOnce(dir, state);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpPreparedDirectory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// A data directory in maintenance mode whose log holds 100,000 contacts of 4,000 stations, its
// reference files not yet made. Empty when it cannot be made.
std::filesystem::path maintenanceDirWithLog() {
    auto dir = makeDir();
    app::Config config;
    config.modeLetter = app::kMaintenanceModeLetter;
    if (!app::writeConfig(dir, config)) return {};
    std::map<const store::KeyedFileSpec*, std::unique_ptr<store::KeyedFile>> log;
    for (const store::KeyedFileSpec* spec : {&store::kContactos, &store::kIndicativos}) {
        if (!store::KeyedFile::initialise(*spec, dir)) return {};
        auto file = store::KeyedFile::open(*spec, dir);
        if (!file) return {};
        log[spec] = std::move(*file);
    }
    auto extras = stationlog::openContactExtras(dir);
    if (!extras) return {};
    stationlog::ContactLog files(*log[&store::kContactos], *log[&store::kIndicativos],
                                 extras->get(), nullptr);
    if (!stationlog::adif::importLog(bench_support::adifLog(100000, 1000), files)) return {};
    for (auto& [spec, file] : log)
        if (!file->rebuildTable()) return {};
    return dir;
}

// The world data shipped now, or the Spanish data of TSFREC_SPANISH_DATA.
std::string dataSource(bool world) {
    if (world) return TSFREC_SHIPPED_DATA_DIR;
    const char* spanish = std::getenv("TSFREC_SPANISH_DATA");
    return spanish ? spanish : "";
}

// Arg 1: the world data; 0: the Spanish data. The first start, which loads the reference files
// from the column files and builds their tables, is timed once and reported as a counter.
void BM_StartUpMaintenanceWithLog(benchmark::State& state) {
    const std::string source = dataSource(state.range(0) == 1);
    if (source.empty()) return state.SkipWithError("TSFREC_SPANISH_DATA names no folder");
    const auto dir = maintenanceDirWithLog();
    if (dir.empty()) return state.SkipWithError("cannot make the data directory");
    const auto first = std::chrono::steady_clock::now();
    startOnce(dir, state, source);  // makes the reference files
    state.counters["first_start_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    for (auto _ : state) startOnce(dir, state, source);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpMaintenanceWithLog)
    ->ArgName("world")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
