// The keyed-record engine shared by all nine files: search, insert, delete, update, steps,
// range walks, table rebuild and initialisation.
#include "store/keyed_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "store/chained_file.h"
#include "store/data_dir.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace store {

std::int32_t readCount(const KeyedFileSpec& spec, const Record& header) {
    double value = spec.countForm == CountForm::Number
                       ? header.number(spec.countField)
                       : text::numericValue(header.text(spec.countField));
    // A count kept as text or single precision is read as every whole-number field is: rounded
    // to the nearest whole number, halves to even (" 12.6" counts 13 records).
    if (!std::isfinite(value) || value < -0.5 || value > 2147483647.0) return -1;
    return static_cast<std::int32_t>(text::roundHalfEven(value));
}

void writeCountField(const KeyedFileSpec& spec, Record& header, std::int32_t count, bool initial) {
    switch (spec.countForm) {
        case CountForm::Number:
            header.setNumber(spec.countField, count);
            break;
        case CountForm::DecimalText:
            header.setText(spec.countField, " " + std::to_string(count));
            break;
        case CountForm::FiveDigits:
            header.setText(spec.countField,
                           initial ? " " + std::to_string(count) : text::zeroPadded(count, 5));
            break;
    }
}

Result<AccessTable> loadTable(const KeyedFileSpec& spec, const std::filesystem::path& dir) {
    std::string name(spec.tableName);
    auto bytes = readText(resolveFile(dir, spec.tableName), name);
    if (!bytes) return bytes.error();
    return AccessTable::parse(spec, *bytes, name);
}

KeyedFile::KeyedFile(const KeyedFileSpec& spec, std::filesystem::path dir,
                     std::unique_ptr<RecordFile> file, std::int32_t count)
    : spec_(&spec),
      dir_(std::move(dir)),
      file_(std::move(file)),
      count_(count),
      table_(spec, 2),
      buffer_(*spec.layout) {}

Result<std::unique_ptr<KeyedFile>> KeyedFile::open(const KeyedFileSpec& spec,
                                                   const std::filesystem::path& dir,
                                                   TableLoad tableLoad, Access access) {
    std::string name(spec.fileName);
    auto opened = RecordFile::open(resolveFile(dir, spec.fileName), *spec.layout, name,
                                   access == Access::ReadWrite);
    if (!opened) return opened.error();
    RecordFile& file = **opened;
    if (file.recordsOnDisk() < 2) {
        return corrupt(name, "the file holds " + std::to_string(file.recordsOnDisk()) +
                                 " records; it needs at least its header and end record");
    }
    Record header(*spec.layout);
    if (Status s = file.read(1, header); !s) return s.error();
    std::unique_ptr<KeyedFile> kf(new KeyedFile(spec, dir, std::move(*opened), 0));
    if (!kf->isHeader(header)) return corrupt(name, "record 1 is not a header record");
    std::int32_t count = readCount(spec, header);
    if (count < 2 || count > kf->file_->recordsOnDisk()) {
        return corrupt(name, "the header counts " + std::to_string(count) +
                                 " records but the file holds " +
                                 std::to_string(kf->file_->recordsOnDisk()));
    }
    kf->count_ = count;
    // A partial record lies past every whole one, so past the count: a write never acknowledged.
    kf->partialRecord_ = file.sizeInBytes() % spec.layout->length;
    if (kf->partialRecord_ != 0 && access == Access::ReadWrite) {
        // A file that cannot be cut keeps the bytes, which nothing reads.
        kf->partialDropped_ = kf->file_->dropPartialRecord().isOk();
    }
    // Both ends of the chain must lie in the file: a broken first link is found here rather
    // than by the first walk.
    std::int32_t end = kf->link(header, false);
    if (Status s = kf->checkLink(1, end); !s) return s.error();
    if (Status s = kf->checkLink(1, kf->link(header, true)); !s) return s.error();

    auto table = loadTable(spec, dir);
    if (table) {
        kf->table_ = std::move(*table);
    } else if (table.error().code == ErrorCode::NotFound && tableLoad == TableLoad::Optional) {
        kf->table_ = AccessTable(spec, end);
    } else {
        return table.error();
    }
    return kf;
}

