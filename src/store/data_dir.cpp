// Case-insensitive lookup of data files in the data directory.
#include "store/data_dir.h"

#include <system_error>

namespace store {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::filesystem::path resolveFile(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    auto exact = dir / std::string(name);
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (sameNameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

bool fileExists(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolveFile(dir, name), ec);
}

}  // namespace store
