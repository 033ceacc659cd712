// Mapping of port numbers to device names.
#include "link/port_device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace catlink {
namespace {

constexpr std::string_view kIniFileName = "TSFREC.INI";

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::filesystem::path> findIniFile(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) return std::nullopt;
    for (const auto& entry : entries) {
        if (equalIgnoringCase(entry.path().filename().string(), kIniFileName) &&
            entry.is_regular_file(error)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// The value of `key` in the INI file, with the file's name as found; nullopt when the file or
// the key is not there.
struct IniSetting {
    std::string file;
    std::string value;
};
std::optional<IniSetting> iniValue(const std::filesystem::path& directory, std::string_view key) {
    const auto file = findIniFile(directory);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#' ||
            content.front() == '[') {
            continue;
        }
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) continue;
        if (!equalIgnoringCase(trimmed(content.substr(0, equals)), key)) continue;
        return IniSetting{file->filename().string(),
                          std::string(trimmed(content.substr(equals + 1)))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> iniSetting(const std::filesystem::path& dataDirectory,
                                      std::string_view key) {
    auto found = iniValue(dataDirectory, key);
    if (!found) return std::nullopt;
    return found->value;
}

namespace {

bool holdsControlCharacter(std::string_view value) {
    return std::any_of(value.begin(), value.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7F;
    });
}

// A device name from a setting, or the refusal naming `where` it came from.
PortDevice fromSetting(std::string_view value, const std::string& where) {
    if (value.empty()) return {{}, where + " is empty: it names no device"};
    if (holdsControlCharacter(value)) {
        return {{}, where + " holds a control character: it names no device"};
    }
    return {std::string(value), {}};
}

}  // namespace

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

bool isSimulatedDevice(std::string_view device) {
    return equalIgnoringCase(device, kSimulatedDevice);
}

std::string defaultPortDevice(int portNumber) {
#ifdef _WIN32
    return "COM" + std::to_string(portNumber);
#else
    return "/dev/ttyS" + std::to_string(portNumber - 1);
#endif
}

PortDevice portDevice(int portNumber, const std::filesystem::path& dataDirectory,
                      const EnvironmentLookup& environment) {
    if (portNumber < 1) return {{}, "Invalid port number"};
    const std::string key = "COM" + std::to_string(portNumber);
    if (environment) {
        if (const auto value = environment("TSFREC_" + key)) {
            PortDevice found =
                fromSetting(trimmed(*value), "TSFREC_" + key + " in the environment");
            found.source = PortSource::Environment;
            return found;
        }
    }
    if (const auto setting = iniValue(dataDirectory, key)) {
        PortDevice found = fromSetting(setting->value, setting->file + ": " + key);
        found.source = PortSource::IniFile;
        return found;
    }
    return {defaultPortDevice(portNumber), {}, PortSource::Platform};
}

std::string bindPortDevice(const std::filesystem::path& dataDirectory, int portNumber,
                           std::string_view device) {
    if (portNumber < 1) return "Invalid port number";
    const std::string key = "COM" + std::to_string(portNumber);
    const std::string value(trimmed(device));
    if (const PortDevice checked = fromSetting(value, "The device for " + key); !checked.found()) {
        return checked.refusal;
    }
    const std::filesystem::path file =
        findIniFile(dataDirectory).value_or(dataDirectory / std::string(kIniFileName));
    // The old lines, each with its own ending; the key's first line is replaced.
    std::string written;
    bool replaced = false;
    if (std::ifstream in(file, std::ios::binary); in) {
        std::string line;
        while (std::getline(in, line)) {
            const bool crlf = !line.empty() && line.back() == '\r';
            const std::string_view content = trimmed(line);
            const auto equals = content.find('=');
            const bool comment =
                !content.empty() &&
                (content.front() == ';' || content.front() == '#' || content.front() == '[');
            if (!replaced && !comment && equals != std::string_view::npos &&
                equalIgnoringCase(trimmed(content.substr(0, equals)), key)) {
                line = key + "=" + value + (crlf ? "\r" : "");
                replaced = true;
            }
            written += line + "\n";
        }
        if (in.bad()) return file.filename().string() + ": cannot be read";
    }
    if (!replaced) written += key + "=" + value + "\n";

    std::filesystem::path fresh = file;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << written;
        out.flush();
        if (!out) return fresh.filename().string() + ": cannot be written";
    }
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error) {
        std::filesystem::remove(fresh, error);
        return file.filename().string() + ": cannot be replaced";
    }
    return {};
}

}  // namespace catlink