Status KeyedFile::initialise(const KeyedFileSpec& spec, const std::filesystem::path& dir) {
    std::string name(spec.fileName);
    const std::string bytes = ChainedFile(spec).bytes(true);

    // Both new files are written in full before either replaces its old one: the table first,
    // then the file. A stop between the two leaves the old file with the new table, whose
    // entries a search takes only as hints (it never follows one past its key or outside the
    // count), and start-up rebuilds a missing table.
    std::string tableName(spec.tableName);
    ReplacingWriter dataWriter(resolveFile(dir, spec.fileName));
    ReplacingWriter tableWriter(resolveFile(dir, spec.tableName));
    for (auto [writer, content, display] :
         {std::tuple{&dataWriter, bytes, name},
          std::tuple{&tableWriter, AccessTable(spec, 2).serialize(), tableName}}) {
        std::ofstream out(writer->tempPath(), std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) return ioError(display, "cannot write the new file");
    }
    if (Status s = tableWriter.commit(tableName); !s) return s;
    return dataWriter.commit(name);
}

std::string KeyedFile::partialRecordNotice() const {
    if (partialRecord_ == 0) return {};
    return name() + ": a partial record at the end (" + std::to_string(partialRecord_) +
           " bytes, a write that never finished) " +
           (partialDropped_ ? "was dropped" : "is left alone and not read");
}

Status KeyedFile::requireUnchanged() {
    // Beside the data directory's lock, a defence of its own: an insert at count + 1 in a file
    // that another program has grown would go over that program's records.
    Record header(*spec_->layout);
    if (Status s = file_->readFresh(1, header); !s) return s;
    const std::int32_t counted = readCount(*spec_, header);
    const std::int64_t size = file_->sizeOnDisk();
    if (counted == count_ && size == file_->sizeInBytes()) return {};
    return refused(name(), "another program changed the file while it was open (it now counts " +
                               std::to_string(counted) + " records in " + std::to_string(size) +
                               " bytes, where this program read " + std::to_string(count_) +
                               " in " + std::to_string(file_->sizeInBytes()) +
                               "): nothing was written; open the file again");
}

std::string KeyedFile::keyOf(const Record& record) const {
    const Field& last = spec_->layout->fields[static_cast<std::size_t>(spec_->keyFields) - 1];
    return std::string(
        record.bytes().substr(0, static_cast<std::size_t>(last.offset + last.width)));
}

std::string keyPart(const KeyedFileSpec& spec, std::initializer_list<std::string_view> components) {
    std::string key;
    int f = 0;
    for (std::string_view c : components) {
        if (f >= spec.keyFields) break;
        key += text::fixedWidth(c, fieldWidth(spec, f));
        ++f;
    }
    return key;
}

std::string composeKey(const KeyedFileSpec& spec,
                       std::initializer_list<std::string_view> components) {
    return text::fixedWidth(keyPart(spec, components), spec.keyWidth);
}

std::string KeyedFile::composeKey(std::initializer_list<std::string_view> components) const {
    return store::composeKey(*spec_, components);
}

std::string KeyedFile::composeKey(const std::vector<std::string>& components) const {
    std::string key;
    for (std::size_t f = 0; f < components.size() && f < std::size_t(spec_->keyFields); ++f)
        key += text::fixedWidth(components[f], spec_->layout->fields[f].width);
    return text::fixedWidth(key, spec_->keyWidth);
}

bool KeyedFile::isHeader(const Record& r) const {
    return r.bytes()[0] == text::kLowSentinel;
}
bool KeyedFile::isEnd(const Record& r) const {
    return r.bytes()[0] == text::kHighSentinel;
}
bool KeyedFile::isDeleted(const Record& r) const {
    return link(r, true) == 0 && link(r, false) == 0;
}

std::int32_t KeyedFile::link(const Record& r, bool next) const {
    return r.integer(next ? spec_->nextField() : spec_->prevField());
}

void KeyedFile::setLink(Record& r, bool next, std::int32_t value) const {
    r.setNumber(next ? spec_->nextField() : spec_->prevField(), value);
}

Status KeyedFile::checkLink(std::int32_t from, std::int32_t to) const {
    if (to < 1 || to > count_) {
        return corrupt(name(), "record " + std::to_string(from) + " links to record " +
                                   std::to_string(to) + ", outside the " + std::to_string(count_) +
                                   " records counted");
    }
    return {};
}

Status KeyedFile::readInto(std::int32_t n, Record& out) {
    return file_->read(n, out);
}

