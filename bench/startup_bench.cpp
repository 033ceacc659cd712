// Benchmarks of the program's start: from starting the process to its main window shown, in an
// empty data directory (every file made first) and in a prepared one. The program runs on the
// offscreen platform with the built-in simulated transceiver.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path makeDir() {
    char pattern[] = "/tmp/tsfrec-start-XXXXXX";
    return mkdtemp(pattern);
}

// Starts the program in `dir` and waits for its "shown" line and its end.
void startOnce(const std::filesystem::path& dir, benchmark::State& state) {
    std::string command = "cd '" + dir.string() +
                          "' && QT_QPA_PLATFORM=offscreen TSFREC_COM1=sim '" TSFREC_PROGRAM
                          "' --exit-when-shown 2>/dev/null";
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

}  // namespace

BENCHMARK_MAIN();
