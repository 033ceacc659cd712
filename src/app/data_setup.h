// Start-up from nothing: every data file that start-up needs and does not find is made (the
// configuration with defaults, the band plan and the language table from the shipped column
// files, the reference files in maintenance mode from theirs, empty keyed files), and what was
// made is reported. An existing file is never overwritten; a broken one is left for start-up to
// report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "store/status.h"

namespace app {

// The folder of the shipped column files: the environment variable TSFREC_DATA_SOURCE, else
// the installed data folder beside the running program (<prefix>/share/tsfrec/data for a
// program in <prefix>/bin), else the data folder of the source tree the program was built from.
std::filesystem::path shippedDataDir();

// Makes what is missing in `dir` and returns the names of the files it made, in the order made.
// `config` receives the configuration (read, or the defaults written). Maintenance mode (the
// configuration's, or `maintenance` whatever it says) also loads the five reference files from
// the shipped column files and makes the empty log files.
// Fails, naming the file, when an existing configuration is broken or a file cannot be made.
store::Result<std::vector<std::string>> prepareDataDirectory(const std::filesystem::path& dir,
                                                             const std::filesystem::path& shipped,
                                                             Config& config,
                                                             bool maintenance = false);

}  // namespace app
