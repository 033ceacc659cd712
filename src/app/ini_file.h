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

// A setting's value, with the file's name as found on disk ("tsfrec.ini").
struct IniValue {
    std::string file;
    std::string value;
};

// TSFREC.INI of a data directory as read once: every setting wanted at one time comes from one
// read. A file that is not there or cannot be read (a folder in its place, no permission) holds
// no setting.
class IniFile {
  public:
    static IniFile read(const std::filesystem::path& dataDir);

    // The value of `key` (its first line with that key); nullopt when the key is not there.
    std::optional<IniValue> value(std::string_view key) const;
    // The value alone.
    std::optional<std::string> setting(std::string_view key) const;

  private:
    std::string file_;
    std::string bytes_;
};

// Sets `key` to `value` in TSFREC.INI of `dataDir`: the key's first line gets the new value
// (written "KEY=value", its line end kept), or the line is added at the end; every other line
// stays as it was. A missing file is made. The file is written beside the old one and replaces
// it only when complete and on disk. Returns an empty text when done, else why not.
std::string writeIniSetting(const std::filesystem::path& dataDir, std::string_view key,
                            std::string_view value);

}  // namespace app
