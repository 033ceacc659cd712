// Case-insensitive lookup of data files in the data directory.
#include "store/data_dir.h"

#include <system_error>

#include "text/fixed_field.h"

namespace store {

std::filesystem::path resolveFile(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    auto exact = dir / std::string(name);
    // An exact match avoids the directory scan. When exists fails, its error is ignored and the
    // scan runs.
    if (std::filesystem::exists(exact, ec)) return exact;
    // With an error code the iterator starts at its end when the folder cannot be read, so `exact`
    // is returned. Among names differing only in case, the first the iteration meets wins.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (text::equalIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

bool fileExists(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolveFile(dir, name), ec);
}

}  // namespace store
