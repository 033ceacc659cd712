// The data command: initialises, rebuilds, searches, dumps, checks and loads the data files of
// a data directory. Other tools script it, so its arguments and output lines are a contract.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace datacmd {

// Runs one invocation: `args` without the program name, in the data directory `dir`.
// `shellDir` is the folder the command was started in, where a relative FILE of import and
// export lies (empty: the current directory). Commands that write take the data directory's
// lock first and are refused while another process holds it.
// Returns the exit status: 0 done (or sound), 1 faults found by check, 2 refused or failed.
int run(const std::vector<std::string>& args, const std::filesystem::path& dir, std::ostream& out,
        std::ostream& err, const std::filesystem::path& shellDir = {});

}  // namespace datacmd
