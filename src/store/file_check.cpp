// Checks a keyed record file: header and end record, both chains, key order, record count,
// records outside the chain and every access-table entry.
#include "store/file_check.h"

#include <algorithm>
#include <vector>

#include "store/access_table.h"
#include "store/data_dir.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace store {

namespace {

std::string recordText(std::int64_t n) {
    return "record " + std::to_string(n);
}

// One check of one file, step by step. Records are looked at in place, through the file's
// mapping or read cache, one at a time: the check holds one byte per record (the chain marks)
// and never the records themselves.
class Check {
  public:
    Check(const KeyedFileSpec& spec, RecordFile& file)
        : spec_(spec),
          file_(file),
          name_(spec.fileName),
          keyWidth_(static_cast<std::size_t>(spec.keyWidth)),
          prevField_(spec.layout->fields[static_cast<std::size_t>(spec.prevField())]),
          nextField_(spec.layout->fields[static_cast<std::size_t>(spec.nextField())]),
          onDisk_(file.recordsOnDisk()),
          limit_(onDisk_) {}

    std::vector<std::string>& faults() { return faults_; }

    // The size, the header record and its count. False when the file is too short to go on.
    Result<bool> header();
    // The forward chain from the header, checking the backward links, the keys and their order
    // on the way, then the header's link to the end record.
    void chain();
    // Every record outside the chain must be a deleted one.
    void outsideChain();
    // A failure to read a record met by the steps above.
    const Status& readFailure() {
        if (Status s = file_.checkReads(); !s && readFailure_) readFailure_ = s;
        return readFailure_;
    }
    // Every entry of the access table names a record of the chain with its key, in key order.
    void table(const std::filesystem::path& dir);

  private:
    void fault(const std::string& what) { faults_.push_back(name_ + ": " + what); }
    const char* at(std::int64_t n) {
        const char* p = nullptr;
        if (Status s = file_.peek(n, p); !s) {
            if (readFailure_) readFailure_ = s;
            static const std::string zeros(4096, '\0');
            return zeros.data();
        }
        return p;
    }
    static std::int32_t linkAt(const char* p, const Field& f) {
        return f.width == 2 ? readInt16(p + f.offset) : readInt32(p + f.offset);
    }
    std::string key(std::int64_t n) { return std::string(at(n), keyWidth_); }
    std::int64_t prev(std::int64_t n) { return linkAt(at(n), prevField_); }
    std::int64_t next(std::int64_t n) { return linkAt(at(n), nextField_); }
    // One record reached by the chain from `from`: its links, its key. False at the end record.
    bool chainStep(std::int64_t from, std::int64_t n, std::string& lastKeySeen);

