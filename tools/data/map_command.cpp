// tsfrec-data map: the map window's logic and painter on an image, with the data directory's
// files opened read-only.
#include "map_command.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <charconv>
#include <ctime>
#include <map>
#include <memory>
#include <optional>

#include "app/config_record.h"
#include "app/data_setup.h"
#include "app/settings.h"
#include "lang/language_table.h"
#include "map/map_painter.h"
#include "map/map_window_logic.h"
#include "opened_files.h"
#include "store/data_dir.h"
#include "store/keyed_files.h"
#include "text/cp1252.h"

namespace datacmd {

namespace {

// What the logic would show in a box goes to standard error (UTF-8).
class ErrorSink : public lang::MessageSink {
  public:
    // Each warning goes out as one UTF-8 line and raises `shown`, so a caller can tell how many
    // texts the logic would have shown in boxes.
    explicit ErrorSink(std::ostream& err) : err_(err) {}
    void showWarning(const std::string&, const std::string& text) override {
        err_ << "tsfrec-data: " << text::cp1252::toUtf8(text) << "\n";
        ++shown;
    }
    int shown = 0;

  private:
    std::ostream& err_;
};

// Writes one line to standard error and returns 2, the status for a refused or failed invocation,
// so every early exit can be a single `return fail(...)`.
int fail(std::ostream& err, const std::string& line) {
    err << line << "\n";
    return 2;
}

}  // namespace

int drawMap(const std::vector<std::string>& args, const std::filesystem::path& dir,
            const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const char* usage = "tsfrec-data: usage: tsfrec-data map FILE.png [--size N] [--world]";
    int size = 1200;
    bool world = false;
    // The scan starts at 1 because args[0] is FILE. A `--size` with nothing after it is not
    // matched here and falls to the usage line.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--world") {
            world = true;
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            // The whole argument must be digits and within 100 to 8000. "12px" leaves `end` short
            // of the end and is refused, as is "50".
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), size);
            if (ec != std::errc() || end != n.data() + n.size() || size < 100 || size > 8000)
                return fail(err, "tsfrec-data: --size takes a number of pixels from 100 to 8000");
        } else {
            return fail(err, usage);
        }
    }
    // This is checked after the options, so FILE must come first, and a first argument that starts
    // with '-' is taken as a missing FILE.
    if (args.empty() || args[0].empty() || args[0][0] == '-') return fail(err, usage);

    // The files the map reads, opened read-only, and the language of the configuration.
    OpenedFiles data;
    // Prefixes, call signs and contacts must exist. The check of cities and countries below lets
    // the map open without them.
    for (const store::KeyedFileSpec* spec : {&store::kPrefijos, &store::kPaises, &store::kCiudades,
                                             &store::kIndicativos, &store::kContactos}) {
        // The cities and countries may be missing: the locator or the entity still places.
        if (!store::fileExists(dir, spec->fileName)) {
            if (spec == &store::kCiudades || spec == &store::kPaises) continue;
            return fail(
                err, "tsfrec-data: " + std::string(spec->fileName) + ": the file does not exist");
        }
        auto opened =
            store::KeyedFile::open(*spec, dir, store::TableLoad::Optional, store::Access::ReadOnly);
        if (!opened) return fail(err, "tsfrec-data: " + opened.error().text());
        // Stored under the spec's address, so OpenedFiles::keyedFile finds it only through the
        // same store:: spec object.
        data.files[spec] = std::move(*opened);
    }
    // When the shipped positions cannot be loaded, `positions` keeps its default-constructed value
    // rather than failing the command.
    if (auto positions = geo::EntityPositions::load(app::shippedDataDir()))
        data.positions = std::move(*positions);
    // Without a readable configuration, the language stays the default that OpenedFiles gives it.
    if (auto config = app::readConfig(dir)) data.language = config->language;
    auto table =
        lang::LanguageTable::open(dir, store::TableLoad::Optional, store::Access::ReadOnly);
    if (!table) return fail(err, "tsfrec-data: " + table.error().text());
    data.table = std::move(*table);

    // Text needs a font database, and that a Gui application: an off-screen one.
    std::unique_ptr<QGuiApplication> application;
    // An existing application is reused. A new one is declared before the logic, so it is
    // destroyed after the logic and the image at return.
    if (!QGuiApplication::instance()) {
        // These are static because QGuiApplication keeps using argc and argv for as long as it
        // lives.
        static int argc = 3;
        static char name[] = "tsfrec-data", option[] = "-platform", platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    ErrorSink sink(err);
    const stationlog::HomeStation home = app::readSettings(dir).home;
    map::MapWindowLogic logic(data, sink, {",", "."}, home, app::shippedDataDir());
    // On failure this returns 2 without writing a line of its own.
    if (!logic.abrir(std::nullopt, std::time(nullptr))) return 2;
    if (world) logic.commandClick(map::MapWindowLogic::VistaMundo);
    // The world view is twice as wide as it is high. For example, --size 1200 gives 1200×600 and
    // 1201 gives 1201×600 by integer division.
    const QSize pixels = world ? QSize(size, size / 2) : QSize(size, size);
    QImageWriter writer(QString::fromStdString(file.string()), "png");
    if (!writer.write(map::renderMap(logic.scene(), pixels)))
        return fail(err,
                    "tsfrec-data: " + file.string() + ": " + writer.errorString().toStdString());
    out << logic.stationCount() << " stations drawn\n";
    return 0;
}

}  // namespace datacmd
