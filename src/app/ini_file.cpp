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
    std::string_view key;
    std::string_view value;
};
std::optional<Setting> settingOf(std::string_view line) {
    const std::string_view content = text::trimWhitespace(line);
    if (content.empty() || content.front() == ';' || content.front() == '#' ||
        content.front() == '[') {
        return std::nullopt;
    }
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Setting{text::trimWhitespace(content.substr(0, equals)),
                   text::trimWhitespace(content.substr(equals + 1))};
}

// The file's bytes; nullopt when it is not there or cannot be read.
std::optional<std::string> contents(const std::filesystem::path& file) {
    auto read = store::readText(file, file.filename().string());
    if (!read) return std::nullopt;
    return std::move(*read);
}

// Calls `line` with every line of `bytes`, without its LF (a CR before it stays).
template <typename Visit>
void eachLine(std::string_view bytes, Visit line) {
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        line(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
}

}  // namespace

std::optional<IniValue> iniValue(const std::filesystem::path& dataDir, std::string_view key) {
    const std::filesystem::path file = store::resolveFile(dataDir, kIniFileName);
    const std::optional<std::string> bytes = contents(file);
    if (!bytes) return std::nullopt;
    std::optional<IniValue> found;
    eachLine(*bytes, [&](std::string_view line) {
        if (found) return;
        const auto setting = settingOf(line);
        if (setting && store::sameNameIgnoringCase(setting->key, key))
            found = IniValue{file.filename().string(), std::string(setting->value)};
    });
    return found;
}

std::optional<std::string> iniSetting(const std::filesystem::path& dataDir, std::string_view key) {
    auto found = iniValue(dataDir, key);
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
            if (!replaced && setting && store::sameNameIgnoringCase(setting->key, key)) {
                const bool crlf = !old.empty() && old.back() == '\r';
                written += line + (crlf ? "\r" : "");
                replaced = true;
            } else {
                written += old;
            }
            written += "\n";
        });
    } else if (read.error().code != store::ErrorCode::NotFound) {
        return read.error().text();
    }
    if (!replaced) written += line + "\n";
    if (store::Status s = store::replaceFile(dataDir, file.filename().string(), written); !s)
        return s.error().text();
    return {};
}

}  // namespace app
