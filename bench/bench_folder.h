// A scratch folder for a benchmark's files, removed when the run ends. TSFREC_BENCH_DIR names
// where it is made (a real disk rather than a memory file system), else the system's temporary
// folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_support {

struct Folder {
    explicit Folder(const std::string& name) {
        const char* base = std::getenv("TSFREC_BENCH_DIR");
        std::string pattern =
            ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
             (name + "-XXXXXX"))
                .string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;
};

}  // namespace bench_support
