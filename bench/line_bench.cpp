// Benchmarks of the main window on a real line: from a control change to its bytes arriving
// at the other end of a pseudo-terminal, the 64 "EX" commands of a menu set, the memory panel
// on a full memory file (showing a bank, and "A" until "FA" and "MD" have arrived), and a
// client of the network control port: "set frequency" to its "FA" at the far end, and a
// "get frequency" round trip.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string_view>

#include "app/data_setup.h"
#include "app/main_window_logic.h"
#include "app/settings.h"
#include "link/qt_serial_port.h"
#include "memory/memory_file.h"
#include "memory/memory_keys.h"
#include "net/qt_control_server.h"
#include "panel/mode_table.h"
#include "store/record_file.h"

namespace {

// The transceiver's end of a pseudo-terminal, raw; the device side is kept open as well so
// the line never hangs up.
struct LineEnd {
    int master = -1;
    int keep = -1;
    std::string device;
    LineEnd() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        device = ptsname(master);
        keep = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        for (int fd : {master, keep}) {
            termios t{};
            tcgetattr(fd, &t);
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    ~LineEnd() {
        ::close(keep);
        ::close(master);
    }
    // Reads until `count` commands have arrived, and takes them.
    void awaitCommands(int count) {
        while (count > 0) count -= takeCommand().empty() ? 0 : 1;
    }
    // Reads until a command beginning with `prefix` has arrived, and takes it and those before.
    void awaitCommand(std::string_view prefix) {
        while (!takeCommand().starts_with(prefix)) {
        }
    }
    // Without waiting: takes what has arrived and says whether `command` is among it (it and
    // the commands before it are taken).
    bool arrived(std::string_view command) {
        char buf[4096];
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) received.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t at = received.find(command);
        if (at == std::string::npos) return false;
        received.erase(0, at + command.size());
        return true;
    }

  private:
    // The first whole command received, taken; "" when none has arrived yet (after a read).
    std::string takeCommand() {
        const std::size_t end = received.find(';');
        if (end == std::string::npos) {
            char buf[4096];
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) std::abort();  // the line went silent
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) received.append(buf, static_cast<std::size_t>(n));
            return {};
        }
        std::string command = received.substr(0, end + 1);
        received.erase(0, end + 1);
        return command;
    }
    std::string received;  // read from the line, not yet taken
};

struct Silent : lang::MessageSink, app::MainWindowHost {
    void showWarning(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::abort();
    }
    void endProgram() override {}
    void showConfigWindow() override {}
    void showReferenceWindow(const store::KeyedFileSpec&) override {}
};

// A started main window whose port is the device side of `line`.
struct Rig {
    LineEnd line;
    std::filesystem::path dir;
    std::unique_ptr<catlink::QtSerialPort> port;
    std::unique_ptr<app::Station> station;
    Silent silent;
    std::unique_ptr<app::MainWindowLogic> logic;

    // `memoryFiles`, when given, is a folder whose MEMORIAS.DAT and MEMORIAS.IND the station
    // starts with.
    explicit Rig(const std::filesystem::path& memoryFiles = {}) {
        char pattern[] = "/tmp/tsfrec-bench-XXXXXX";
        dir = mkdtemp(pattern);
        for (const char* name : {"MEMORIAS.DAT", "MEMORIAS.IND"}) {
            if (!memoryFiles.empty()) std::filesystem::copy_file(memoryFiles / name, dir / name);
        }
        std::string device = line.device;
        const catlink::DeviceLookup devices =
            app::portDevices(dir, [device](const std::string& name) -> std::optional<std::string> {
                if (name == "TSFREC_COM1") return device;
                return std::nullopt;
            });
        port = std::make_unique<catlink::QtSerialPort>(devices);
        std::vector<std::string> made;
        station = std::move(*app::Station::open(dir, app::shippedDataDir(), made));
        logic = std::make_unique<app::MainWindowLogic>(*station, *port, silent, silent,
                                                       text::Separators{",", "."});
        logic->load(made);
        line.awaitCommands(64 + 5);
        logic->setPagePorts([devices]() -> std::unique_ptr<catlink::SerialPort> {
            return std::make_unique<catlink::QtSerialPort>(devices);
        });
    }
    ~Rig() {
        logic.reset();
        port.reset();
        std::filesystem::remove_all(dir);
    }
};