Status KeyedFile::read(std::int32_t n) {
    if (n < 1 || n > count_) {
        return refused(name(), "record " + std::to_string(n) + " is not in the file");
    }
    if (Status s = readInto(n, buffer_); !s) return s;
    position_ = n;
    return {};
}

Status KeyedFile::write(std::int32_t n, const Record& r) {
    return file_->write(n, r);
}

namespace {
ChainIndexPolicy indexPolicy;
}  // namespace

void setChainIndexPolicy(const ChainIndexPolicy& policy) {
    indexPolicy = policy;
}

const ChainIndexPolicy& chainIndexPolicy() {
    return indexPolicy;
}

Result<SearchStatus> KeyedFile::walkFrom(std::string_view key, std::int32_t start, bool* doubted) {
    const auto width = static_cast<std::size_t>(spec_->keyWidth);
    // A fault of the chain. Met by a checked walk, it also tells the caller to drop the index
    // and ask the table.
    auto chainFault = [&](Error error) {
        if (doubted) *doubted = true;
        return Result<SearchStatus>(std::move(error));
    };
    // The walk looks at records in place and copies only the one it stops at.
    std::int32_t current = start;
    const char* p = nullptr;
    if (Status s = file_->peek(current, p); !s) return Result<SearchStatus>(s.error());
    SearchStatus status = kNotFound;
    for (std::int32_t steps = 0;; ++steps) {
        if (p[0] == text::kHighSentinel) {
            status = kNotFound;
            break;
        }
        if (p[0] != text::kLowSentinel) {
            int cmp = key.compare(std::string_view(p, width));
            if (cmp <= 0) {
                status = cmp == 0 ? kFound : kNotFound;
                break;
            }
        }
        std::int32_t next = linkIn(p, true);
        if (Status s = checkLink(current, next); !s) return chainFault(s.error());
        if (next == 1 || steps > count_) {
            return chainFault(corrupt(name(), "the chain from record " + std::to_string(current) +
                                                  " does not reach the end record"));
        }
        if (Status s = file_->peek(next, p); !s) return Result<SearchStatus>(s.error());
        if (deletedIn(p)) {
            return chainFault(corrupt(name(), "record " + std::to_string(current) +
                                                  " links to the deleted record " +
                                                  std::to_string(next)));
        }
        if (doubted && linkIn(p, false) != current) {
            return chainFault(corrupt(name(), "record " + std::to_string(next) +
                                                  " does not link back to record " +
                                                  std::to_string(current)));
        }
        current = next;
    }
    buffer_.bytes().assign(p, static_cast<std::size_t>(spec_->layout->length));
    position_ = current;
    if (Status s = file_->checkReads(); !s) return Result<SearchStatus>(s.error());
    return Result<SearchStatus>(status);
}

Result<SearchStatus> KeyedFile::tableSearch(std::string_view rawKey) {
    const std::string key = text::fixedWidth(rawKey, spec_->keyWidth);
    std::int32_t current = table_.entry(table_.search(key)).record;
    if (current < 1 || current > count_) current = 1;
    const char* p = nullptr;
    if (Status s = file_->peek(current, p); !s) return s.error();
    // A table entry is only a hint: one naming a deleted record, or a record past the key
    // (a table older than the file), is not followed.
    if (current != 1 &&
        (deletedIn(p) ||
         (p[0] != text::kLowSentinel && std::string_view(key) < std::string_view(p, key.size())))) {
        current = 1;
    }
    return walkFrom(key, current, nullptr);
}

Result<SearchStatus> KeyedFile::search(std::string_view rawKey) {
    // The key at full width, in a buffer kept between searches (no allocation per search).
    std::string& key = searchKey_;
    key.assign(rawKey.substr(0, std::min(rawKey.size(), std::size_t(spec_->keyWidth))));
    key.resize(std::size_t(spec_->keyWidth), ' ');
    searchGroup_.reset();
    ensureIndex();
    if (index_) {
        const std::size_t group = index_->find(key);
        const std::int32_t start = index_->record(group);
        const char* p = nullptr;
        bool sound = start >= 1 && start <= count_;
        if (sound) {
            if (Status s = file_->peek(start, p); !s) return s.error();
            // The sample must still be the record it was: its key, and in the chain.
            sound = group == 0
                        ? p[0] == text::kLowSentinel
                        : std::string_view(p, key.size()) == index_->key(group) && !deletedIn(p);
        }
        if (sound) {
            bool doubted = false;
            Result<SearchStatus> found = walkFrom(key, start, &doubted);
            if (!doubted) {
                if (found) searchGroup_ = group;
                return found;
            }
        }
        dropIndex();
    }
    return tableSearch(key);
}

