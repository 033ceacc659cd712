// Runs a program through the shell and collects its exit status, standard output and standard
// error, for tests of the installed and built programs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not end normally
    std::string out;
    std::string err;
};

// `command` is a shell command line; the caller quotes its words.
inline ProgramRun runProgram(const std::string& command) {
    TempDir capture;
    const std::string out = (capture / "out").string(), err = (capture / "err").string();
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    ProgramRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace testing_support
