// TSFREC.INI, the program's settings file in the data directory: lines "key=value", the file's
// name and the keys in any letter case, CR LF or LF line ends, blanks around keys and values;
// lines starting with ';', '#' or '[' are comments. The program's settings are read from it in
// app/settings.h; this is the file alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kIniFileName = "TSFREC.INI";

// The value of `key` in TSFREC.INI of `dataDir` (its first line with that key), with the file's
// name as found on disk; nullopt when the file or the key is not there. A file that cannot be
// read (a folder in its place, no permission) counts as holding no setting.
struct IniValue {
    std::string file;  // "tsfrec.ini"
    std::string value;
};
std::optional<IniValue> iniValue(const std::filesystem::path& dataDir, std::string_view key);

// The value alone.
std::optional<std::string> iniSetting(const std::filesystem::path& dataDir, std::string_view key);

// Sets `key` to `value` in TSFREC.INI of `dataDir`: the key's first line gets the new value
// (written "KEY=value", its line end kept), or the line is added at the end; every other line
// stays as it was. A missing file is made. The file is written beside the old one and replaces
// it only when complete and on disk. Returns an empty text when done, else why not.
std::string writeIniSetting(const std::filesystem::path& dataDir, std::string_view key,
                            std::string_view value);

}  // namespace app
