// Making the missing data files of a data directory.
#include "app/data_setup.h"

#include <cstdlib>
#include <functional>
#include <system_error>

#include "lang/language_load.h"
#include "panel/band_plan_load.h"
#include "store/data_dir.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"

namespace app {

namespace {

// Missing, or an empty file left by an interrupted creation: nothing in it to keep. Anything
// else in its place (a folder, a link that leads nowhere) is there, and its open says what is
// wrong with it.
bool absent(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    auto path = store::resolveFile(dir, name);
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        return true;
    }
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0;
}

// Copies the shipped column files that `dir` lacks, so that the load finds them there and the
// operator has them for later loads.
store::Status copyColumnFiles(const std::filesystem::path& dir,
                              const std::filesystem::path& shipped,
                              const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (store::fileExists(dir, name)) continue;
        std::error_code ec;
        std::filesystem::copy_file(shipped / name, dir / name, ec);
        if (ec) {
            return store::ioError(name, "cannot copy the shipped column file from " +
                                            (shipped / name).string() + ": " + ec.message());
        }
    }
    return {};
}

store::Status prepareKeyedFile(const std::filesystem::path& dir, const store::KeyedFileSpec& spec,
                               std::vector<std::string>& made) {
    if (absent(dir, spec.fileName)) {
        if (store::Status s = store::KeyedFile::initialise(spec, dir); !s) return s;
        made.emplace_back(spec.fileName);
        made.emplace_back(spec.tableName);
    } else if (absent(dir, spec.tableName)) {
        auto file = store::KeyedFile::open(spec, dir, store::TableLoad::Optional);
        if (!file) return file.error();
        if (store::Status s = (*file)->rebuildTable(); !s) return s;
        made.emplace_back(spec.tableName);
    }
    return {};
}

// Loads a missing keyed file from the shipped column files and builds its access table (any
// table already there described another file).
store::Status loadShippedFile(const std::filesystem::path& dir,
                              const std::filesystem::path& shipped,
                              const store::KeyedFileSpec& spec,
                              const std::vector<std::string>& columns,
                              const std::function<store::Status()>& load,
                              std::vector<std::string>& made) {
    if (!absent(dir, spec.fileName)) return {};
    if (store::Status s = copyColumnFiles(dir, shipped, columns); !s) return s;
    if (store::Status s = load(); !s) return s;
    made.emplace_back(spec.fileName);
    auto file = store::KeyedFile::open(spec, dir, store::TableLoad::Optional);
    if (!file) return file.error();
    if (store::Status s = (*file)->rebuildTable(); !s) return s;
    made.emplace_back(spec.tableName);
    return {};
}

}  // namespace

std::filesystem::path shippedDataDir() {
    if (const char* env = std::getenv("TSFREC_DATA_SOURCE"); env && *env) return env;
    // Installed, the program lies in <prefix>/bin and its column files in <prefix>/share; the
    // prefix is wherever the package was put.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            program.parent_path().parent_path() / TSFREC_INSTALLED_DATA_DIR;
        if (std::filesystem::is_regular_file(installed / "IDIOMA01.CSV", ec)) return installed;
    }
    return TSFREC_SHIPPED_DATA_DIR;
}

store::Result<std::vector<std::string>> prepareDataDirectory(const std::filesystem::path& dir,
                                                             const std::filesystem::path& shipped,
                                                             Config& config, bool maintenance) {
    std::vector<std::string> made;
    if (absent(dir, kConfigFileName)) {
        config = Config{};
        if (store::Status s = writeConfig(dir, config); !s) return s.error();
        made.emplace_back(kConfigFileName);
    } else {
        auto read = readConfig(dir);
        if (!read) return read.error();
        config = *read;
    }

    if (absent(dir, "Frecs.DAT")) {
        if (store::Status s =
                copyColumnFiles(dir, shipped, {"F1.CSV", "F2.CSV", "F3.CSV", "F4.CSV", "F5.CSV"});
            !s)
            return s.error();
        if (store::Status s = panel::loadBandPlan(dir); !s) return s.error();
        made.emplace_back("Frecs.DAT");
    }

    std::vector<std::string> languageColumns;
    for (int i = 1; i <= 6; ++i) languageColumns.push_back("IDIOMA0" + std::to_string(i) + ".CSV");
    if (store::Status s = loadShippedFile(
            dir, shipped, store::kIdiomas, languageColumns,
            [&] { return lang::loadLanguageTable(dir); }, made);
        !s)
        return s.error();
    if (store::Status s = prepareKeyedFile(dir, store::kIdiomas, made); !s) return s.error();
    if (store::Status s = prepareKeyedFile(dir, store::kMemorias, made); !s) return s.error();

    if (config.maintenanceMode() || maintenance) {
        for (const store::KeyedFileSpec* spec : store::loadableReferenceFiles()) {
            if (store::Status s = loadShippedFile(
                    dir, shipped, *spec, store::columnFileNames(*spec),
                    [&] { return store::loadReferenceFile(*spec, dir); }, made);
                !s)
                return s.error();
        }
        for (const store::KeyedFileSpec* spec :
             {&store::kPaises, &store::kPrefijos, &store::kRegiones, &store::kProvincias,
              &store::kCiudades, &store::kContactos, &store::kIndicativos}) {
            if (store::Status s = prepareKeyedFile(dir, *spec, made); !s) return s.error();
        }
    }
    return made;
}

}  // namespace app