void KeyedFile::dropIndex(bool forGood) {
    index_.reset();
    searchGroup_.reset();
    indexState_ = forGood ? IndexState::Off : IndexState::Unbuilt;
}

void KeyedFile::ensureIndex() {
    if (indexState_ != IndexState::Unbuilt) return;
    const ChainIndexPolicy& policy = indexPolicy;
    if (!policy.enabled ||
        count_ <= std::int64_t(policy.recordsPerEntry) * std::int64_t(spec_->searchEntries))
        return;
    // The finest spacing whose samples fit the budget.
    const auto width = static_cast<std::size_t>(spec_->keyWidth);
    const std::size_t sampleBytes = ChainIndex::sampleBytes(spec_->keyWidth);
    int spacing = std::max(1, policy.minSpacing);
    while (std::size_t(count_) / std::size_t(spacing) * sampleBytes > policy.budgetBytes &&
           spacing < (1 << 20))
        spacing *= 2;

    // One walk of the chain; a chain that is broken or out of key order gets no index (the
    // table's search reports what it meets).
    auto index = std::make_unique<ChainIndex>(spec_->keyWidth, spacing);
    index->reserve(std::size_t(count_) / std::size_t(spacing) + 1);
    std::string previous(width, '\0');
    std::int32_t current = 1;
    const char* p = nullptr;
    std::int32_t inGroup = 0;
    std::int64_t seen = 0;
    if (!file_->peek(current, p) || p[0] != text::kLowSentinel) return dropIndex(true);
    for (std::int32_t steps = 0;; ++steps) {
        const std::int32_t next = linkIn(p, true);
        if (!checkLink(current, next) || next == 1 || steps > count_) return dropIndex(true);
        if (!file_->peek(next, p)) return dropIndex(true);
        // A file loaded in key order keeps its chain in file order: asking for the bytes a
        // little ahead lets the walk read at the memory's speed instead of its latency.
        __builtin_prefetch(p + 1024);
        __builtin_prefetch(p + 1024 + 64);
        if (p[0] == text::kHighSentinel) break;
        const std::string_view key(p, width);
        if (p[0] == text::kLowSentinel || linkIn(p, false) != current || key <= previous)
            return dropIndex(true);
        previous.assign(key);
        if (seen > 0 && seen % spacing == 0) {
            index->setGroupSize(index->samples() - 1, inGroup);
            index->append(key, next, 0);
            inGroup = 0;
        }
        ++inGroup;
        ++seen;
        current = next;
    }
    if (!file_->checkReads()) return dropIndex(true);
    index->setGroupSize(index->samples() - 1, inGroup);
    index_ = std::move(index);
    indexState_ = IndexState::Ready;
}

void KeyedFile::splitGroup(std::size_t group) {
    // Split in the middle: a group of up to four times the spacing (two merged by a delete)
    // leaves two of at most twice the spacing. The new sample is the record after the first
    // half (the header does not count in group 0).
    const std::int32_t keep = index_->groupSize(group) / 2;
    std::int32_t current = index_->record(group);
    const char* p = nullptr;
    const std::int32_t steps = keep + (group == 0 ? 1 : 0);
    for (std::int32_t i = 0; i < steps; ++i) {
        if (!file_->peek(current, p)) return dropIndex();
        const std::int32_t next = linkIn(p, true);
        if (!checkLink(current, next) || next == 1) return dropIndex();
        current = next;
    }
    if (!file_->peek(current, p) || p[0] == text::kHighSentinel || !file_->checkReads())
        return dropIndex();
    const std::int32_t rest = index_->groupSize(group) - keep;
    index_->insert(group + 1, std::string_view(p, std::size_t(spec_->keyWidth)), current, rest);
    index_->setGroupSize(group, keep);
}

void KeyedFile::indexInserted(std::size_t group) {
    if (!index_ || group >= index_->samples()) return dropIndex();
    index_->setGroupSize(group, index_->groupSize(group) + 1);
    if (index_->groupSize(group) > 2 * index_->spacing()) splitGroup(group);
    // Inserts past the size the index was built for: merge groups in pairs to stay in budget.
    if (index_ &&
        index_->samples() * ChainIndex::sampleBytes(spec_->keyWidth) > 2 * indexPolicy.budgetBytes)
        index_->halve();
}

