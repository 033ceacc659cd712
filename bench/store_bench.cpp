// Measures the record store on the city file against SQLite doing the same work on a table
// keyed by the same 44-character key: searches that find and miss, inserts with and without
// flushing to the disk, and a walk of the whole file in key order, at 100,000 and 1,000,000
// records. Prints a table of time-per-item ratios at the end. Not part of ctest.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace {

namespace fs = std::filesystem;
namespace ciu = store::ciudades;
using store::KeyedFile;
using store::Record;

const store::KeyedFileSpec& kSpec = store::kCiudades;
constexpr int kKeyWidth = 44;
constexpr std::size_t kKeyPool = 8192;        // random search keys per size (power of two)
constexpr std::int64_t kSyncedInserts = 200;  // inserts that wait for the disk
constexpr std::int64_t kUnsyncedInserts = 20000;
constexpr std::int64_t kScatteredWalk = 100000;  // records visited by the scattered walk

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "store_bench: %s\n", what.c_str());
    std::exit(1);
}

// --- The folder that holds every file the run makes ----------------------------------------

// Under $TSFREC_BENCH_DIR, else the system's temporary folder; removed when the run ends.
class WorkDir {
  public:
    WorkDir() {
        const char* base = std::getenv("TSFREC_BENCH_DIR");
        fs::path parent = base && *base ? fs::path(base) : fs::temp_directory_path();
        std::string pattern = (parent / "tsfrec-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) die("cannot make a folder under " + parent.string());
        path_ = pattern;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::unique_ptr<WorkDir> gWorkDir;

const fs::path& workDir() {
    if (!gWorkDir) gWorkDir = std::make_unique<WorkDir>();
    return gWorkDir->path();
}

// read system calls made by this process so far (read, pread64, readv ...), from the kernel's
// own count; lets a benchmark report how many calls each item costs.
std::int64_t readSyscalls() {
    std::ifstream in("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (in >> name >> value)
        if (name == "syscr:") return value;
    return -1;
}

// --- Keys and records -------------------------------------------------------------------------

// The key of city i (ascending with i): 100 cities per province, 10 provinces per region,
// 10 regions per country. `present` picks the even name numbers, which the files hold; the odd
// ones fall between two stored keys of the same province and are never stored at build time.
std::string cityKey(std::int64_t i, bool present) {
    const std::int64_t country = i / 10000;
    std::string key;
    key += 'E';
    key += static_cast<char>('A' + country / 26 % 26);
    key += static_cast<char>('A' + country % 26);
    char tail[64];
    std::snprintf(tail, sizeof tail, "%02d %02d Villa %09lld", static_cast<int>(i / 1000 % 10),
                  static_cast<int>(i / 100 % 10),
                  static_cast<long long>(2 * i + (present ? 0 : 1)));
    key += tail;
    return text::fixedWidth(key, kKeyWidth);
}

void fillCity(Record& r, const std::string& key, std::int64_t i) {
    r.setText(ciu::CodigoPais, key.substr(0, 3));
    r.setText(ciu::CodigoRegion, key.substr(3, 3));
    r.setText(ciu::CodigoProvincia, key.substr(6, 3));
    r.setText(ciu::NombreCiudad, key.substr(9));
    r.setNumber(ciu::GradosLatitud, static_cast<double>(i % 90));
    r.setNumber(ciu::MinutosLatitud, static_cast<double>(i % 60));
    r.setText(ciu::CodigoLatitud, i % 2 ? "N" : "S");
    r.setNumber(ciu::GradosLongitud, static_cast<double>(i % 180));
    r.setNumber(ciu::MinutosLongitud, static_cast<double>(i % 60));
    r.setText(ciu::CodigoLongitud, i % 3 ? "E" : "W");
}

// --- Building the files -----------------------------------------------------------------------

// Writes CIUDADES.DAT with n cities as a bulk load leaves it: header record 1, the cities,
// the end record last, the count in the header's latitude as single precision. In key order
// the i-th city is record i + 2; `scattered` puts the cities at shuffled record numbers
// instead, as years of inserts would, so that the chain jumps around the file.
void writeCityFile(const fs::path& dir, std::int64_t n, bool scattered) {
    const auto& layout = *kSpec.layout;
    auto created = store::RecordFile::create(dir / std::string(kSpec.fileName), layout,
                                             std::string(kSpec.fileName));
    if (!created) die(created.error().text());
    store::RecordFile& file = **created;

    std::vector<std::int32_t> place(static_cast<std::size_t>(n));  // key index -> record
    std::iota(place.begin(), place.end(), 2);
    if (scattered) std::shuffle(place.begin(), place.end(), std::mt19937_64(7));
    std::vector<std::int32_t> keyAt(static_cast<std::size_t>(n));  // record - 2 -> key index
    for (std::int64_t i = 0; i < n; ++i)
        keyAt[std::size_t(place[std::size_t(i)] - 2)] = std::int32_t(i);

    const auto end = static_cast<std::int32_t>(n + 2);
    Record header(layout);
    for (int f = 0; f < kSpec.keyFields; ++f)
        header.setText(f, text::lowSentinel(std::size_t(layout.fields[std::size_t(f)].width)));
    store::writeCountField(kSpec, header, end);
    header.setNumber(ciu::Prev, end);
    header.setNumber(ciu::Next, n > 0 ? place[0] : end);
    if (auto s = file.write(1, header); !s) die(s.text());

    Record city(layout);
    for (std::int64_t r = 2; r < end; ++r) {
        const std::int64_t i = keyAt[std::size_t(r - 2)];
        fillCity(city, cityKey(i, true), i);
        city.setNumber(ciu::Prev, i == 0 ? 1 : place[std::size_t(i - 1)]);
        city.setNumber(ciu::Next, i == n - 1 ? end : place[std::size_t(i + 1)]);
        if (auto s = file.write(r, city); !s) die(s.text());
    }

    Record last(layout);
    for (int f = 0; f < kSpec.keyFields; ++f)
        last.setText(f, text::highSentinel(std::size_t(layout.fields[std::size_t(f)].width)));
    last.setNumber(ciu::Prev, n > 0 ? place[std::size_t(n - 1)] : 1);
    last.setNumber(ciu::Next, 1);
    if (auto s = file.write(end, last); !s) die(s.text());
}

std::unique_ptr<KeyedFile> openCities(const fs::path& dir) {
    auto opened = KeyedFile::open(kSpec, dir, store::TableLoad::Optional);
    if (!opened) die(opened.error().text());
    return std::move(*opened);
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "?";
        sqlite3_free(message);
        die(std::string(sql) + ": " + text);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        die(std::string(sql) + ": " + sqlite3_errmsg(db));
    return stmt;
}

// Both sides get the same memory for pages: the store keeps up to 16 MiB of blocks per file.
// `exclusive`: the connection keeps its file lock between statements, as a program that is the
// file's only user may; by default SQLite takes and drops a lock and re-reads the file's change
// counter around every statement, a few system calls each time.
sqlite3* openDatabase(const fs::path& path, bool synchronous, bool exclusive) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) die("cannot open " + path.string());
    exec(db, "PRAGMA cache_size = -16384");
    exec(db, synchronous ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    if (exclusive) exec(db, "PRAGMA locking_mode = EXCLUSIVE");
    return db;
}

// The primary key is the table: WITHOUT ROWID keeps each row in the key's own B-tree, so a
// lookup is one tree descent, as close as SQLite gets to a keyed record file.
constexpr const char* kCreateTable =
    "CREATE TABLE cities(key TEXT PRIMARY KEY NOT NULL, lat_deg REAL, lat_min REAL, "
    "lat_hemi TEXT, lon_deg REAL, lon_min REAL, lon_hemi TEXT) WITHOUT ROWID";
constexpr const char* kInsert = "INSERT INTO cities VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr const char* kLookup =
    "SELECT lat_deg, lat_min, lat_hemi, lon_deg, lon_min, lon_hemi FROM cities WHERE key = ?1";
constexpr const char* kScan =
    "SELECT key, lat_deg, lat_min, lat_hemi, lon_deg, lon_min, lon_hemi FROM cities "
    "ORDER BY key";

void bindCity(sqlite3_stmt* stmt, const std::string& key, std::int64_t i) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_double(stmt, 2, static_cast<double>(i % 90));
    sqlite3_bind_double(stmt, 3, static_cast<double>(i % 60));
    sqlite3_bind_text(stmt, 4, i % 2 ? "N" : "S", 1, SQLITE_STATIC);
    sqlite3_bind_double(stmt, 5, static_cast<double>(i % 180));
    sqlite3_bind_double(stmt, 6, static_cast<double>(i % 60));
    sqlite3_bind_text(stmt, 7, i % 3 ? "E" : "W", 1, SQLITE_STATIC);
}

void writeDatabase(const fs::path& path, std::int64_t n) {
    sqlite3* db = openDatabase(path, false, true);
    exec(db, "PRAGMA journal_mode = OFF");
    exec(db, kCreateTable);
    exec(db, "BEGIN");
    sqlite3_stmt* insert = prepare(db, kInsert);
    for (std::int64_t i = 0; i < n; ++i) {
        std::string key = cityKey(i, true);
        bindCity(insert, key, i);
        if (sqlite3_step(insert) != SQLITE_DONE) die(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// --- One size: its files, open handles and key pools ------------------------------------------

struct Dataset {
    std::int64_t n = 0;
    fs::path dir;
    std::unique_ptr<KeyedFile> file;  // kept open: searches and walks share its cache
    sqlite3* db = nullptr;            // kept open likewise, default locking
    sqlite3* dbExclusive = nullptr;   // a second connection that keeps its lock
    std::unique_ptr<KeyedFile> scattered;
    std::vector<std::string> hits, misses;  // kKeyPool random keys each
    std::vector<std::int64_t> newCities;    // cities (odd names) the inserts add, in random order

    ~Dataset() {
        if (db) sqlite3_close(db);
        if (dbExclusive) sqlite3_close(dbExclusive);
    }

    void ensureStore() {
        if (file) return;
        auto started = std::chrono::steady_clock::now();
        store::setDurableWrites(false);  // the build is not what is measured
        writeCityFile(dir, n, false);
        file = openCities(dir);
        if (auto s = file->rebuildTable(); !s) die(s.text());
        store::setDurableWrites(true);
        note("store file", started);
    }
    void ensureDatabase() {
        if (db) return;
        auto started = std::chrono::steady_clock::now();
        writeDatabase(dir / "cities.db", n);
        db = openDatabase(dir / "cities.db", true, false);
        dbExclusive = openDatabase(dir / "cities.db", true, true);
        note("SQLite table", started);
    }
    void ensureScattered() {
        if (scattered) return;
        fs::path sub = dir / "scattered";
        fs::create_directories(sub);
        store::setDurableWrites(false);
        writeCityFile(sub, n, true);
        store::setDurableWrites(true);
        scattered = openCities(sub);  // no table: a walk does not use one
    }
    void note(const char* what, std::chrono::steady_clock::time_point started) const {
        double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "built %s of %lld cities in %.1f s\n", what, static_cast<long long>(n),
                     s);
    }
};

std::map<std::int64_t, std::unique_ptr<Dataset>> gDatasets;

Dataset& dataset(std::int64_t n) {
    auto& slot = gDatasets[n];
    if (!slot) {
        slot = std::make_unique<Dataset>();
        slot->n = n;
        slot->dir = workDir() / std::to_string(n);
        fs::create_directories(slot->dir);
        std::mt19937_64 rng(static_cast<std::uint64_t>(n));
        std::uniform_int_distribution<std::int64_t> pick(0, n - 1);
        for (std::size_t k = 0; k < kKeyPool; ++k) {
            slot->hits.push_back(cityKey(pick(rng), true));
            slot->misses.push_back(cityKey(pick(rng), false));
        }
        std::vector<std::int64_t> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 0);
        std::shuffle(all.begin(), all.end(), rng);
        all.resize(static_cast<std::size_t>(std::min<std::int64_t>(n, kUnsyncedInserts)));
        slot->newCities = std::move(all);
    }
    return *slot;
}

// A copy of the files in a scratch folder, so inserts leave the shared files as they were.
fs::path scratchCopy(const Dataset& d, std::initializer_list<const char*> names) {
    fs::path scratch = workDir() / "scratch";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const char* name : names) fs::copy_file(d.dir / name, scratch / name);
    return scratch;
}

void reportReads(benchmark::State& state, std::int64_t before, std::int64_t items) {
    const std::int64_t after = readSyscalls();
    if (before < 0 || after < 0 || items <= 0) return;
    state.counters["reads/item"] = static_cast<double>(after - before) / static_cast<double>(items);
}

// --- The benchmarks ---------------------------------------------------------------------------

void storeSearch(benchmark::State& state, bool hit) {
    Dataset& d = dataset(state.range(0));
    d.ensureStore();
    const auto& keys = hit ? d.hits : d.misses;
    const int wanted = hit ? 1 : 2;
    std::size_t k = 0;
    const std::int64_t reads = readSyscalls();
    for (auto _ : state) {
        auto found = d.file->search(keys[k++ & (kKeyPool - 1)]);
        if (!found || *found != wanted) {
            state.SkipWithError("search gave the wrong answer");
            break;
        }
        benchmark::DoNotOptimize(d.file->buffer().bytes().data());
    }
    state.SetItemsProcessed(state.iterations());
    reportReads(state, reads, state.iterations());
}

void sqliteSearch(benchmark::State& state, bool hit, bool exclusive) {
    Dataset& d = dataset(state.range(0));
    d.ensureDatabase();
    const auto& keys = hit ? d.hits : d.misses;
    sqlite3_stmt* lookup = prepare(exclusive ? d.dbExclusive : d.db, kLookup);
    std::size_t k = 0;
    const std::int64_t reads = readSyscalls();
    for (auto _ : state) {
        const std::string& key = keys[k++ & (kKeyPool - 1)];
        sqlite3_bind_text(lookup, 1, key.data(), kKeyWidth, SQLITE_STATIC);
        int rc = sqlite3_step(lookup);
        if (rc != (hit ? SQLITE_ROW : SQLITE_DONE)) {
            state.SkipWithError("lookup gave the wrong answer");
            break;
        }
        if (rc == SQLITE_ROW) {
            double sum = 0;
            for (int c : {0, 1, 3, 4}) sum += sqlite3_column_double(lookup, c);
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(sqlite3_column_text(lookup, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(lookup, 5));
        }
        sqlite3_reset(lookup);
    }
    sqlite3_finalize(lookup);
    state.SetItemsProcessed(state.iterations());
    reportReads(state, reads, state.iterations());
}

// Inserts of new cities at random places in the key order. `synced`: each insert waits for
// fdatasync as the program does for every operator write (store), or SQLite's default
// synchronous = FULL in autocommit; otherwise neither flushes.
void storeInsert(benchmark::State& state, bool synced) {
    Dataset& d = dataset(state.range(0));
    d.ensureStore();
    fs::path scratch = scratchCopy(d, {"CIUDADES.DAT", "CIUDADES.IND"});
    auto file = openCities(scratch);
    // The first search builds the chain index; its cost is measured by store/index_build.
    if (auto s = file->search(d.hits[0]); !s) die(s.error().text());
    store::setDurableWrites(synced);
    Record city(*kSpec.layout);
    std::size_t k = 0;
    for (auto _ : state) {
        const std::int64_t i = d.newCities[k++ % d.newCities.size()];
        fillCity(city, cityKey(i, false), i);
        auto added = file->insert(city);
        if (!added || *added == 0) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    store::setDurableWrites(true);
    state.SetItemsProcessed(state.iterations());
    file.reset();
    fs::remove_all(scratch);
}

// Opening the file afresh and its first search, which builds the chain index by one walk of
// the chain. Reports the index's memory and spacing.
void storeIndexBuild(benchmark::State& state) {
    Dataset& d = dataset(state.range(0));
    d.ensureStore();
    std::size_t bytes = 0;
    int spacing = 0;
    for (auto _ : state) {
        auto file = openCities(d.dir);
        auto found = file->search(d.hits[0]);
        if (!found || *found != store::kFound || !file->chainIndex()) {
            state.SkipWithError("the first search did not build the index");
            break;
        }
        bytes = file->chainIndex()->bytes();
        spacing = file->chainIndex()->spacing();
    }
    state.counters["index_bytes"] = static_cast<double>(bytes);
    state.counters["spacing"] = spacing;
}

void sqliteInsert(benchmark::State& state, bool synced, bool exclusive) {
    Dataset& d = dataset(state.range(0));
    d.ensureDatabase();
    fs::path scratch = scratchCopy(d, {"cities.db"});
    sqlite3* db = openDatabase(scratch / "cities.db", synced, exclusive);
    sqlite3_stmt* insert = prepare(db, kInsert);
    std::size_t k = 0;
    for (auto _ : state) {
        const std::int64_t i = d.newCities[k++ % d.newCities.size()];
        const std::string key = cityKey(i, false);
        bindCity(insert, key, i);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(insert);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(insert);
    sqlite3_close(db);
    fs::remove_all(scratch);
}

void storeWalk(benchmark::State& state, bool scattered) {
    Dataset& d = dataset(state.range(0));
    KeyedFile* file = nullptr;
    std::int64_t limit = d.n;
    if (scattered) {
        d.ensureScattered();
        file = d.scattered.get();
        limit = std::min(d.n, kScatteredWalk);
    } else {
        d.ensureStore();
        file = d.file.get();
    }
    std::int64_t visited = 0;
    const std::int64_t reads = readSyscalls();
    for (auto _ : state) {
        std::int64_t count = 0;
        unsigned sum = 0;
        auto s = file->walkAll([&](const Record& r, std::int32_t) {
            sum += static_cast<unsigned char>(r.bytes()[12]);
            return ++count < limit;
        });
        if (!s || count != limit) {
            state.SkipWithError("the walk did not visit every city");
            break;
        }
        benchmark::DoNotOptimize(sum);
        visited += count;
    }
    state.SetItemsProcessed(visited);
    reportReads(state, reads, visited);
}

void sqliteScan(benchmark::State& state, bool exclusive) {
    Dataset& d = dataset(state.range(0));
    d.ensureDatabase();
    sqlite3_stmt* scan = prepare(exclusive ? d.dbExclusive : d.db, kScan);
    std::int64_t visited = 0;
    const std::int64_t reads = readSyscalls();
    for (auto _ : state) {
        std::int64_t count = 0;
        double sum = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(scan, 0));
            for (int c : {1, 2, 4, 5}) sum += sqlite3_column_double(scan, c);
            benchmark::DoNotOptimize(sqlite3_column_text(scan, 3));
            benchmark::DoNotOptimize(sqlite3_column_text(scan, 6));
            ++count;
        }
        sqlite3_reset(scan);
        if (count != d.n) {
            state.SkipWithError("the scan did not return every city");
            break;
        }
        benchmark::DoNotOptimize(sum);
        visited += count;
    }
    sqlite3_finalize(scan);
    state.SetItemsProcessed(visited);
    reportReads(state, reads, visited);
}

// "sqlite/..." runs SQLite as it comes; "sqlite_excl/..." keeps the connection's lock
// (locking_mode = EXCLUSIVE), SQLite's fastest setting for a program that owns its file.
void registerAll() {
    auto sizes = [](benchmark::internal::Benchmark* b) {
        return b->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMicrosecond);
    };
    for (bool hit : {true, false}) {
        const std::string op = hit ? "/search_hit" : "/search_miss";
        sizes(benchmark::RegisterBenchmark(("store" + op).c_str(), storeSearch, hit));
        sizes(benchmark::RegisterBenchmark(("sqlite" + op).c_str(), sqliteSearch, hit, false));
        sizes(benchmark::RegisterBenchmark(("sqlite_excl" + op).c_str(), sqliteSearch, hit, true));
    }
    for (bool synced : {true, false}) {
        const std::string op = synced ? "/insert_synced" : "/insert_unsynced";
        const std::int64_t count = synced ? kSyncedInserts : kUnsyncedInserts;
        sizes(benchmark::RegisterBenchmark(("store" + op).c_str(), storeInsert, synced))
            ->Iterations(count);
        sizes(benchmark::RegisterBenchmark(("sqlite" + op).c_str(), sqliteInsert, synced, false))
            ->Iterations(count);
        sizes(
            benchmark::RegisterBenchmark(("sqlite_excl" + op).c_str(), sqliteInsert, synced, true))
            ->Iterations(count);
    }
    sizes(benchmark::RegisterBenchmark("store/index_build", storeIndexBuild))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    sizes(benchmark::RegisterBenchmark("store/full_walk", storeWalk, false))
        ->Unit(benchmark::kMillisecond);
    sizes(benchmark::RegisterBenchmark("sqlite/full_walk", sqliteScan, false))
        ->Unit(benchmark::kMillisecond);
    sizes(benchmark::RegisterBenchmark("sqlite_excl/full_walk", sqliteScan, true))
        ->Unit(benchmark::kMillisecond);
    sizes(benchmark::RegisterBenchmark("store/scattered_walk", storeWalk, true))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
}

// The console report plus, at the end, the time per item of each operation on both sides.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end() || rate->second.value <= 0) continue;
            nsPerItem_[run.run_name.function_name + "/" + run.run_name.args] =
                1e9 / rate->second.value;
        }
    }

    void printRatios() const {
        std::printf(
            "\nTime per item, store against SQLite as it comes and with an exclusive lock "
            "(ratio above 1: the store is faster)\n");
        std::printf("%-16s %8s %11s %11s %8s %11s %8s\n", "operation", "records", "store ns",
                    "SQLite ns", "ratio", "excl ns", "ratio");
        for (const char* op :
             {"search_hit", "search_miss", "insert_synced", "insert_unsynced", "full_walk"}) {
            for (const char* size : {"100000", "1000000"}) {
                auto time = [&](const char* side) {
                    auto it = nsPerItem_.find(std::string(side) + "/" + op + "/" + size);
                    return it == nsPerItem_.end() ? 0.0 : it->second;
                };
                const double s = time("store"), q = time("sqlite"), x = time("sqlite_excl");
                if (s <= 0 || q <= 0 || x <= 0) continue;
                std::printf("%-16s %8s %11.1f %11.1f %8.2f %11.1f %8.2f\n", op, size, s, q, q / s,
                            x, x / s);
            }
        }
        std::fflush(stdout);
    }

  private:
    std::map<std::string, double> nsPerItem_;
};

