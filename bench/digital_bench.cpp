// Contacts of digital-mode programs: from a datagram sent to the UDP socket until the contact is
// durable in the log (decoded, imported through the ADIF path, every file synced), over logs of
// several sizes with the shipped prefix file; and the logbook alone, without the socket. Each
// contact is of a station not yet on file, so its call-sign record is made as well. The
// per-contact times are kept and their median, 90th percentile and maximum given as counters.
// See bench/README.md.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adif_sample.h"
#include "app/digital_logbook.h"
#include "bench_folder.h"
#include "lang/language_table.h"
#include "log/adif.h"
#include "log/contact_log.h"
#include "net/qt_digital_receiver.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "support/digital_datagrams.h"
#include "support/udp_sender.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The log of `contacts` contacts (of 30,000 stations, with their extra fields), the shipped
// prefix file and an empty language table, in a folder removed at the end.
class Data : public geo::ReferenceData {
  public:
    explicit Data(int contacts) : folder("tsfrec-digital-bench") {
        const fs::path dir = folder.path;
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "PRE0" + std::to_string(i) + ".CSV";
            fs::copy_file(fs::path(TSFREC_SHIPPED_DATA_DIR) / name, dir / name);
        }
        if (!store::loadReferenceFile(store::kPrefijos, dir)) std::abort();
        for (const store::KeyedFileSpec* spec :
             {&store::kContactos, &store::kIndicativos, &store::kIdiomas})
            if (!store::KeyedFile::initialise(*spec, dir)) std::abort();
        for (const store::KeyedFileSpec* spec :
             {&store::kContactos, &store::kIndicativos, &store::kPrefijos}) {
            auto file = store::KeyedFile::open(*spec, dir, store::TableLoad::Optional);
            if (!file || !(*file)->rebuildTable()) std::abort();
            files[spec] = std::move(*file);
        }
        extras = std::move(*stationlog::openContactExtras(dir));
        table = std::move(*lang::LanguageTable::open(dir, store::TableLoad::Optional));
        if (contacts > 0) {
            stationlog::ContactLog log(*files[&store::kContactos], *files[&store::kIndicativos],
                                       extras.get(), files[&store::kPrefijos].get());
            if (!stationlog::adif::importLog(bench_support::modernAdifLog(contacts, 30000), log))
                std::abort();
        }
    }
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override {
        auto it = files.find(&spec);
        return it == files.end() ? nullptr : it->second.get();
    }
    lang::LanguageTable& languages() override { return *table; }
    const std::string& languageCode() const override { return language; }
    geo::CountryList& countryList() override { return countries; }
    store::ExtrasFile* contactExtras() override { return extras.get(); }

    bench_support::Folder folder;
    std::map<const store::KeyedFileSpec*, std::unique_ptr<store::KeyedFile>> files;
    std::unique_ptr<store::ExtrasFile> extras;
    std::unique_ptr<lang::LanguageTable> table;
    std::string language = "00";
    geo::CountryList countries;
};

// The type-12 datagram of contact `n`: a station of its own (EA1AAA, EA1AAB, ...), FT8 on 20 m.
std::string contact(int n) {
    std::string call = "EA1";
    for (int div : {676, 26, 1}) call += static_cast<char>('A' + n / div % 26);
    return testing_support::loggedAdif("FT8PROG", testing_support::adifRecord(call));
}

// Runs `deliver` on the datagram of a new contact each iteration (made outside the time), and
// gives the median, 90th percentile and maximum of the times as counters.
template <typename Deliver>
void timeEachContact(benchmark::State& state, Deliver deliver) {
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string datagram = contact(n++);
        state.ResumeTiming();
        const auto start = Clock::now();
        deliver(datagram);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["max_us"] = micros.back();
}

// A datagram sent to the socket until the logbook has made its contact durable.
void BM_DatagramToDurableContact(benchmark::State& state) {
    Data data(static_cast<int>(state.range(0)));
    app::DigitalLogbook book(data, data.folder.path, stationlog::LogTime::Utc);
    int added = 0;
    net::QtDigitalReceiver receiver([&](std::string_view datagram) {
        added += static_cast<int>(book.receive(datagram, Clock::now()).added.size());
    });
    if (!receiver.listen("127.0.0.1", 0, false).ok) std::abort();
    testing_support::UdpSender sender;
    timeEachContact(state, [&](const std::string& datagram) {
        const int before = added;
        if (!sender.send(datagram, receiver.port())) state.SkipWithError("not sent");
        while (added == before) QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
}
BENCHMARK(BM_DatagramToDurableContact)
    ->ArgName("contacts")
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The logbook alone: decoding, the import and the syncs, without the socket and the loop.
void BM_LogbookReceive(benchmark::State& state) {
    Data data(static_cast<int>(state.range(0)));
    app::DigitalLogbook book(data, data.folder.path, stationlog::LogTime::Utc);
    timeEachContact(state, [&](const std::string& datagram) {
        if (book.receive(datagram, Clock::now()).added.size() != 1)
            state.SkipWithError("not added");
    });
}
BENCHMARK(BM_LogbookReceive)
    ->ArgName("contacts")
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// What the disk asks for a durable write: 300 bytes appended to a file of the same folder and
// flushed. A contact flushes three files at once, which the file system commits together.
void BM_AppendAndFlushOneFile(benchmark::State& state) {
    bench_support::Folder folder("tsfrec-digital-bench");
    const int fd = ::open((folder.path / "probe").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) std::abort();
    const std::string bytes(300, 'x');
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (::write(fd, bytes.data(), bytes.size()) != 300 || ::fdatasync(fd) != 0)
            state.SkipWithError("not written");
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ::close(fd);
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_AppendAndFlushOneFile)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
