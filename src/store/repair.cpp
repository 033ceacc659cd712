// Rebuilding a keyed file's chain from the keys its records hold.
#include "store/repair.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <system_error>

#include "store/data_dir.h"
#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace store {

namespace {

enum class Kind { Data, Deleted, End, Dropped };

std::string shownKey(std::string_view key) {
    std::string out;
    for (char c : text::trimRight(key)) out += !isStorableKeyChar(c) ? '?' : c;
    return out;
}

std::int64_t sizeOf(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

// The repair writes the repaired file and a copy of the old one before the old one goes (and a
// new table after): on a full disk it says how much room it needs and changes nothing.
Status requireRoom(const std::filesystem::path& dir, const std::filesystem::path& path,
                   std::int64_t repairedBytes, std::int64_t oldBytes,
                   const std::filesystem::path& table, const std::string& name) {
    struct statvfs fs {};
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &fs) != 0) return {};  // nothing to go by
    const std::int64_t free =
        static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
    std::filesystem::path backup = path;
    backup += ".bak";
    // The copy takes the place of an older one; the table's is taken as the new table's size.
    const std::int64_t needed =
        repairedBytes + std::max<std::int64_t>(0, oldBytes - sizeOf(backup)) + sizeOf(table);
    if (needed <= free) return {};
    return refused(name, "the repair needs " + std::to_string((needed + 1023) / 1024) +
                             " KiB of free room in the data directory (the repaired file, a copy "
                             "of the old one and the access table) but " +
                             std::to_string(free / 1024) + " KiB is free; nothing was changed");
}

}  // namespace

