// Reading the shared options and entering the data directory.
#include "app/command_line.h"

#include <cstdlib>
#include <system_error>

// POSIX supplies `environ` as an array of "NAME=value" strings ending in a null pointer. It is
// read only by processEnvironmentMap.
extern char** environ;

namespace app {

const char* programVersion() {
    return TSFREC_VERSION;
}

std::optional<std::filesystem::path> userDataDir(
    const std::map<std::string, std::string>& environment) {
    // A missing variable gives an empty path, and an empty path is not absolute, so it falls
    // through to the next choice.
    auto value = [&](const char* name) -> std::string {
        auto at = environment.find(name);
        return at == environment.end() ? std::string() : at->second;
    };
    // Relative values are ignored, as the desktop conventions ask.
    const std::filesystem::path xdg = value("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/data/x this gives /data/x/tsfrec. HOME is used only when XDG_DATA_HOME
    // is missing or relative.
    if (xdg.is_absolute()) return xdg / "tsfrec";
    const std::filesystem::path home = value("HOME");
    if (home.is_absolute()) return home / ".local" / "share" / "tsfrec";
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args, bool ownOptions,
                             const std::map<std::string, std::string>& environment) {
    CommandLine line;
    // Returns a copy of `line` so that the caller stops at the first error. Anything set before
    // the error stays in the returned value.
    auto refuse = [&line](std::string why) {
        line.action = CommandLine::Action::Refused;
        line.refusal = std::move(why);
        return line;
    };
    bool wantsHelp = false, wantsVersion = false;
    // Help and version are only noted during the loop, so a later bad option is still refused.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            wantsHelp = true;
        } else if (arg == "--version") {
            wantsVersion = true;
        } else if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            std::string dir;
            if (arg == "--data-dir") {
                if (i + 1 >= args.size()) return refuse("--data-dir needs a folder");
                // `++i` takes the next argument as the folder even when it looks like an option:
                // "--data-dir --help" enters a folder named "--help".
                dir = args[++i];
            } else {
                dir = arg.substr(std::string("--data-dir=").size());
            }
            if (dir.empty()) return refuse("--data-dir needs a folder");
            // All three spellings fill the one `dataDir` slot, so any second choice is refused,
            // whatever its form.
            if (line.dataDir) return refuse("the data directory is given twice");
            line.dataDir = dir;
        } else if (arg == "--user-data-dir") {
            if (line.dataDir) return refuse("the data directory is given twice");
            line.dataDir = userDataDir(environment);
            if (!line.dataDir) {
                return refuse(
                    "--user-data-dir: neither XDG_DATA_HOME nor HOME is an absolute path");
            }
        } else if (ownOptions && arg == "--maintenance") {
            line.maintenance = true;
        } else if (ownOptions && arg.size() > 2 && arg.rfind("--", 0) == 0) {
            return refuse("unknown option " + arg);
        } else {
            line.rest.push_back(arg);
        }
    }
    // Help wins over Version when both are given. Refusals have already returned.
    if (wantsHelp) {
        line.action = CommandLine::Action::Help;
    } else if (wantsVersion) {
        line.action = CommandLine::Action::Version;
    }
    return line;
}

std::string enterDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    // A regular file in the folder's place is refused here. The error_code overloads report
    // failures instead of throwing.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        return "cannot use the data directory " + dir.string() + ": it is not a folder";
    }
    // Does nothing when the folder already exists. Only a real failure sets `ec`.
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot make the data directory " + dir.string() + ": " + ec.message();
    // Later relative file names resolve inside `dir` from here on.
    std::filesystem::current_path(dir, ec);
    if (ec) return "cannot enter the data directory " + dir.string() + ": " + ec.message();
    return {};
}

std::map<std::string, std::string> processEnvironmentMap() {
    std::map<std::string, std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string pair = *entry;
        // Splits at the first '=', so a value keeps any '=' it contains. Entries without '=' are
        // skipped.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            environment[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return environment;
}

}  // namespace app
