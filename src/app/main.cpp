// The station program: opens (or makes) the data files in the current directory and runs the
// main window on the main window's own serial port.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_setup.h"
#include "app/station.h"
#include "gui/main/main_window.h"
#include "gui/main/main_window_parts.h"
#include "link/qt_serial_port.h"
#include "store/keyed_files.h"
#include "text/cp1252.h"

namespace {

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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tsfrec"));

    // The data directory is the directory the program starts in.
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    std::vector<std::string> made;
    auto station = app::Station::open(dir, app::shippedDataDir(), made);
    if (!station) {
        QMessageBox::warning(nullptr, QStringLiteral("TSFREC"),
                             app::fromCp1252(store::describeError(station.error())));
        return 1;
    }

    // The main window and each menu page own a port object on the same line; the built-in
    // simulated transceiver ("sim") is one for all of them.
    auto simulator = std::make_shared<catlink::SimulatedTransceiver>();
    catlink::QtSerialPort port(dir, catlink::processEnvironment(), simulator);
    app::MainWindow window(**station, port, localeSeparators());
    window.setPagePorts([dir, simulator]() -> std::unique_ptr<catlink::SerialPort> {
        return std::make_unique<catlink::QtSerialPort>(dir, catlink::processEnvironment(),
                                                       simulator);
    });
    window.move(0, 0);
    window.load(made);
    // A port that cannot be opened ends the program already during the start-up.
    if (window.logic().ended()) return window.failed() ? 1 : 0;
    window.show();
    // For the start-up benchmark: say when the window is up and leave.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-when-shown") == 0) {
            QTimer::singleShot(0, &application, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
    }
    return application.exec();
}
