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

// One repair of one file, step by step, over every record in memory.
class Repair {
  public:
    Repair(const KeyedFileSpec& spec, RepairReport& report)
        : spec_(spec),
          layout_(*spec.layout),
          report_(report),
          keyWidth_(static_cast<std::size_t>(spec.keyWidth)),
          low_(text::lowSentinel(keyWidth_)),
          high_(text::highSentinel(keyWidth_)),
          blank_(keyWidth_, ' ') {}

    // Every record of the old file (no more than the file can count), record 0 unused.
    Status read(RecordFile& old);
    // Each record's kind by its key: the header, data, deleted, the end record, or dropped for a
    // key no record may hold; an end record added when none is found.
    void classify();
    // The data records in key order, the later of two with one key dropped.
    void order();
    // Every record's new bytes: sentinels, the deleted form, links in key order, the count.
    void relink();
    // How many records the repaired file holds.
    std::int32_t total() const { return static_cast<std::int32_t>(records_.size() - 1); }
    // The repaired file written in the old one's place, the old one kept as .bak.
    Status write(const std::filesystem::path& dir, const std::filesystem::path& path,
                 std::int64_t oldBytes);

  private:
    std::string keyOf(std::size_t n) const { return records_[n].bytes().substr(0, keyWidth_); }
    void say(std::string line) { report_.lines.push_back(std::move(line)); }
    void setKey(Record& r, bool lowKey);

    const KeyedFileSpec& spec_;
    const RecordLayout& layout_;
    RepairReport& report_;
    std::size_t keyWidth_;
    std::string low_, high_, blank_;
    std::vector<Record> records_;
    std::int32_t oldCount_ = -1;
    std::vector<Kind> kinds_;
    std::vector<std::pair<std::string, std::size_t>> data_;  // key, record
    std::size_t end_ = 0;
    std::vector<std::size_t> chain_;  // the data records kept, in key order
};

Status Repair::read(RecordFile& old) {
    std::int64_t onDisk = old.recordsOnDisk();
    if (old.sizeInBytes() % layout_.length != 0)
        say("a partial record at the end of the file was dropped");
    if (onDisk > spec_.maxRecords) {
        say("records past " + std::to_string(spec_.maxRecords) +
            ", the most the file can count, were dropped");
        onDisk = spec_.maxRecords;
    }
    records_.reserve(static_cast<std::size_t>(onDisk) + 2);
    records_.emplace_back(layout_);  // record 0: unused
    for (std::int64_t n = 1; n <= onDisk; ++n) {
        records_.emplace_back(layout_);
        if (Status s = old.read(n, records_.back()); !s) return s;
    }
    if (onDisk < 1) records_.emplace_back(layout_);  // a header of blanks, made right below
    oldCount_ = onDisk >= 1 ? readCount(spec_, records_[1]) : -1;
    return {};
}

void Repair::classify() {
    kinds_.assign(records_.size(), Kind::Deleted);
    for (std::size_t n = 2; n < records_.size(); ++n) {
        const std::string key = keyOf(n);
        if (key == high_ && end_ == 0) {
            kinds_[n] = Kind::End;
            end_ = n;
        } else if (key == blank_) {
            kinds_[n] = Kind::Deleted;
        } else if (key[0] == text::kLowSentinel || key[0] == text::kHighSentinel ||
                   unstorableKeyChar(key) != nullptr) {
            kinds_[n] = Kind::Dropped;
            say("record " + std::to_string(n) + ": its key \"" + shownKey(key) +
                "\" cannot be a key; the record was dropped");
        } else {
            kinds_[n] = Kind::Data;
            data_.emplace_back(key, n);
            if (oldCount_ >= 2 && n > static_cast<std::size_t>(oldCount_))
                say("record " + std::to_string(n) + ", past the count, was taken in");
        }
    }
    if (keyOf(1) != low_) say("record 1 was made the header again");
    if (end_ == 0) {
        records_.emplace_back(layout_);
        end_ = records_.size() - 1;
        kinds_.push_back(Kind::End);
        say("a new end record " + std::to_string(end_) + " was added");
    }
}

