// Benchmarks of the main window on a real line: from a control change to its bytes arriving
// at the other end of a pseudo-terminal, and the 64 "EX" commands of a menu set.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/data_setup.h"
#include "app/main_window_logic.h"
#include "link/qt_serial_port.h"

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
    // Reads until `count` semicolons have arrived.
    void awaitCommands(int count) {
        char buf[4096];
        while (count > 0) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) std::abort();  // the line went silent
            ssize_t n = ::read(master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) count -= buf[i] == ';';
        }
    }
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

    Rig() {
        char pattern[] = "/tmp/tsfrec-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::string device = line.device;
        port = std::make_unique<catlink::QtSerialPort>(
            dir, [device](const std::string& name) -> std::optional<std::string> {
                if (name == "TSFREC_COM1") return device;
                return std::nullopt;
            });
        std::vector<std::string> made;
        station = std::move(*app::Station::open(dir, app::shippedDataDir(), made));
        logic = std::make_unique<app::MainWindowLogic>(*station, *port, silent, silent,
                                                       text::Separators{",", "."});
        logic->load(made);
        line.awaitCommands(64 + 5);
        logic->setPagePorts([this, device]() -> std::unique_ptr<catlink::SerialPort> {
            return std::make_unique<catlink::QtSerialPort>(
                dir, [device](const std::string& name) -> std::optional<std::string> {
                    if (name == "TSFREC_COM1") return device;
                    return std::nullopt;
                });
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

}  // namespace

// The serial port's notifiers want an application object, as in the program.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