void KeyedFile::indexRemoved(std::size_t group, std::int32_t recordNumber) {
    if (!index_ || group >= index_->samples()) return dropIndex();
    if (group > 0 && index_->record(group) == recordNumber) {
        const std::int32_t merged = index_->groupSize(group - 1) + index_->groupSize(group) - 1;
        index_->erase(group);
        index_->setGroupSize(group - 1, merged);
        if (merged > 2 * index_->spacing()) splitGroup(group - 1);
    } else {
        index_->setGroupSize(group, index_->groupSize(group) - 1);
    }
}

Status KeyedFile::writeCount(std::int32_t count) {
    Record header(*spec_->layout);
    if (Status s = readInto(1, header); !s) return s;
    writeCountField(*spec_, header, count);
    return write(1, header);
}

Result<Record> KeyedFile::header() {
    Record h(*spec_->layout);
    if (Status s = readInto(1, h); !s) return s.error();
    return h;
}

Status KeyedFile::setHeaderNumber(int field, double value, bool sync) {
    if (field < spec_->keyFields || field == spec_->countField || field >= spec_->prevField()) {
        return refused(name(), "header field " + std::to_string(field) + " is not a data field");
    }
    Record h(*spec_->layout);
    if (Status s = readInto(1, h); !s) return s;
    h.setNumber(field, value);
    if (Status s = write(1, h); !s) return s;
    return sync ? file_->sync() : Status{};
}

Status KeyedFile::sync() {
    return file_->sync();
}

Result<std::int32_t> KeyedFile::insert(const Record& record, bool sync) {
    const std::string key = keyOf(record);
    if (const char* c = unstorableKeyChar(key)) {
        return refused(name(),
                       "the key holds a character that cannot be stored (code " +
                           std::to_string(static_cast<unsigned char>(*c)) + ")",
                       Refusal::KeyCharacter);
    }
    if (count_ >= spec_->maxRecords) {
        return refused(
            name(),
            "the file is full: it holds " + std::to_string(count_) + " records, the most it can",
            Refusal::FileFull);
    }
    if (Status st = requireUnchanged(); !st) return st.error();
    auto found = search(key);
    if (!found) return found.error();
    if (*found == kFound) return 0;
    const std::optional<std::size_t> group = searchGroup_;
    // A write that fails part-way leaves the index unsure of the chain: it goes.
    IndexKeeper keeper(*this);

    const std::int32_t s = position_;
    const std::int32_t n = count_ + 1;
    const std::int32_t p = link(buffer_, false);
    if (Status st = checkLink(s, p); !st) return st.error();

    // The order that a crash cannot harm (see keyed_file.h): the new record past the count,
    // synced; the count; then the two links, synced before the insert returns. A batch that
    // syncs once at its end (sync false) is acknowledged only then; the repair mends what a
    // stop inside it leaves.
    Record added = record;
    setLink(added, false, p);
    setLink(added, true, s);
    if (Status st = write(n, added); !st) return st.error();
    if (sync) {
        if (Status st = file_->sync(); !st) return st.error();
    }
    if (Status st = writeCount(n); !st) return st.error();
    count_ = n;

    Record other(*spec_->layout);
    if (Status st = readInto(s, other); !st) return st.error();
    setLink(other, false, n);
    if (Status st = write(s, other); !st) return st.error();
    if (Status st = readInto(p, other); !st) return st.error();
    setLink(other, true, n);
    if (Status st = write(p, other); !st) return st.error();
    if (sync) {
        if (Status st = file_->sync(); !st) return st.error();
    }
    keeper.done = true;
    if (group) indexInserted(*group);
    if (Status st = read(n); !st) return st.error();
    return n;
}

Status KeyedFile::requireShownRecord(std::int32_t recordNumber, std::string_view expectedKey,
                                     Record& out) {
    if (recordNumber < 1 || recordNumber > count_) {
        return refused(name(), "no record is shown (record " + std::to_string(recordNumber) + ")",
                       Refusal::NoRecordShown);
    }
    if (Status s = readInto(recordNumber, out); !s) return s;
    if (!isDataRecord(out)) {
        return refused(name(), "record " + std::to_string(recordNumber) + " is not a data record",
                       Refusal::RecordGone);
    }
    if (keyOf(out) != text::fixedWidth(expectedKey, spec_->keyWidth)) {
        return refused(name(),
                       "record " + std::to_string(recordNumber) + " no longer holds the key shown",
                       Refusal::RecordGone);
    }
    return {};
}