void Repair::order() {
    std::sort(data_.begin(), data_.end());
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (i > 0 && data_[i].first == data_[i - 1].first) {
            kinds_[data_[i].second] = Kind::Dropped;
            say("key \"" + shownKey(data_[i].first) + "\" was found in records " +
                std::to_string(chain_.back()) + " and " + std::to_string(data_[i].second) +
                "; record " + std::to_string(chain_.back()) + " was kept");
            continue;
        }
        chain_.push_back(data_[i].second);
    }
}

void Repair::setKey(Record& r, bool lowKey) {
    for (int f = 0; f < spec_.keyFields; ++f) {
        const auto width =
            static_cast<std::size_t>(layout_.fields[static_cast<std::size_t>(f)].width);
        r.setText(f, lowKey ? text::lowSentinel(width) : text::highSentinel(width));
    }
}

void Repair::relink() {
    setKey(records_[1], true);
    setKey(records_[end_], false);
    for (std::size_t n = 2; n < records_.size(); ++n) {
        if (kinds_[n] == Kind::Deleted || kinds_[n] == Kind::Dropped) {
            for (int f = 0; f < spec_.keyFields; ++f) records_[n].setText(f, "");
            records_[n].setNumber(spec_.prevField(), 0);
            records_[n].setNumber(spec_.nextField(), 0);
        }
    }
    std::vector<std::size_t> order = {1};
    order.insert(order.end(), chain_.begin(), chain_.end());
    order.push_back(end_);
    int relinked = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Record& r = records_[order[i]];
        const auto prev = static_cast<std::int32_t>(i == 0 ? end_ : order[i - 1]);
        const auto next = static_cast<std::int32_t>(i + 1 < order.size() ? order[i + 1] : 1);
        if (r.integer(spec_.prevField()) != prev || r.integer(spec_.nextField()) != next)
            ++relinked;
        r.setNumber(spec_.prevField(), prev);
        r.setNumber(spec_.nextField(), next);
    }
    if (relinked > 0) say("records relinked: " + std::to_string(relinked));
    if (oldCount_ != total())
        say("the count " + std::to_string(oldCount_) + " was made " + std::to_string(total()));
    writeCountField(spec_, records_[1], total());
}

Status Repair::write(const std::filesystem::path& dir, const std::filesystem::path& path,
                     std::int64_t oldBytes) {
    const std::string name(spec_.fileName);
    if (Status s = requireRoom(dir, path, static_cast<std::int64_t>(total()) * layout_.length,
                               oldBytes, resolveFile(dir, spec_.tableName), name);
        !s) {
        return s;
    }
    ReplacingWriter writer(path);
    {
        auto created = RecordFile::create(writer.tempPath(), layout_, name);
        if (!created) return created.error();
        for (std::int32_t n = 1; n <= total(); ++n) {
            if (Status s = (*created)->write(n, records_[static_cast<std::size_t>(n)]); !s)
                return s;
        }
    }
    std::error_code ec;
    std::filesystem::path backup = path;
    backup += ".bak";
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return ioError(name, "cannot keep the old file as " + backup.filename().string() + ": " +
                                 ec.message());
    if (Status s = writer.commit(name); !s) return s;
    report_.changed = true;
    say("the old file was kept as " + backup.filename().string());
    return {};
}

}  // namespace

Result<RepairReport> repairKeyedFile(const KeyedFileSpec& spec, const std::filesystem::path& dir) {
    auto faults = checkKeyedFile(spec, dir);
    if (!faults) return faults.error();
    RepairReport report;
    if (faults->empty()) return report;

    const std::filesystem::path path = resolveFile(dir, spec.fileName);
    {
        auto opened = RecordFile::open(path, *spec.layout, std::string(spec.fileName));
        if (!opened) return opened.error();
        Repair repair(spec, report);
        if (Status s = repair.read(**opened); !s) return s.error();
        repair.classify();
        repair.order();
        repair.relink();
        if (Status s = repair.write(dir, path, (*opened)->sizeInBytes()); !s) return s.error();
    }

    // The access table made again over the repaired file.
    const std::filesystem::path table = resolveFile(dir, spec.tableName);
    std::error_code ec;
    if (std::filesystem::is_regular_file(table, ec)) std::filesystem::remove(table, ec);
    auto file = KeyedFile::open(spec, dir, TableLoad::Optional);
    if (!file) return file.error();
    if (Status s = (*file)->rebuildTable(); !s) return s.error();
    return report;
}

}  // namespace store
