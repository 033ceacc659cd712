// The station program: opens (or makes) the data files in the data directory (the current
// directory, or the one the command line names) and runs the main window on the main window's
// own serial port.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir_in_use.h"
#include "app/data_setup.h"
#include "app/settings.h"
#include "app/station.h"
#include "gui/common/widgets.h"
#include "gui/main/main_window.h"
#include "link/port_device.h"
#include "link/qt_serial_port.h"
#include "net/control_setting.h"
#include "store/data_dir_lock.h"
#include "store/keyed_files.h"
#include "text/cp1252.h"

namespace {

constexpr const char* kUsage =
    "usage: tsfrec [--data-dir DIR | --user-data-dir] [--maintenance] [window-system options]\n"
    "The station program for the Kenwood TS-870.\n"
    "\n"
    "  --data-dir DIR   keep the data files in DIR (made when missing); without it the data\n"
    "                   directory is the current directory\n"
    "  --user-data-dir  keep them in the per-user data folder, $XDG_DATA_HOME/tsfrec\n"
    "                   (by default ~/.local/share/tsfrec); the desktop launcher uses it\n"
    "  --maintenance    run in maintenance mode (the station log, the reference data and the\n"
    "                   loads) whatever Config.DAT holds; Config.DAT is not changed\n"
    "  --version        print the version and end\n"
    "  --help           print this help and end\n"
    "\n"
    "Options with one dash (such as -platform offscreen) go to the window system.\n"
    "Serial port n is the device named by TSFREC_COMn (environment, or the line COMn=DEVICE of\n"
    "TSFREC.INI in the data directory), else the n-th serial port; the device \"sim\" is the\n"
    "built-in simulated transceiver.\n"
    "Other programs reach the transceiver through the control port, 127.0.0.1:4532, in the\n"
    "protocol of Hamlib's rigctld (rig model 2); RIGCTL=off, =PORT or =ADDRESS:PORT in\n"
    "TSFREC.INI changes it. The protocol has no authentication.\n"
    "In maintenance mode the contacts that digital-mode programs log arrive over UDP on\n"
    "127.0.0.1:2237; DIGITAL=off, =PORT, =ADDRESS:PORT or =GROUP:PORT (a multicast group) in\n"
    "TSFREC.INI changes it.\n"
    "One copy of the program uses a data directory at a time; another copy says so and ends.\n"
    "Exit status: 0 ended by the operator, 1 a data file or the serial port failed or the data\n"
    "directory is in use, 2 the command line or the data directory was refused.\n";

// The operator's separators as stored text. A separator without a Windows-1252 byte (a narrow
// no-break space) becomes a plain blank, which reads the same.
text::Separators localeSeparators() {
    const QLocale locale = QLocale::system();
    auto bytes = [](const QString& separator, const char* fallback) {
        auto converted = text::cp1252::fromUtf8(separator.toStdString());
        return converted && !converted->empty() ? *converted : std::string(fallback);
    };
    const std::string decimal = bytes(locale.decimalPoint(), ".");
    const std::string grouping = bytes(locale.groupSeparator(), " ");
    return text::Separators{grouping == decimal ? std::string(" ") : grouping, decimal};
}

// A message that ends the start: shown in a box (closed at once for an automated run with
// --exit-when-shown) and on standard error for a start from a terminal.
void startFailure(const std::string& text, bool exitWhenShown) {
    std::fprintf(stderr, "tsfrec: %s\n", text::cp1252::toUtf8(text).c_str());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("TSFREC"), common_gui::fromCp1252(text));
    if (exitWhenShown) QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the window system starts, so that --help and --version
    // work without a display and the data directory is entered before any file is opened.
    std::vector<std::string> args;
    // For the start-up benchmark and automated runs: leave once the window is up, and close a
    // message that ends the start at once.
    bool exitWhenShown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-when-shown") == 0) {
            exitWhenShown = true;
        } else {
            args.emplace_back(argv[i]);
        }
    }
    const app::CommandLine line = app::parseCommandLine(args, true, app::processEnvironmentMap());
    switch (line.action) {
        case app::CommandLine::Action::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case app::CommandLine::Action::Version:
            std::printf("tsfrec %s\n", app::programVersion());
            return 0;
        case app::CommandLine::Action::Refused:
            std::fprintf(stderr, "tsfrec: %s (see tsfrec --help)\n", line.refusal.c_str());
            return 2;
        case app::CommandLine::Action::Run:
            break;
    }
    if (line.dataDir) {
        if (const std::string why = app::enterDataDir(*line.dataDir); !why.empty()) {
            std::fprintf(stderr, "tsfrec: %s\n", why.c_str());
            return 2;
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tsfrec"));

    // The data directory is the current directory, entered above when the command line names
    // one.
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    // One writer per data directory: a second copy (a double click on the launcher) says so
    // and ends before it reads a record. The system releases the lock however this one ends.
    std::optional<long> holder;
    auto lock = store::DataDirLock::take(dir, &holder);
    if (!lock) {
        startFailure(lock.error().code == store::ErrorCode::Refused
                         ? app::dataDirInUseText(dir, holder)
                         : store::describeError(lock.error()),
                     exitWhenShown);
        return 1;
    }
    std::vector<std::string> made;
    auto station = app::Station::open(dir, app::shippedDataDir(), made, line.maintenance);
    if (!station) {
        startFailure(store::describeError(station.error()), exitWhenShown);
        return 1;
    }

    // The main window and each menu page own a port object on the same line; the built-in
    // simulated transceiver ("sim") is one for all of them.
    auto simulator = std::make_shared<catlink::SimulatedTransceiver>();
    const catlink::DeviceLookup devices = app::portDevices(dir, catlink::processEnvironment());
    catlink::QtSerialPort port(devices, simulator);
    main_gui::MainWindow window(**station, port, localeSeparators());
    window.setPagePorts([devices, simulator]() -> std::unique_ptr<catlink::SerialPort> {
        return std::make_unique<catlink::QtSerialPort>(devices, simulator);
    });
    window.move(0, 0);
    window.load(made);
    // A port that cannot be opened ends the program already during the start-up.
    if (window.logic().ended()) return window.failed() ? 1 : 0;
    // The network control port (key RIGCTL of TSFREC.INI; by default 127.0.0.1:4532).
    window.startControlPort();
    // In maintenance mode, the digital-mode programs' contacts (key DIGITAL; 127.0.0.1:2237).
    window.startDigitalListener();
    window.show();
    // For the start-up benchmark: say when the window is up and leave.
    if (exitWhenShown) {
        QTimer::singleShot(0, &application, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return application.exec();
}