    const KeyedFileSpec& spec_;
    RecordFile& file_;
    std::string name_;
    std::size_t keyWidth_;
    const Field& prevField_;
    const Field& nextField_;
    std::int64_t onDisk_;
    std::int64_t limit_;  // the last record that counts: the header's count when it is sound
    std::vector<char> inChain_;
    std::vector<std::string> faults_;
    Status readFailure_;
};

Result<bool> Check::header() {
    if (file_.sizeInBytes() % spec_.layout->length != 0)
        fault("the file ends with a partial record");
    if (onDisk_ < 2) {
        fault("the file holds " + std::to_string(onDisk_) +
              " records; it needs at least its header and end record");
        return false;
    }
    if (key(1) != text::lowSentinel(keyWidth_)) fault("record 1 is not a header record");
    Record header(*spec_.layout);
    if (Status s = file_.read(1, header); !s) return s.error();
    const std::int32_t count = readCount(spec_, header);
    if (count < 2 || count > onDisk_) {
        fault("the header counts " + std::to_string(count) + " records but the file holds " +
              std::to_string(onDisk_));
    } else {
        limit_ = count;
        if (count < onDisk_)
            fault("the file holds " + std::to_string(onDisk_ - count) +
                  " records beyond the record count " + std::to_string(count));
    }
    return true;
}

void Check::chain() {
    inChain_.assign(static_cast<std::size_t>(onDisk_) + 1, 0);
    inChain_[1] = 1;
    std::int64_t current = 1;
    std::int64_t endRecord = 0;
    std::string lastKeySeen;
    while (true) {
        const std::int64_t n = next(current);
        if (n < 1 || n > limit_) {
            fault(recordText(current) + ": next record " + std::to_string(n) +
                  " is outside the file");
            break;
        }
        if (inChain_[std::size_t(n)]) {
            fault(recordText(current) + ": next record " + std::to_string(n) +
                  " was reached before: the chain loops without an end record");
            break;
        }
        inChain_[std::size_t(n)] = 1;
        if (!chainStep(current, n, lastKeySeen)) {
            endRecord = n;
            break;
        }
        current = n;
    }
    if (endRecord != 0 && prev(1) != endRecord) {
        fault("record 1 (header): previous record is " + std::to_string(prev(1)) +
              ", the end record is " + std::to_string(endRecord));
    }
}

bool Check::chainStep(std::int64_t from, std::int64_t n, std::string& lastKeySeen) {
    if (prev(n) != from) {
        fault(recordText(n) + ": previous record is " + std::to_string(prev(n)) +
              ", the chain comes from " + std::to_string(from));
    }
    const std::string k = key(n);
    if (k == text::highSentinel(keyWidth_)) {
        if (next(n) != 1) fault(recordText(n) + " (end record): next record is not 1");
        return false;
    }
    if (k[0] == text::kHighSentinel || k[0] == text::kLowSentinel) {
        fault(recordText(n) + ": a sentinel key inside the chain");
    } else if (const char* bad = unstorableKeyChar(k)) {
        // Keys hold what an insert accepts, the blank to code 253: a range walk starts at its
        // prefix padded with blanks, a search from an end entry of the table stops at once,
        // and a line feed would break the table file's lines.
        fault(recordText(n) + ": key holds the character of code " +
              std::to_string(static_cast<unsigned char>(*bad)) + ", which keys may not hold");
    }
    if (!lastKeySeen.empty() && !(lastKeySeen < k))
        fault(recordText(n) + ": key \"" + std::string(text::trimRight(k)) +
              "\" does not follow the previous key in ascending order");
    lastKeySeen = k;
    return true;
}

void Check::outsideChain() {
    for (std::int64_t n = 2; n <= limit_; ++n) {
        if (inChain_[std::size_t(n)]) continue;
        const bool deleted = prev(n) == 0 && next(n) == 0 && key(n) == std::string(keyWidth_, ' ');
        if (!deleted) fault(recordText(n) + " is neither in the chain nor a deleted record");
    }
}

void Check::table(const std::filesystem::path& dir) {
    auto table = loadTable(spec_, dir);
    if (!table) {
        faults_.push_back(table.error().text());
        return;
    }
    const std::string tableName(spec_.tableName);
    auto tableFault = [&](int i, const std::string& what) {
        faults_.push_back(tableName + ": entry " + std::to_string(i) + what);
    };
    std::string previousKey;
    for (int i = 1; i <= spec_.tableEntries; ++i) {
        const auto& e = table->entry(i);
        if (e.empty()) {
            // The region table's deletions shift its empty tail into the searched entries:
            // that slows searches but is its normal state.
            if (i <= spec_.fillLimit && spec_.fillLimit == spec_.tableEntries)
                tableFault(i, " is empty");
            continue;
        }
        if (i == 1 && (e.key != text::lowSentinel(keyWidth_) || e.record != 1))
            faults_.push_back(tableName + ": entry 1 is not the header entry");
        if (e.record < 1 || e.record > limit_ || !inChain_[std::size_t(e.record)]) {
            tableFault(i,
                       " names record " + std::to_string(e.record) + ", which is not in the chain");
        } else if (key(e.record) != e.key) {
            tableFault(i, " names record " + std::to_string(e.record) + ", whose key differs");
        }
        if (i <= spec_.fillLimit && !previousKey.empty() && e.key < previousKey)
            tableFault(i, " is out of key order");
        if (i <= spec_.fillLimit) previousKey = e.key;
    }
}

}  // namespace

Result<std::vector<std::string>> checkKeyedFile(const KeyedFileSpec& spec,
                                                const std::filesystem::path& dir) {
    auto opened = RecordFile::open(resolveFile(dir, spec.fileName), *spec.layout,
                                   std::string(spec.fileName), false);
    if (!opened) return opened.error();
    Check check(spec, **opened);
    auto goOn = check.header();
    if (!goOn) return goOn.error();
    if (!*goOn) return std::move(check.faults());
    check.chain();
    check.outsideChain();
    if (!check.readFailure()) return check.readFailure().error();
    check.table(dir);
    return std::move(check.faults());
}

}  // namespace store