Status KeyedFile::remove(std::int32_t recordNumber, std::string_view expectedKey) {
    if (Status s = requireUnchanged(); !s) return s;
    Record doomed(*spec_->layout);
    if (Status s = requireShownRecord(recordNumber, expectedKey, doomed); !s) return s;
    const std::string oldKey = keyOf(doomed);
    const std::int32_t p = link(doomed, false);
    const std::int32_t s = link(doomed, true);
    if (Status st = checkLink(recordNumber, p); !st) return st;
    if (Status st = checkLink(recordNumber, s); !st) return st;
    std::optional<std::size_t> group;
    if (index_) group = index_->find(oldKey);
    IndexKeeper keeper(*this);

    // The chain passes the record by first (a search that meets the file half-way still walks
    // a sound forward chain), then the record takes the deleted form, synced before the delete
    // returns (see keyed_file.h).
    Record other(*spec_->layout);
    if (Status st = readInto(p, other); !st) return st;
    setLink(other, true, s);
    if (Status st = write(p, other); !st) return st;
    if (Status st = readInto(s, other); !st) return st;
    setLink(other, false, p);
    if (Status st = write(s, other); !st) return st;

    for (int f = 0; f < spec_->keyFields; ++f) doomed.setText(f, "");
    setLink(doomed, false, 0);
    setLink(doomed, true, 0);
    if (Status st = write(recordNumber, doomed); !st) return st;
    if (Status st = file_->sync(); !st) return st;
    keeper.done = true;
    if (group) indexRemoved(*group, recordNumber);

    int k = table_.search(oldKey);
    if (table_.entry(k).key == oldKey) {
        Record header(*spec_->layout);
        if (Status st = readInto(1, header); !st) return st;
        table_.removeEntry(k, link(header, false));
    }
    if (Status st = writeTable(); !st) return st;
    return read(s);
}

Status KeyedFile::update(std::int32_t recordNumber, std::string_view expectedKey,
                         const Record& data) {
    Record stored(*spec_->layout);
    if (Status s = requireShownRecord(recordNumber, expectedKey, stored); !s) return s;
    Record updated = data;
    const Field& lastKey = spec_->layout->fields[static_cast<std::size_t>(spec_->keyFields) - 1];
    updated.bytes().replace(0, static_cast<std::size_t>(lastKey.offset + lastKey.width),
                            stored.bytes(), 0,
                            static_cast<std::size_t>(lastKey.offset + lastKey.width));
    setLink(updated, false, link(stored, false));
    setLink(updated, true, link(stored, true));
    if (Status s = write(recordNumber, updated); !s) return s;
    if (Status s = file_->sync(); !s) return s;
    buffer_ = updated;
    position_ = recordNumber;
    return {};
}

Result<bool> KeyedFile::stepForward(std::int32_t from) {
    if (from != 0) {
        if (Status s = read(from); !s) return s.error();
    }
    std::int32_t n = link(buffer_, true);
    if (n == 0 || n == 1) {
        if (Status s = read(1); !s) return s.error();
        n = link(buffer_, true);
    }
    if (Status s = checkLink(position_, n); !s) return s.error();
    const std::int32_t origin = position_;
    if (Status s = read(n); !s) return s.error();
    if (isDeleted(buffer_) || isHeader(buffer_)) {
        return corrupt(name(), "record " + std::to_string(origin) + " links to record " +
                                   std::to_string(n) + ", which is not in the chain");
    }
    return !isEnd(buffer_);
}

Result<bool> KeyedFile::stepBack(std::int32_t from) {
    if (from != 0) {
        if (Status s = read(from); !s) return s.error();
    }
    std::int32_t p = link(buffer_, false);
    if (p == 0 || p == 1 || isHeader(buffer_) || isEnd(buffer_)) {
        if (Status s = read(1); !s) return s.error();
        std::int32_t end = link(buffer_, false);
        if (Status s = checkLink(1, end); !s) return s.error();
        if (Status s = read(end); !s) return s.error();
        p = link(buffer_, false);
    }
    if (Status s = checkLink(position_, p); !s) return s.error();
    const std::int32_t origin = position_;
    if (Status s = read(p); !s) return s.error();
    if (isDeleted(buffer_) || isEnd(buffer_)) {
        return corrupt(name(), "record " + std::to_string(origin) + " links back to record " +
                                   std::to_string(p) + ", which is not in the chain");
    }
    return !isHeader(buffer_);
}

