// Reading and writing TSFREC.INI.
#include "app/ini_file.h"

#include "store/chained_file.h"
#include "store/data_dir.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace app {
namespace {

// One line of the file: the key and value of a "key=value" line; nullopt for a comment, an empty
// line or a line without "=".
struct Setting {
    // Both views point into the line given to settingOf, so a Setting is only good while that text
    // lives.
    std::string_view key;
    std::string_view value;
};
std::optional<Setting> settingOf(std::string_view line) {
    const std::string_view content = text::trimWhitespace(line);
    // Blanks are trimmed first, so an indented ';', '#' or '[' line is still skipped; a
    // "[section]" line groups nothing, and keys are looked up across the whole file.
    if (content.empty() || content.front() == ';' || content.front() == '#' ||
        content.front() == '[') {
        return std::nullopt;
    }
    // Only the first '=' splits the line: "a=b=c" gives key "a" and value "b=c", and "=x" gives an
    // empty key.
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Setting{text::trimWhitespace(content.substr(0, equals)),
                   text::trimWhitespace(content.substr(equals + 1))};
}

// Calls `line` with every line of `bytes`, without its LF (a CR before it stays).
template <typename Visit>
void eachLine(std::string_view bytes, Visit line) {
    // A last line without LF is still visited, while a final LF adds no empty line because the
    // loop stops once nothing is left.
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        line(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
}

}  // namespace

IniFile IniFile::read(const std::filesystem::path& dataDir) {
    IniFile ini;
    const std::filesystem::path file = store::resolveFile(dataDir, kIniFileName);
    // When the read fails, file_ and bytes_ stay empty, so every later lookup finds nothing.
    if (auto bytes = store::readText(file, file.filename().string())) {
        ini.file_ = file.filename().string();
        ini.bytes_ = std::move(*bytes);
    }
    return ini;
}

std::optional<IniValue> IniFile::value(std::string_view key) const {
    std::optional<IniValue> found;
    eachLine(bytes_, [&](std::string_view line) {
        // Lines after the first match are passed over, so the first line with the key wins over
        // any repeat.
        if (found) return;
        const auto setting = settingOf(line);
        if (setting && text::equalIgnoringCase(setting->key, key))
            found = IniValue{file_, std::string(setting->value)};
    });
    return found;
}

std::optional<std::string> IniFile::setting(std::string_view key) const {
    auto found = value(key);
    if (!found) return std::nullopt;
    return std::move(found->value);
}

std::string writeIniSetting(const std::filesystem::path& dataDir, std::string_view key,
                            std::string_view value) {
    const std::filesystem::path file = store::resolveFile(dataDir, kIniFileName);
    const std::string line = std::string(key) + "=" + std::string(value);
    std::string written;
    bool replaced = false;
    auto read = store::readText(file, file.filename().string());
    if (read) {
        eachLine(*read, [&](std::string_view old) {
            const auto setting = settingOf(old);
            if (!replaced && setting && text::equalIgnoringCase(setting->key, key)) {
                // A replaced line keeps its CR, so a CR LF file stays CR LF; a line appended below
                // gets LF alone.
                const bool crlf = !old.empty() && old.back() == '\r';
                written += line + (crlf ? "\r" : "");
                replaced = true;
            } else {
                written += old;
            }
            written += "\n";
        });
    } else if (read.error().code != store::ErrorCode::NotFound) {
        // Only a missing file starts from empty; any other read failure returns its text and
        // writes nothing.
        return read.error().text();
    }
    if (!replaced) written += line + "\n";
    if (store::Status s = store::replaceFile(dataDir, file.filename().string(), written); !s)
        return s.error().text();
    return {};
}

}  // namespace app