// A menu page's first opening: from the menu entry until the page's eight commands ("CONTROL
// AUTOMATICO DE GANANCIA") have arrived at the far end; the page is closed between runs so that
// every opening is a first one.
void BM_MenuPageFirstOpening(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.logic->openMenuPage(1);
        rig.line.awaitCommands(8);
        state.PauseTiming();
        rig.logic->menuPage(1)->closeWindow();
        state.ResumeTiming();
    }
    state.SetLabel("menu entry -> page loaded, translated, 8 EX read at the far end");
}
BENCHMARK(BM_MenuPageFirstOpening)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One item changed on an open page ("Varios", the VOX gain bar) to its "EX" at the far end.
void BM_MenuPageChangeToLine(benchmark::State& state) {
    Rig rig;
    rig.logic->openMenuPage(17);
    rig.line.awaitCommands(4);
    menus::MenuPage* page = rig.logic->menuPage(17);
    int value = 0;
    for (auto _ : state) {
        page->barChange("VOX_GAINBar", value);
        value = (value + 1) % 8;
        rig.line.awaitCommands(1);
    }
    state.SetLabel("VOX gain bar -> EX028000n; read at the far end");
}
BENCHMARK(BM_MenuPageChangeToLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Operator moves the AF gain bar: the handler builds "AGnnn;" and writes it; the time runs
// until the last byte is read at the transceiver's end.
void BM_ControlChangeToLine(benchmark::State& state) {
    Rig rig;
    int value = 0;
    for (auto _ : state) {
        rig.logic->controls().afGainBarChange(value);
        value = (value + 1) % 256;
        rig.line.awaitCommands(1);
    }
    state.SetLabel("AF gain bar -> AGnnn; read at the far end");
}
BENCHMARK(BM_ControlChangeToLine)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

// "Activar": the 64 "EX" commands of the current set, from the click until the last one has
// arrived. The program writes them back to back; what remains is the line's own time.
void BM_MenuSetToLine(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.logic->menuSets().EnviarMenu(1);
        rig.line.awaitCommands(64);
    }
    state.SetItemsProcessed(state.iterations() * 64);
    state.SetBytesProcessed(state.iterations() * 64 * 9);
    state.SetLabel("64 EX commands, 576 bytes");
}
BENCHMARK(BM_MenuSetToLine)->Unit(benchmark::kMicrosecond);

// ---- the network control port ----

// A client of the control port on the loopback address, in this thread: the server answers
// while the benchmark runs the event loop, as the window's loop does.
struct ControlClient {
    int fd = -1;
    std::string received;
    explicit ControlClient(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            std::abort();
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~ControlClient() { ::close(fd); }
    void send(std::string_view text) {
        if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
            std::abort();
    }
    // Without waiting: whether `answer` has arrived (it and what came before are taken).
    bool arrived(std::string_view answer) {
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) received.append(buf, static_cast<std::size_t>(n));
        const std::size_t at = received.find(answer);
        if (at == std::string::npos) return false;
        received.erase(0, at + answer.size());
        return true;
    }
};

// Runs the event loop until `done` holds; gives up after five seconds.
template <typename Condition>
void runEventsUntil(Condition done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (std::chrono::steady_clock::now() > until) std::abort();
    }
}

// A client's "F" until its "FA" has been read at the transceiver's end (the client's
// "RPRT 0" is read after it, in the time).
void BM_ControlPortSetFrequency(benchmark::State& state) {
    Rig rig;
    net::QtControlServer server(rig.logic->rigControl(), [] {});
    if (!server.listen("127.0.0.1", 0).ok) std::abort();
    ControlClient client(server.port());
    const char* const kSets[] = {"F 14074001\n", "F 7074000\n"};
    const char* const kArrived[] = {"FA00014074001;", "FA00007074000;"};
    int i = 0;
    for (auto _ : state) {
        client.send(kSets[i]);
        runEventsUntil([&] { return rig.line.arrived(kArrived[i]); });
        runEventsUntil([&] { return client.arrived("RPRT 0\n"); });
        i = 1 - i;
    }
    state.SetLabel("F nnn -> FA read at the far end, RPRT 0 read by the client");
}
BENCHMARK(BM_ControlPortSetFrequency)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A client's "f" until its answer is read back.
void BM_ControlPortGetFrequency(benchmark::State& state) {
    Rig rig;
    net::QtControlServer server(rig.logic->rigControl(), [] {});
    if (!server.listen("127.0.0.1", 0).ok) std::abort();
    ControlClient client(server.port());
    for (auto _ : state) {
        client.send("f\n");
        runEventsUntil([&] { return client.arrived("1810000\n"); });
    }
    state.SetLabel("f -> 1810000 read by the client");
}
BENCHMARK(BM_ControlPortGetFrequency)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// ---- the memory panel on a full memory file ----

// Memory j of bank b (0 .. 999): the modes in turn, on a frequency of its own.
int memoryMode(int j) {
    static const int kModes[] = {1, 2, 3, 4, 5, 6, 7, 9};
    return kModes[j % 8];
}
std::string memoryKey(int b, int j) {
    return memory::memoryKey(memory::bankCode(b), memory::storedModeName(memoryMode(j)),
                             *memory::frequencyField(1800.0 + b * 10 + j * 0.5));
}

