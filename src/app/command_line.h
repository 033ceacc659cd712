// The command line of the station program and of the data command: --help, --version and the
// data directory (--data-dir DIR, or --user-data-dir for the per-user data folder that the
// desktop launcher uses); the station program's --maintenance. The data directory stays "the
// current directory at start-up": the program enters the chosen folder before anything opens a
// file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's version, as --version prints it.
const char* programVersion();

struct CommandLine {
    enum class Action { Run, Help, Version, Refused };
    Action action = Action::Run;
    std::optional<std::filesystem::path> dataDir;  // the folder to enter; none: stay
    std::vector<std::string> rest;                 // what the options left, in order
    bool maintenance = false;                      // --maintenance (the station program's)
    std::string refusal;                           // Refused: what is wrong, one line
};

// Reads the options this program shares with the data command. `--data-dir DIR`,
// `--data-dir=DIR` and `--user-data-dir` (the per-user folder, see userDataDir) choose the data
// directory; `--help`/`-h` and `--version` ask for those. With `ownOptions` false, anything else
// is left in `rest`; with it true, `--maintenance` runs this start in maintenance mode and an
// unknown "--" option is refused (single-dash options belong to the window system and are left
// in `rest`). `environment` gives the variables
// (HOME, XDG_DATA_HOME).
CommandLine parseCommandLine(const std::vector<std::string>& args, bool ownOptions,
                             const std::map<std::string, std::string>& environment);

// The per-user data folder of the desktop conventions: $XDG_DATA_HOME/tsfrec when that is an
// absolute path, else $HOME/.local/share/tsfrec; nullopt without a usable HOME.
std::optional<std::filesystem::path> userDataDir(
    const std::map<std::string, std::string>& environment);

// Makes `dir` (and the folders above it) when missing and makes it the current directory.
// Returns an empty text when done, else one line saying why not.
std::string enterDataDir(const std::filesystem::path& dir);

// The environment of this process as a map (for parseCommandLine and userDataDir).
std::map<std::string, std::string> processEnvironmentMap();

}  // namespace app
