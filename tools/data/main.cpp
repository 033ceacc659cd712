// tsfrec-data: the data command, run in the data directory (the current directory, or the one
// --data-dir names).
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "data_command.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::parseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), false, app::processEnvironmentMap());
    switch (line.action) {
        case app::CommandLine::Action::Help:
            return datacmd::run({"--help"}, std::filesystem::path(), std::cout, std::cerr);
        case app::CommandLine::Action::Version:
            std::cout << "tsfrec-data " << app::programVersion() << "\n";
            return 0;
        case app::CommandLine::Action::Refused:
            std::cerr << "tsfrec-data: " << line.refusal << " (see tsfrec-data --help)\n";
            return 2;
        case app::CommandLine::Action::Run:
            break;
    }
    // A file named on the command line is the shell's, not the data directory's.
    std::error_code ec;
    const std::filesystem::path shellDir = std::filesystem::current_path(ec);
    if (line.dataDir) {
        if (const std::string why = app::enterDataDir(*line.dataDir); !why.empty()) {
            std::cerr << "tsfrec-data: " << why << "\n";
            return 2;
        }
    }
    auto dir = std::filesystem::current_path(ec);
    if (ec) {
        std::cerr << "tsfrec-data: cannot read the current directory: " << ec.message() << "\n";
        return 2;
    }
    return datacmd::run(line.rest, dir, std::cout, std::cerr, shellDir);
}