// The memory files of one shape, made once per run in a folder of their own:
//  0: 32,000 records (1000 banks of 31 memories each) added in random order, table rebuilt;
//  1: 22,000 of them (21 memories a bank) with the table rebuilt, then the other 10,000
//     added in random order without a rebuild (the table knows none of them);
//  2: 10,000 records (1000 banks of 9 memories) added to an empty file, never rebuilt: every
//     search walks from the header.
const std::filesystem::path& memoryFiles(int shape) {
    // The folders go when the program ends.
    struct Folders {
        std::map<int, std::filesystem::path> byShape;
        ~Folders() {
            for (const auto& [shape, dir] : byShape) {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        }
    };
    static Folders made;
    auto& dir = made.byShape[shape];
    if (!dir.empty()) return dir;
    char pattern[] = "/tmp/tsfrec-bench-memory-XXXXXX";
    dir = mkdtemp(pattern);
    store::setDurableWrites(false);
    memory::MemoryFile file(dir);
    if (!file.InicializarMemorias()) std::abort();
    std::mt19937 rng(42);
    // Inserts of random keys, with the table rebuilt every `rebuildEvery` (0: never).
    auto add = [&](std::vector<std::string> keys, int rebuildEvery) {
        std::shuffle(keys.begin(), keys.end(), rng);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool bank = keys[i].substr(3) ==
                              std::string(memory::kBankMode) + std::string(memory::kBankFrequency);
            auto added =
                file.AltaMemoria(bank ? memory::MemoryKind::Bank : memory::MemoryKind::Memory,
                                 keys[i], "Memoria de prueba");
            if (!added || *added != memory::AltaStatus::Added) std::abort();
            if (rebuildEvery > 0 && (i + 1) % rebuildEvery == 0 && !file.rebuildTable())
                std::abort();
        }
    };
    auto keysOf = [](int firstMemory, int lastMemory, bool banks) {
        std::vector<std::string> keys;
        for (int b = 0; b < 1000; ++b) {
            if (banks) keys.push_back(memory::bankKey(memory::bankCode(b)));
            for (int j = firstMemory; j <= lastMemory; ++j) keys.push_back(memoryKey(b, j));
        }
        return keys;
    };
    if (shape == 0) {
        add(keysOf(0, 30, true), 1000);
        if (!file.rebuildTable()) std::abort();
    } else if (shape == 1) {
        add(keysOf(0, 20, true), 1000);
        if (!file.rebuildTable()) std::abort();
        add(keysOf(21, 30, false), 0);
    } else {
        add(keysOf(0, 8, true), 0);
    }
    store::setDurableWrites(true);
    return dir;
}

const char* shapeLabel(int shape) {
    static const char* const kLabels[] = {"32,000 records, table rebuilt",
                                          "22,000 rebuilt + 10,000 inserts, no rebuild",
                                          "10,000 inserts into an empty file, never rebuilt"};
    return kLabels[shape];
}

// Each memory benchmark on the three memory files, as medians of five runs.
void memoryShapes(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5);
    b->ReportAggregatesOnly(true);
}

// "S" on a random bank: the search for its bank record and the five rows shown.
void BM_ShowBank(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    Rig rig(memoryFiles(shape));
    memory::MemoryPanel& panel = rig.logic->memories();
    std::mt19937 rng(7);
    for (auto _ : state) {
        panel.setMemBanco(std::to_string(rng() % 1000));
        rig.logic->leerBancoClick();
        if (panel.shownRows() != 5) std::abort();
    }
    state.SetLabel(shapeLabel(shape));
}
BENCHMARK(BM_ShowBank)->Apply(memoryShapes);

// "A" on a row of a random bank shown: the time runs from the click until "FA" and then "MD"
// have been read at the transceiver's end. The filter and IF commands of the mode selection
// that follow are read outside the time.
void BM_TuneToMemory(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    Rig rig(memoryFiles(shape));
    memory::MemoryPanel& panel = rig.logic->memories();
    std::mt19937 rng(11);
    for (auto _ : state) {
        state.PauseTiming();
        panel.setMemBanco(std::to_string(rng() % 1000));
        rig.logic->leerBancoClick();
        const int row = static_cast<int>(rng() % 5);
        const int mode = memory::modeNumber(panel.row(row).mode);
        state.ResumeTiming();

        rig.logic->memSeleccionClick(row);
        rig.line.awaitCommand("MD");

        state.PauseTiming();
        rig.line.awaitCommands(panel::modeRow(mode)->ifSteps > 0 ? 2 : 1);  // FW, and IS
        state.ResumeTiming();
    }
    state.SetLabel(shapeLabel(shape));
}
BENCHMARK(BM_TuneToMemory)->Apply(memoryShapes);

}  // namespace

// The serial port's notifiers want an application object, as in the program.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
