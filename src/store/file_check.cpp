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
}  // namespace

Result<std::vector<std::string>> checkKeyedFile(const KeyedFileSpec& spec,
                                                const std::filesystem::path& dir) {
    std::string name(spec.fileName);
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };

    auto opened = RecordFile::open(resolveFile(dir, spec.fileName), *spec.layout, name, false);
    if (!opened) return opened.error();
    RecordFile& file = **opened;
    const std::int64_t onDisk = file.recordsOnDisk();
    if (file.sizeInBytes() % spec.layout->length != 0) fault("the file ends with a partial record");
    if (onDisk < 2) {
        fault("the file holds " + std::to_string(onDisk) +
              " records; it needs at least its header and end record");
        return faults;
    }

    const Field& lastKey = spec.layout->fields[static_cast<std::size_t>(spec.keyFields) - 1];
    const auto keyWidth = static_cast<std::size_t>(lastKey.offset + lastKey.width);
    const int prevField = spec.prevField();
    const int nextField = spec.nextField();

    // Records are looked at in place, through the file's mapping or read cache, one at a time: the
    // check holds one byte per record (the chain marks) and never the records themselves.
    const Field& prevF = spec.layout->fields[static_cast<std::size_t>(prevField)];
    const Field& nextF = spec.layout->fields[static_cast<std::size_t>(nextField)];
    Status readFailure;
    auto at = [&](std::int64_t n) -> const char* {
        const char* p = nullptr;
        if (Status s = file.peek(n, p); !s) {
            if (readFailure) readFailure = s;
            static const std::string zeros(4096, '\0');
            return zeros.data();
        }
        return p;
    };
    auto linkAt = [](const char* p, const Field& f) {
        return f.width == 2 ? readInt16(p + f.offset) : readInt32(p + f.offset);
    };
    auto key = [&](std::int64_t n) { return std::string(at(n), keyWidth); };
    auto prev = [&](std::int64_t n) { return linkAt(at(n), prevF); };
    auto next = [&](std::int64_t n) { return linkAt(at(n), nextF); };

    if (key(1) != text::lowSentinel(keyWidth)) fault("record 1 is not a header record");
    Record header(*spec.layout);
    if (Status s = file.read(1, header); !s) return s.error();
    const std::int32_t count = readCount(spec, header);
    std::int64_t limit = onDisk;
    if (count < 2 || count > onDisk) {
        fault("the header counts " + std::to_string(count) + " records but the file holds " +
              std::to_string(onDisk));
    } else {
        limit = count;
        if (count < onDisk)
            fault("the file holds " + std::to_string(onDisk - count) +
                  " records beyond the record count " + std::to_string(count));
    }

    // Forward chain from the header, checking the backward links on the way.
    std::vector<char> inChain(static_cast<std::size_t>(onDisk) + 1, 0);
    inChain[1] = 1;
    std::int64_t current = 1;
    std::int64_t endRecord = 0;
    std::string lastKeySeen;
    while (true) {
        std::int64_t n = next(current);
        if (n < 1 || n > limit) {
            fault(recordText(current) + ": next record " + std::to_string(n) +
                  " is outside the file");
            break;
        }
        if (inChain[std::size_t(n)]) {
            fault(recordText(current) + ": next record " + std::to_string(n) +
                  " was reached before: the chain loops without an end record");
            break;
        }
        inChain[std::size_t(n)] = 1;
        if (prev(n) != current) {
            fault(recordText(n) + ": previous record is " + std::to_string(prev(n)) +
                  ", the chain comes from " + std::to_string(current));
        }
        const std::string k = key(n);
        if (k == text::highSentinel(keyWidth)) {
            endRecord = n;
            if (next(n) != 1) fault(recordText(n) + " (end record): next record is not 1");
            break;
        }
        if (k[0] == text::kHighSentinel || k[0] == text::kLowSentinel) {
            fault(recordText(n) + ": a sentinel key inside the chain");
        } else if (const char* bad = unstorableKeyChar(k)) {
            // Keys hold what an insert accepts, the blank to code 253: a range walk starts at
            // its prefix padded with blanks, a search from an end entry of the table stops at
            // once, and a line feed would break the table file's lines.
            fault(recordText(n) + ": key holds the character of code " +
                  std::to_string(static_cast<unsigned char>(*bad)) + ", which keys may not hold");
        }
        if (!lastKeySeen.empty() && !(lastKeySeen < k))
            fault(recordText(n) + ": key \"" + std::string(text::trimRight(k)) +
                  "\" does not follow the previous key in ascending order");
        lastKeySeen = k;
        current = n;
    }
    if (endRecord != 0 && prev(1) != endRecord) {
        fault("record 1 (header): previous record is " + std::to_string(prev(1)) +
              ", the end record is " + std::to_string(endRecord));
    }
    for (std::int64_t n = 2; n <= limit; ++n) {
        if (inChain[std::size_t(n)]) continue;
        bool deleted = prev(n) == 0 && next(n) == 0 && key(n) == std::string(keyWidth, ' ');
        if (!deleted) fault(recordText(n) + " is neither in the chain nor a deleted record");
    }

    if (Status s = file.checkReads(); !s && readFailure) readFailure = s;
    if (!readFailure) return readFailure.error();

    // The access table.
    auto table = loadTable(spec, dir);
    if (!table) {
        faults.push_back(table.error().text());
        return faults;
    }
    std::string tableName(spec.tableName);
    std::string previousKey;
    for (int i = 1; i <= spec.tableEntries; ++i) {
        const auto& e = table->entry(i);
        if (e.empty()) {
            // The region table's deletions shift its empty tail into the searched entries:
            // that slows searches but is its normal state.
            if (i <= spec.fillLimit && spec.fillLimit == spec.tableEntries)
                faults.push_back(tableName + ": entry " + std::to_string(i) + " is empty");
            continue;
        }
        if (i == 1 && (e.key != text::lowSentinel(keyWidth) || e.record != 1))
            faults.push_back(tableName + ": entry 1 is not the header entry");
        if (e.record < 1 || e.record > limit || !inChain[std::size_t(e.record)]) {
            faults.push_back(tableName + ": entry " + std::to_string(i) + " names record " +
                             std::to_string(e.record) + ", which is not in the chain");
        } else if (key(e.record) != e.key) {
            faults.push_back(tableName + ": entry " + std::to_string(i) + " names record " +
                             std::to_string(e.record) + ", whose key differs");
        }
        if (i <= spec.fillLimit && !previousKey.empty() && e.key < previousKey)
            faults.push_back(tableName + ": entry " + std::to_string(i) + " is out of key order");
        if (i <= spec.fillLimit) previousKey = e.key;
    }
    return faults;
}

}  // namespace store