Status KeyedFile::walkRange(std::string_view prefix,
                            const std::function<bool(const Record&, std::int32_t)>& visit) {
    if (prefix.size() > static_cast<std::size_t>(spec_->keyWidth))
        prefix = prefix.substr(0, static_cast<std::size_t>(spec_->keyWidth));
    auto found = search(prefix);
    if (!found) return found.status();
    for (std::int32_t steps = 0; !isEnd(buffer_) && keyOf(buffer_).starts_with(prefix); ++steps) {
        if (!visit(buffer_, position_)) return {};
        std::int32_t next = link(buffer_, true);
        if (Status s = checkLink(position_, next); !s) return s;
        if (next == 1 || steps > count_) {
            return corrupt(name(), "the chain does not reach the end record");
        }
        if (Status s = read(next); !s) return s;
    }
    return {};
}

Status KeyedFile::walkAll(const std::function<bool(const Record&, std::int32_t)>& visit) {
    if (Status s = read(1); !s) return s;
    for (std::int32_t steps = 0;; ++steps) {
        std::int32_t next = link(buffer_, true);
        if (Status s = checkLink(position_, next); !s) return s;
        if (next == 1 || steps > count_) {
            return corrupt(name(), "the chain does not reach the end record");
        }
        if (Status s = read(next); !s) return s;
        if (isEnd(buffer_)) return {};
        if (!visit(buffer_, position_)) return {};
    }
}

Status KeyedFile::writeTable() {
    std::string tableName(spec_->tableName);
    ReplacingWriter writer(resolveFile(dir_, spec_->tableName));
    {
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        out << table_.serialize();
        out.flush();
        if (!out) return ioError(tableName, "cannot write the access table");
    }
    return writer.commit(tableName);
}

Status KeyedFile::rebuildTable() {
    Record header(*spec_->layout);
    if (Status s = readInto(1, header); !s) return s;
    std::int32_t n = readCount(*spec_, header);
    if (n != count_) dropIndex();  // another program changed the file
    if (n < 2 || n > file_->recordsOnDisk()) {
        return corrupt(name(), "the header counts " + std::to_string(n) +
                                   " records but the file holds " +
                                   std::to_string(file_->recordsOnDisk()));
    }
    count_ = n;

    AccessTable table = table_;  // entries past the fill limit are carried over unchanged
    table.setEntry(1, text::lowSentinel(spec_->keyWidth), 1);
    int i = 1;
    const float step = static_cast<float>(n) / static_cast<float>(spec_->divisor);
    float threshold = step;
    std::int32_t counter = 0;

    std::int32_t current = link(header, true);
    if (Status s = checkLink(1, current); !s) return s;
    if (Status s = read(current); !s) return s;
    // An empty file samples nothing: the end record is never taken as a sample.
    for (std::int32_t steps = 0; !isEnd(buffer_); ++steps) {
        if (isHeader(buffer_) || isDeleted(buffer_) || steps > count_) {
            return corrupt(name(), "the chain does not reach the end record");
        }
        ++counter;
        // A key holding a line feed (possible only in a file made elsewhere) cannot be one line
        // of the table file; the next record is sampled instead, so the table stays readable.
        if (static_cast<float>(counter) > threshold &&
            keyOf(buffer_).find('\n') == std::string::npos) {
            ++i;
            table.setEntry(i, keyOf(buffer_), current);
            threshold += step;
        }
        std::int32_t next = link(buffer_, true);
        if (Status s = checkLink(current, next); !s) return s;
        if (Status s = read(next); !s) return s;
        current = next;
        if (i == spec_->stopIndex) break;
    }
    if (Status s = readInto(1, header); !s) return s;
    const std::int32_t end = link(header, false);
    for (int j = i + 1; j <= spec_->fillLimit; ++j)
        table.setEntry(j, text::highSentinel(spec_->keyWidth), end);
    table_ = std::move(table);
    if (Status s = writeTable(); !s) return s;
    buffer_ = header;
    position_ = 0;
    return {};
}

}  // namespace store
