// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace testing_support {

// Owns a fresh folder in the system temporary directory; copies are deleted because each copy
// would remove the same folder.
class TempDir {
  public:
    TempDir() {
        // mkdtemp rewrites the six trailing X characters in place, so the pattern must be writable
        // and end with exactly six of them.
        std::string pattern = (std::filesystem::temp_directory_path() / "tsfrec-test-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing; removal errors are ignored.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop this line from parsing as a function declaration; a file that
    // cannot be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names of the files in a folder.
inline std::set<std::string> fileNames(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        out.insert(entry.path().filename().string());
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace testing_support