// --walk_once=N: builds the file of N cities, then opens it afresh and walks it once, printing
// the read calls the walk made; for checking the count under strace.
int walkOnce(std::int64_t n) {
    Dataset& d = dataset(n);
    d.ensureStore();
    d.file.reset();
    std::fprintf(stderr, "walk starts\n");
    auto file = openCities(d.dir);
    const std::int64_t before = readSyscalls();
    std::int64_t count = 0;
    auto started = std::chrono::steady_clock::now();
    auto s = file->walkAll([&](const Record&, std::int32_t) { return ++count > 0; });
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    const std::int64_t after = readSyscalls();
    if (!s) die(s.text());
    std::printf(
        "walked %lld cities of a freshly opened file in %.1f ms with %lld read calls "
        "(file %lld bytes)\n",
        static_cast<long long>(count), ms, static_cast<long long>(after - before),
        static_cast<long long>(fs::file_size(d.dir / "CIUDADES.DAT")));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;

    const std::string walkOption = "--walk_once=";
    if (argc > 1 && std::string(argv[1]).starts_with(walkOption)) {
        status = walkOnce(std::atoll(argv[1] + walkOption.size()));
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        registerAll();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printRatios();
        benchmark::Shutdown();
    }
    gDatasets.clear();
    gWorkDir.reset();
    return status;
}
