// The data command: initialises, rebuilds, searches, dumps, checks and loads the data files of
// a data directory. Other tools script it, so its arguments and output lines are a contract.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace datacmd {

// Runs one invocation: `args` without the program name, in the data directory `dir`.
// Returns the exit status: 0 done (or sound), 1 faults found by check, 2 refused or failed.
int run(const std::vector<std::string>& args, const std::filesystem::path& dir, std::ostream& out,
        std::ostream& err);

}  // namespace datacmd
