// The station: what the whole program shares while it runs — the data directory, the open
// data files, the configuration and its port settings text, the language, the radio state, the
// polling and ready flags and the command buffer. Windows get it by reference.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "geo/reference_data.h"
#include "lang/language_table.h"
#include "memory/memory_file.h"
#include "menus/current_menu_set.h"
#include "menus/menu_file.h"
#include "panel/band_plan.h"
#include "panel/radio_state.h"
#include "store/keyed_file.h"

namespace app {

class Station : public geo::ReferenceData {
  public:
    // Prepares `dir` (makes missing files from `shipped`) and opens every file of the mode the
    // configuration selects, or of maintenance mode with `maintenance` (the command line's
    // --maintenance: the configuration is not changed). `made` receives the names of the files
    // it made. Fails, naming the file, when a file is broken; nothing existing is overwritten.
    static store::Result<std::unique_ptr<Station>> open(const std::filesystem::path& dir,
                                                        const std::filesystem::path& shipped,
                                                        std::vector<std::string>& made,
                                                        bool maintenance = false);

    const std::filesystem::path& dataDir() const { return dir_; }
    // The keyed files that held a partial record at their end when the station opened them (a
    // write that never finished) and were cut back to their whole records, for the status line.
    const std::vector<std::string>& partialRecordsDropped() const { return partialRecordsDropped_; }
    const Config& config() const { return config_; }
    // Stores a new configuration: written to "Config.DAT", the language and the port settings
    // text take it at once.
    store::Status saveConfig(const Config& config);
    bool maintenanceMode() const { return maintenance_; }
    const std::string& languageCode() const override { return config_.language; }
    const std::string& portSettings() const { return portSettings_; }

    lang::LanguageTable& languages() override { return *languages_; }
    // The memory file; one object for the life of the station, reopened in place.
    memory::MemoryFile& memories() { return memories_; }
    panel::BandPlan& bandPlan() { return *bandPlan_; }
    store::Status reloadBandPlan();
    store::Status reloadLanguages();
    store::Status reopenMemories();
    menus::MenuFile& menuFile() { return menuFile_; }
    menus::CurrentMenuSet& currentMenuSet() { return currentMenuSet_; }
    // The reference and log files, open in maintenance mode only; nullptr otherwise.
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override;
    // The contact file comes with its extra fields (CONTACTOS.EXT), opened and reopened with it.
    store::ExtrasFile* contactExtras() override { return contactExtras_.get(); }
    // The positions of the call-sign entities, read from the shipped data at start-up in
    // maintenance mode (none when they cannot be read: stations then have no entity position).
    const geo::EntityPositions* entityPositions() override { return &entityPositions_; }
    store::Status reopenKeyedFile(const store::KeyedFileSpec& spec);
    // After a bulk load: the reference file is opened again and its access table rebuilt, so
    // that it can be searched at once; the country list follows a new country file.
    store::Status reloadReferenceFile(const store::KeyedFileSpec& spec);
    // The program-wide country list (maintenance mode), filled at start-up.
    geo::CountryList& countryList() override { return countryList_; }

    panel::RadioState& radio() { return radio_; }
    // 1 while the main window owns the serial line, 0 while a menu page does.
    bool polling = false;
    // The program-wide text of the next command, terminator included.
    std::string commandBuffer;

  private:
    Station(std::filesystem::path dir, Config config, bool maintenance);

    std::filesystem::path dir_;
    Config config_;
    bool maintenance_;
    std::string portSettings_;
    std::unique_ptr<lang::LanguageTable> languages_;
    memory::MemoryFile memories_;
    std::unique_ptr<panel::BandPlan> bandPlan_;
    menus::MenuFile menuFile_;
    menus::CurrentMenuSet currentMenuSet_;
    std::map<std::string, std::unique_ptr<store::KeyedFile>, std::less<>> maintenanceFiles_;
    std::unique_ptr<store::ExtrasFile> contactExtras_;
    geo::EntityPositions entityPositions_;
    geo::CountryList countryList_;
    panel::RadioState radio_;
    std::vector<std::string> partialRecordsDropped_;
};

}  // namespace app
