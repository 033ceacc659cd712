// The check of an export's target against the data directory's own files.
#include "store/export_target.h"

#include <sys/stat.h>

#include <system_error>

#include "store/data_dir.h"
#include "store/data_dir_lock.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace store {

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view end) {
    // Names shorter than `end` fail before substr, so its offset never goes past the name's size.
    return name.size() >= end.size() &&
           text::equalIgnoringCase(name.substr(name.size() - end.size()), end);
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // False also when either path is missing or cannot be compared, so such a folder counts as a
    // different one.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

bool isDataFileName(std::string_view name) {
    for (std::string_view end : {".DAT", ".IND", ".CSV"}) {
        if (endsWithIgnoringCase(name, end)) return true;
    }
    return text::equalIgnoringCase(name, kLockFileName) ||
           text::equalIgnoringCase(name, "TSFREC.INI");
}

Status checkExportTarget(const std::filesystem::path& target,
                         const std::filesystem::path& dataDir) {
    const std::string shown = target.string();
    auto refuse = [&](const std::string& why) {
        return refused(shown, why + "; nothing was written");
    };
    // A path such as "out/" has no filename and is refused before anything is looked at.
    if (target.empty() || !target.has_filename()) return refuse("names no file");
    const std::string name = target.filename().string();
    std::filesystem::path folder = target.parent_path();
    // A bare name like "log.adi" lies in the current folder: its parent path is empty, and "."
    // gives equivalent something to compare.
    if (folder.empty()) folder = ".";
    // The name check comes first, so a data-file name in the data folder is refused even when no
    // such file exists yet.
    if (isDataFileName(name) && sameFolder(folder, dataDir)) {
        return refuse("is a data file of the data directory");
    }
    const WriteTarget there = inspectWriteTarget(target);
    if (there.state == WriteTarget::State::NotRegular) {
        return refuse("is " + there.kind + ", not a regular file");
    }
    // A missing file can be made, and it cannot be a hard link, so no further check is needed.
    if (there.state == WriteTarget::State::Missing) return {};
    // Another name of a data file: a hard link into the data directory.
    struct stat st {};
    // Only a file with more than one link can be another name of a data file. Each data-named
    // entry of `dataDir` is compared with the target by identity; an unreadable folder ends the
    // scan without refusal.
    if (::stat(target.c_str(), &st) == 0 && st.st_nlink > 1) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
            const std::string other = entry.path().filename().string();
            std::error_code same;
            if (isDataFileName(other) && std::filesystem::equivalent(entry.path(), target, same)) {
                return refuse("is another name of the data file " + other);
            }
        }
    }
    // Read-only is checked after the link scan, so a hard link to a data file gets that more
    // telling refusal.
    if (there.state == WriteTarget::State::ReadOnly) return refuse("is read-only");
    return {};
}

}  // namespace store
