// The reference data: bulk loads of the shipped world cities and prefixes and of 100,000
// generated cities against one sequential write of the same bytes, "Todas" for the country with
// the most cities, the prefix positions' load and the prefix resolution of real call signs. See
// bench/README.md.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "geo/entity_positions.h"
#include "geo/place_lists.h"
#include "geo/prefix_resolver.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"

namespace {

namespace fs = std::filesystem;

// A folder removed at the end of the run.
struct Folder : bench_support::Folder {
    Folder() : bench_support::Folder("tsfrec-geo-bench") {}
};

// One folder for the whole run, made on the first call and removed when the program ends through
// the static's destructor, so benchmarks that name the same subfolder share its files.
Folder& folder() {
    static Folder f;
    return f;
}

// TSFREC_SOURCE_DATA, when set, takes the place of the data folder fixed at build time; every
// shipped file below is read from here.
fs::path shipped() {
    const char* dir = std::getenv("TSFREC_SOURCE_DATA");
    return dir ? fs::path(dir) : fs::path(TSFREC_SHIPPED_DATA_DIR);
}

// `dir` with the shipped column files of `spec`, loaded once and with its table built.
bool prepare(const store::KeyedFileSpec& spec, const fs::path& dir) {
    // Several benchmarks prepare the same folder, so existing copies are overwritten rather than
    // failing the copy.
    fs::create_directories(dir);
    for (const std::string& name : store::columnFileNames(spec)) {
        std::error_code ec;
        fs::copy_file(shipped() / name, dir / name, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    // The copied column files are loaded into the keyed file, then it is reopened and its table
    // rebuilt; any step failing gives false and the caller skips.
    if (!store::loadReferenceFile(spec, dir)) return false;
    auto file = store::KeyedFile::open(spec, dir, store::TableLoad::Optional);
    return file && (*file)->rebuildTable();
}

// 100,000 cities of one country, 20 regions, 5 provinces each, in key order.
bool generateCities(const fs::path& dir) {
    fs::create_directories(dir);
    // One stream per column file, in the order columnFileNames gives; line i of each record goes
    // to file i, so the column files stay aligned record by record.
    std::vector<std::ofstream> out;
    for (const std::string& name : store::columnFileNames(store::kCiudades))
        out.emplace_back(dir / name, std::ios::binary);
    char buffer[64];
    // 20 regions × 5 provinces × 1000 cities give 100,000 records; zero-padded numbers keep them
    // in key order, e.g. R00, P0, "Ciudad 00000" then "Ciudad 00001".
    for (int r = 0; r < 20; ++r) {
        for (int p = 0; p < 5; ++p) {
            for (int c = 0; c < 1000; ++c) {
                std::snprintf(buffer, sizeof buffer, "R%02d", r);
                std::string region = buffer;
                std::snprintf(buffer, sizeof buffer, "P%d", p);
                std::string province = buffer;
                std::snprintf(buffer, sizeof buffer, "Ciudad %05d", c);
                // The ten values of one record, one per column file; only the region, province,
                // name and the "N"/"S" letter (odd c gives "N") vary.
                const std::string lines[] = {"XXX", region, province,          buffer,
                                             "40",  "25.5", c % 2 ? "N" : "S", "3",
                                             "42",  "W"};
                for (std::size_t i = 0; i < out.size(); ++i) out[i] << lines[i] << "\r\n";
            }
        }
    }
    // Flushing reports any failed write through the stream state; the streams close when `out`
    // goes.
    for (auto& o : out)
        if (!o.flush()) return false;
    return true;
}

// Each iteration loads the whole reference file again; the record count comes from the data file's
// size over the record length, e.g. 2,000,000 bytes of 40-byte records count 50,000.
void load(benchmark::State& state, const store::KeyedFileSpec& spec, const fs::path& dir) {
    std::int64_t records = 0;
    for (auto _ : state) {
        // On a failed load the status text becomes the skip reason and no counters are set.
        if (store::Status s = store::loadReferenceFile(spec, dir); !s) {
            state.SkipWithError(s.text().c_str());
            return;
        }
        records = static_cast<std::int64_t>(fs::file_size(dir / std::string(spec.fileName)) /
                                            static_cast<std::uintmax_t>(spec.layout->length));
    }
    // Items and bytes are scaled by iterations, so the report gives records and bytes per second
    // of loading.
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * records * spec.layout->length);
}

// One sequential write of `bytes` bytes and its sync, renamed into place: what the load must
// at least do.
void sequentialWrite(benchmark::State& state, const fs::path& dir, std::int64_t bytes) {
    // The block is built once, outside the timed loop.
    std::string block(static_cast<std::size_t>(bytes), 'x');
    for (auto _ : state) {
        // Each iteration truncates the temporary file, writes the block, syncs its data and
        // renames it over "sequential.dat", the least a durable load must do.
        fs::path temp = dir / "sequential.tmp";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, block.data(), block.size()) != static_cast<ssize_t>(bytes) ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("cannot write");
            return;
        }
        ::close(fd);
        fs::rename(temp, dir / "sequential.dat");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A missing file gives 0, so sequentialWrite then times an empty write and sync.
std::int64_t fileBytes(const fs::path& dir, const store::KeyedFileSpec& spec) {
    std::error_code ec;
    auto size = fs::file_size(dir / std::string(spec.fileName), ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void BM_LoadShippedCities(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-cities";
    // Preparing happens before the timed loop, so only the load is measured.
    if (!prepare(store::kCiudades, dir)) return state.SkipWithError("no shipped cities");
    load(state, store::kCiudades, dir);
}
void BM_WriteShippedCitiesBytes(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-cities";
    if (!prepare(store::kCiudades, dir)) return state.SkipWithError("no shipped cities");
    sequentialWrite(state, dir, fileBytes(dir, store::kCiudades));
}
void BM_LoadShippedPrefixes(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-prefixes";
    if (!prepare(store::kPrefijos, dir)) return state.SkipWithError("no shipped prefixes");
    load(state, store::kPrefijos, dir);
}
void BM_WriteShippedPrefixesBytes(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-prefixes";
    if (!prepare(store::kPrefijos, dir)) return state.SkipWithError("no shipped prefixes");
    sequentialWrite(state, dir, fileBytes(dir, store::kPrefijos));
}
void BM_Load100kCities(benchmark::State& state) {
    const fs::path dir = folder().path / "generated-cities";
    // The files are generated once per folder; the check on CIUDAD01.CSV lets the load and write
    // benchmarks share them.
    if (!fs::exists(dir / "CIUDAD01.CSV") && !generateCities(dir))
        return state.SkipWithError("cannot write the column files");
    load(state, store::kCiudades, dir);
}
void BM_Write100kCitiesBytes(benchmark::State& state) {
    const fs::path dir = folder().path / "generated-cities";
    if (!fs::exists(dir / "CIUDAD01.CSV") && !generateCities(dir))
        return state.SkipWithError("cannot write the column files");
    // The size is a fixed record count times the record length, not read from the file.
    sequentialWrite(state, dir, 100002LL * store::kCiudades.layout->length);
}

// The country with the most cities in the file, found by one walk.
std::string countryWithMostCities(store::KeyedFile& cities) {
    // Counts records per country code in one walk; a failed walk gives an empty code.
    std::map<std::string, int> count;
    if (!cities.walkAll([&](const store::Record& r, std::int32_t) {
            ++count[std::string(r.text(store::ciudades::CodigoPais))];
            return true;
        }))
        return {};
    // max_element keeps the first of equal counts, so a tie goes to the code that sorts first in
    // the map.
    auto most = std::max_element(count.begin(), count.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == count.end() ? std::string() : most->first;
}

// "Todas" for the country with the most cities in the shipped data.
void BM_TodasMostCities(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-cities";
    if (!prepare(store::kCiudades, dir)) return state.SkipWithError("no shipped cities");
    // The file is reopened with the table prepare rebuilt; the country is found once, outside the
    // timing.
    auto file = store::KeyedFile::open(store::kCiudades, dir);
    if (!file) return state.SkipWithError(file.error().text().c_str());
    const std::string country = countryWithMostCities(**file);
    std::size_t listed = 0;
    // Only the list of the last iteration is counted; DoNotOptimize keeps the list from being
    // dropped.
    for (auto _ : state) {
        auto cities = geo::allCitiesByName(**file, country);
        if (!cities) return state.SkipWithError(cities.error().text().c_str());
        listed = cities->size();
        benchmark::DoNotOptimize(cities->data());
    }
    // The label shows which country code was listed.
    state.SetLabel(country);
    state.counters["cities"] = static_cast<double>(listed);
}

// The prefix positions read from PRE01.CSV, PRE06.CSV and PRE07.CSV.
void BM_EntityPositionsLoad(benchmark::State& state) {
    std::size_t prefixes = 0;
    for (auto _ : state) {
        // Each iteration reads the three prefix files again from the shipped folder.
        auto table = geo::EntityPositions::load(shipped());
        if (!table) return state.SkipWithError(table.error().text().c_str());
        prefixes = table->size();
    }
    state.counters["prefixes"] = static_cast<double>(prefixes);
}

// 10,000 call signs spread over the Super Check Partial list of the hamradio-files package
// (every eighth of its 85,000, in its alphabetical order).
std::vector<std::string> realCallSigns() {
    // A missing list leaves `in` failed and the vector empty, which the caller turns into a skip.
    std::vector<std::string> calls;
    std::ifstream in("/usr/share/hamradio-files/MASTER.SCP");
    std::string line;
    // `n` counts only non-empty lines not starting with '#'; those numbered 0, 8, 16, ... are kept
    // until 10,000.
    for (int n = 0; calls.size() < 10000 && std::getline(in, line);) {
        if (!line.empty() && line[0] != '#' && n++ % 8 == 0) calls.push_back(line);
    }
    return calls;
}

void BM_ResolverPrefijo(benchmark::State& state) {
    const fs::path dir = folder().path / "shipped-prefixes";
    if (!prepare(store::kPrefijos, dir)) return state.SkipWithError("no shipped prefixes");
    auto file = store::KeyedFile::open(store::kPrefijos, dir);
    if (!file) return state.SkipWithError(file.error().text().c_str());
    const std::vector<std::string> calls = realCallSigns();
    // Fewer than 10,000 calls means the list is absent or short, so the run is skipped.
    if (calls.size() < 10000) return state.SkipWithError("MASTER.SCP (hamradio-files) missing");
    std::int64_t found = 0;
    for (auto _ : state) {
        // Reset each iteration so "resolved" reports one pass over the calls, not a sum.
        found = 0;
        for (const std::string& call : calls) {
            auto status = geo::ResolverPrefijo(**file, call);
            // A call counts only when resolution succeeds and returns kFound; the bool adds 0 or
            // 1.
            found += status && *status == store::kFound;
        }
    }
    // Items are call signs, so the rate is resolutions per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(calls.size()));
    state.counters["resolved"] = static_cast<double>(found);
}

// All are reported in milliseconds, with iteration counts left to the library.
BENCHMARK(BM_LoadShippedCities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteShippedCitiesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShippedPrefixes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteShippedPrefixesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load100kCities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write100kCitiesBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodasMostCities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityPositionsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolverPrefijo)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's own main runs every registered benchmark.
BENCHMARK_MAIN();