Result<RepairReport> repairKeyedFile(const KeyedFileSpec& spec, const std::filesystem::path& dir) {
    const std::string name(spec.fileName);
    auto faults = checkKeyedFile(spec, dir);
    if (!faults) return faults.error();
    RepairReport report;
    if (faults->empty()) return report;

    const std::filesystem::path path = resolveFile(dir, spec.fileName);
    auto opened = RecordFile::open(path, *spec.layout, name);
    if (!opened) return opened.error();
    RecordFile& old = **opened;
    const RecordLayout& layout = *spec.layout;
    const Field& lastKey = layout.fields[static_cast<std::size_t>(spec.keyFields) - 1];
    const auto keyWidth = static_cast<std::size_t>(lastKey.offset + lastKey.width);
    const std::string low = text::lowSentinel(keyWidth);
    const std::string high = text::highSentinel(keyWidth);
    const std::string blank(keyWidth, ' ');

    std::int64_t onDisk = old.recordsOnDisk();
    if (old.sizeInBytes() % layout.length != 0) {
        report.lines.push_back("a partial record at the end of the file was dropped");
    }
    if (onDisk > spec.maxRecords) {
        report.lines.push_back("records past " + std::to_string(spec.maxRecords) +
                               ", the most the file can count, were dropped");
        onDisk = spec.maxRecords;
    }

    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(onDisk) + 2);
    records.emplace_back(layout);  // record 0: unused
    for (std::int64_t n = 1; n <= onDisk; ++n) {
        records.emplace_back(layout);
        if (Status s = old.read(n, records.back()); !s) return s.error();
    }
    if (onDisk < 1) records.emplace_back(layout);  // a header of blanks, made right below
    auto keyOf = [&](std::size_t n) { return records[n].bytes().substr(0, keyWidth); };

    const std::int32_t oldCount = onDisk >= 1 ? readCount(spec, records[1]) : -1;
    std::vector<Kind> kinds(records.size(), Kind::Deleted);
    std::vector<std::pair<std::string, std::size_t>> data;
    std::size_t end = 0;
    for (std::size_t n = 2; n < records.size(); ++n) {
        const std::string key = keyOf(n);
        if (key == high && end == 0) {
            kinds[n] = Kind::End;
            end = n;
        } else if (key == blank) {
            kinds[n] = Kind::Deleted;
        } else if (key[0] == text::kLowSentinel || key[0] == text::kHighSentinel ||
                   unstorableKeyChar(key) != nullptr) {
            kinds[n] = Kind::Dropped;
            report.lines.push_back("record " + std::to_string(n) + ": its key \"" + shownKey(key) +
                                   "\" cannot be a key; the record was dropped");
        } else {
            kinds[n] = Kind::Data;
            data.emplace_back(key, n);
            if (oldCount >= 2 && n > static_cast<std::size_t>(oldCount)) {
                report.lines.push_back("record " + std::to_string(n) +
                                       ", past the count, was taken in");
            }
        }
    }
    if (keyOf(1) != low) report.lines.push_back("record 1 was made the header again");
    if (end == 0) {
        records.emplace_back(layout);
        end = records.size() - 1;
        kinds.push_back(Kind::End);
        report.lines.push_back("a new end record " + std::to_string(end) + " was added");
    }

    std::sort(data.begin(), data.end());
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && data[i].first == data[i - 1].first) {
            kinds[data[i].second] = Kind::Dropped;
            report.lines.push_back("key \"" + shownKey(data[i].first) + "\" was found in records " +
                                   std::to_string(chain.back()) + " and " +
                                   std::to_string(data[i].second) + "; record " +
                                   std::to_string(chain.back()) + " was kept");
            continue;
        }
        chain.push_back(data[i].second);
    }

    // Every record's new bytes: sentinels, deleted form, links in key order, the count.
    const auto total = static_cast<std::int32_t>(records.size() - 1);
    auto setKey = [&](Record& r, bool lowKey) {
        for (int f = 0; f < spec.keyFields; ++f) {
            const auto width =
                static_cast<std::size_t>(layout.fields[static_cast<std::size_t>(f)].width);
            r.setText(f, lowKey ? text::lowSentinel(width) : text::highSentinel(width));
        }
    };
    setKey(records[1], true);
    setKey(records[end], false);
    for (std::size_t n = 2; n < records.size(); ++n) {
        if (kinds[n] == Kind::Deleted || kinds[n] == Kind::Dropped) {
            for (int f = 0; f < spec.keyFields; ++f) records[n].setText(f, "");
            records[n].setNumber(spec.prevField(), 0);
            records[n].setNumber(spec.nextField(), 0);
        }
    }
    std::vector<std::size_t> order = {1};
    order.insert(order.end(), chain.begin(), chain.end());
    order.push_back(end);
    int relinked = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Record& r = records[order[i]];
        const auto prev = static_cast<std::int32_t>(i == 0 ? end : order[i - 1]);
        const auto next = static_cast<std::int32_t>(i + 1 < order.size() ? order[i + 1] : 1);
        if (r.integer(spec.prevField()) != prev || r.integer(spec.nextField()) != next) ++relinked;
        r.setNumber(spec.prevField(), prev);
        r.setNumber(spec.nextField(), next);
    }
    if (relinked > 0) report.lines.push_back("records relinked: " + std::to_string(relinked));
    if (oldCount != total) {
        report.lines.push_back("the count " + std::to_string(oldCount) + " was made " +
                               std::to_string(total));
    }
    writeCountField(spec, records[1], total);

    // The repaired file beside the old one, the old one kept, then the table made again.
    if (Status s = requireRoom(dir, path, static_cast<std::int64_t>(total) * layout.length,
                               old.sizeInBytes(), resolveFile(dir, spec.tableName), name);
        !s) {
        return s.error();
    }
    ReplacingWriter writer(path);
    {
        auto created = RecordFile::create(writer.tempPath(), layout, name);
        if (!created) return created.error();
        for (std::int32_t n = 1; n <= total; ++n) {
            if (Status s = (*created)->write(n, records[static_cast<std::size_t>(n)]); !s) {
                return s.error();
            }
        }
    }
    std::error_code ec;
    std::filesystem::path backup = path;
    backup += ".bak";
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return ioError(name, "cannot keep the old file as " + backup.filename().string() + ": " +
                                 ec.message());
    if (Status s = writer.commit(name); !s) return s.error();
    report.changed = true;
    report.lines.push_back("the old file was kept as " + backup.filename().string());

    const std::filesystem::path table = resolveFile(dir, spec.tableName);
    if (std::filesystem::is_regular_file(table, ec)) std::filesystem::remove(table, ec);
    auto file = KeyedFile::open(spec, dir, TableLoad::Optional);
    if (!file) return file.error();
    if (Status s = (*file)->rebuildTable(); !s) return s.error();
    return report;
}

}  // namespace store
