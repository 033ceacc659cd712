// Opening the station's files at start-up and replacing them after loads.
#include "app/station.h"

#include "app/data_setup.h"
#include "geo/place_lists.h"
#include "log/contact_log.h"

namespace app {

// Members are initialised in declaration order, and portSettings_ and memories_ read config_ and
// dir_, so those two must stay declared first. Maintenance mode is on if either the configuration
// or the command line asks for it.
Station::Station(std::filesystem::path dir, Config config, bool maintenance)
    : dir_(std::move(dir)),
      config_(std::move(config)),
      maintenance_(config_.maintenanceMode() || maintenance),
      portSettings_(portSettingsText(config_)),
      memories_(dir_),
      menuFile_(dir_) {}

store::Result<std::unique_ptr<Station>> Station::open(const std::filesystem::path& dir,
                                                      const std::filesystem::path& shipped,
                                                      std::vector<std::string>& made,
                                                      bool maintenance) {
    Config config;
    auto prepared = prepareDataDirectory(dir, shipped, config, maintenance);
    // On failure `made` is left as the caller passed it, since it is only assigned after
    // preparation succeeds.
    if (!prepared) return prepared.error();
    made = std::move(*prepared);

    // The constructor is private, so make_unique cannot reach it and plain new is used instead.
    std::unique_ptr<Station> station(new Station(dir, config, maintenance));
    // Every mode opens these three in this order. The first failure returns its error and the
    // partly built station is destroyed.
    if (store::Status s = station->reloadBandPlan(); !s) return s.error();
    if (store::Status s = station->reopenMemories(); !s) return s.error();
    if (store::Status s = station->reloadLanguages(); !s) return s.error();
    // The seven reference and log files open only in maintenance mode. kPaises must be among them
    // because the country list below is built from that open file.
    if (station->maintenance_) {
        for (const store::KeyedFileSpec* spec :
             {&store::kPaises, &store::kPrefijos, &store::kRegiones, &store::kProvincias,
              &store::kCiudades, &store::kContactos, &store::kIndicativos}) {
            if (store::Status s = station->reopenKeyedFile(*spec); !s) return s.error();
        }
        auto countries = geo::CargarListaPaises(*station->keyedFile(store::kPaises));
        if (!countries) return countries.error();
        station->countryList_ = std::move(*countries);
    }
    // The loop walks every spec, but files that are not open come back as nullptr and are skipped.
    // Outside maintenance mode, therefore, only memories and languages are checked.
    for (const store::KeyedFileSpec* spec : store::allKeyedFiles()) {
        const store::KeyedFile* file = station->keyedFile(*spec);
        if (file && file->partialRecordDropped())
            station->partialRecordsDropped_.push_back(file->name());
    }
    return station;
}

// The file is written first. The in-memory configuration and port text change only after the write
// succeeds, so a failed write leaves the station as it was.
store::Status Station::saveConfig(const Config& config) {
    if (store::Status s = writeConfig(dir_, config); !s) return s;
    config_ = config;
    portSettings_ = portSettingsText(config_);
    return {};
}

// The current plan is replaced only once the new one has opened.
store::Status Station::reloadBandPlan() {
    auto plan = panel::BandPlan::open(dir_);
    if (!plan) return plan.error();
    bandPlan_ = std::make_unique<panel::BandPlan>(std::move(*plan));
    return {};
}

store::Status Station::reloadLanguages() {
    auto table = lang::LanguageTable::open(dir_, store::TableLoad::Required);
    if (!table) return table.error();
    languages_ = std::move(*table);
    return {};
}

store::Status Station::reopenMemories() {
    return memories_.open();
}

// Memories and languages live in their own members and report nullptr when closed. Every other
// spec is looked up by id, and a file that was never opened (always the case outside maintenance
// mode) gives nullptr.
store::KeyedFile* Station::keyedFile(const store::KeyedFileSpec& spec) {
    if (&spec == &store::kMemorias) return memories_.isOpen() ? &memories_.keyed() : nullptr;
    if (&spec == &store::kIdiomas) return languages_ ? &languages_->file() : nullptr;
    auto it = maintenanceFiles_.find(spec.id);
    return it == maintenanceFiles_.end() ? nullptr : it->second.get();
}

// Uses a Required load, so a broken file or access table fails. For contacts the extras file is
// reopened as well, and if either step fails the earlier map entry is kept.
store::Status Station::reopenKeyedFile(const store::KeyedFileSpec& spec) {
    if (&spec == &store::kMemorias) return reopenMemories();
    if (&spec == &store::kIdiomas) return reloadLanguages();
    auto file = store::KeyedFile::open(spec, dir_, store::TableLoad::Required);
    if (!file) return file.error();
    if (&spec == &store::kContactos) {
        auto extras = stationlog::openContactExtras(dir_);
        if (!extras) return extras.error();
        contactExtras_ = std::move(*extras);
    }
    maintenanceFiles_[std::string(spec.id)] = std::move(*file);
    return {};
}

// Uses an Optional load because the access table is rebuilt right after. The map entry, and for
// countries the country list, are replaced only once every step has succeeded.
store::Status Station::reloadReferenceFile(const store::KeyedFileSpec& spec) {
    auto file = store::KeyedFile::open(spec, dir_, store::TableLoad::Optional);
    if (!file) return file.error();
    if (store::Status s = (*file)->rebuildTable(); !s) return s;
    if (&spec == &store::kPaises) {
        auto countries = geo::CargarListaPaises(**file);
        if (!countries) return countries.error();
        countryList_ = std::move(*countries);
    }
    maintenanceFiles_[std::string(spec.id)] = std::move(*file);
    return {};
}

}  // namespace app
