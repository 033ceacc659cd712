// Access tables: binary search, entry removal and the ".IND" text format.
#include "store/access_table.h"

#include <cstdlib>

#include "text/fixed_field.h"

namespace store {

// Holds a keyed file's access table as entries 1..N, with index 0 unused, and converts it to and
// from its ".IND" text. The constructor puts the low sentinel naming record 1 in entry 1 and high
// sentinels naming `endRecord` in entries 2..fillLimit, so the keys start out in sorted order for
// `search`. `removeEntry` shifts entries up and refills the tail with an end entry. `parse` starts
// from a table built with `endRecord` 0 and overwrites every entry 1..N from the text.
AccessTable::AccessTable(const KeyedFileSpec& spec, std::int32_t endRecord)
    : spec_(&spec), entries_(static_cast<std::size_t>(spec.tableEntries) + 1) {
    entries_[1] = {text::lowSentinel(spec.keyWidth), 1};
    for (int i = 2; i <= spec.fillLimit; ++i)
        entries_[static_cast<std::size_t>(i)] = {text::highSentinel(spec.keyWidth), endRecord};
}

void AccessTable::setEntry(int i, std::string key, std::int32_t record) {
    // The key is brought to the file's key width by `text::fixedWidth`, as `parse` does, so that
    // `search` compares keys of equal width.
    entries_[static_cast<std::size_t>(i)] = {text::fixedWidth(key, spec_->keyWidth), record};
}

int AccessTable::search(std::string_view key) const {
    int low = 0;
    int high = spec_->searchEntries;
    while (true) {
        int middle = (low + high) / 2;
        std::string_view entryKey = entries_[static_cast<std::size_t>(middle)].key;
        int cmp = key.compare(entryKey);
        if (cmp < 0) {
            high = middle;
        } else if (cmp > 0) {
            low = middle;
        } else {
            return middle;
        }
        // Ends once `low` and `high` are adjacent; `low` is then the last entry not above `key`,
        // raised to 1 because entry 0 is never a table entry. Example with searchEntries 8 and a
        // key between entries 3 and 4: middle 4 sets high to 4, middle 2 sets low to 2, middle 3
        // sets low to 3, and 3 is returned.
        if (high - low < 2) return low < 1 ? 1 : low;
    }
}

void AccessTable::removeEntry(int k, std::int32_t endRecord) {
    const int n = spec_->tableEntries;
    // Requires k in 1..N; with k equal to N nothing moves and only the end entry is written.
    for (int i = k; i < n; ++i)
        entries_[static_cast<std::size_t>(i)] = entries_[static_cast<std::size_t>(i) + 1];
    entries_[static_cast<std::size_t>(n)] = {text::highSentinel(spec_->keyWidth), endRecord};
}

std::string AccessTable::serialize() const {
    std::string out;
    out.reserve(static_cast<std::size_t>(size()) * (spec_->keyWidth + 12));
    for (int i = 1; i <= size(); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        out += e.key;
        out += "\r\n";
        // An empty entry writes no number, so it becomes two empty lines, which `parse` reads back
        // as an empty entry.
        if (!e.empty()) {
            out += ' ';
            out += std::to_string(e.record);
        }
        out += "\r\n";
    }
    return out;
}

namespace {
// Splits at LF, dropping a CR before it. Keys never hold characters below the blank, so a
// CR or LF can only be a line end.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::string_view line = bytes.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A text ending in LF yields no final empty line, because the loop stops once `start`
        // reaches the end.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool parseRecordNumber(std::string_view line, std::int32_t& out) {
    std::string_view t = text::trim(line);
    // Trimming drops the blank that `serialize` writes before the number. At most 10 digits are
    // accepted and summed in 64 bits, so the sum cannot overflow before the int32 limit check.
    if (t.empty() || t.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > 2147483647) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}
}  // namespace

Result<AccessTable> AccessTable::parse(const KeyedFileSpec& spec, std::string_view bytes,
                                       const std::string& displayName) {
    AccessTable table(spec, 0);
    const int n = spec.tableEntries;
    std::vector<std::string_view> lines = splitLines(bytes);
    // Only the first 2N lines are read; any lines after them are ignored.
    if (lines.size() < static_cast<std::size_t>(2 * n)) {
        return corrupt(displayName, "the access table has " + std::to_string(lines.size()) +
                                        " lines; it needs " + std::to_string(2 * n));
    }
    for (int i = 1; i <= n; ++i) {
        std::string_view keyLine = lines[static_cast<std::size_t>(2 * i - 2)];
        std::string_view numberLine = lines[static_cast<std::size_t>(2 * i - 1)];
        Entry& e = table.entries_[static_cast<std::size_t>(i)];
        // Both lines blank is the form `serialize` gives an empty entry.
        if (keyLine.empty() && text::trim(numberLine).empty()) {
            e = {};
            continue;
        }
        std::int32_t record = 0;
        if (!parseRecordNumber(numberLine, record)) {
            return corrupt(displayName,
                           "line " + std::to_string(2 * i) + " does not hold a record number");
        }
        e = {text::fixedWidth(keyLine, spec.keyWidth), record};
    }
    return table;
}

}  // namespace store
