// libFuzzer target: reads arbitrary bytes as the ".IND" access table of one of the nine keyed
// files (the first byte picks which) and checks that what parses writes back to bytes that
// parse to the same table, and that searching and removing entries of any table is safe.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/access_table.h"
#include "store/keyed_files.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_access_table: %s\n", what);
    std::abort();
}

bool sameEntries(const store::AccessTable& a, const store::AccessTable& b) {
    if (a.size() != b.size()) return false;
    for (int i = 1; i <= a.size(); ++i)
        if (a.entry(i).key != b.entry(i).key || a.entry(i).record != b.entry(i).record)
            return false;
    return true;
}

// serialize -> parse gives the same entries, and serializing that gives the same bytes.
void checkRoundTrip(const store::AccessTable& table) {
    const std::string once = table.serialize();
    auto again = store::AccessTable::parse(table.spec(), once, "ROUND.IND");
    if (!again) fail("a serialized table does not parse");
    if (!sameEntries(table, *again)) fail("a serialized table parses to other entries");
    if (again->serialize() != once) fail("serializing twice gives other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto specs = store::allKeyedFiles();
    const store::KeyedFileSpec& spec = *specs[data[0] % specs.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto parsed = store::AccessTable::parse(spec, bytes, std::string(spec.tableName));
    if (!parsed) return 0;
    store::AccessTable& table = *parsed;

    const auto width = static_cast<std::size_t>(spec.keyWidth);
    for (int i = 1; i <= table.size(); ++i) {
        const auto& e = table.entry(i);
        if (!e.empty() && e.key.size() != width) fail("an entry's key is not at the key width");
        if (e.record < 0) fail("a negative record number was accepted");
    }
    checkRoundTrip(table);

    // Search with every key the table holds and with keys just around them: the answer is
    // always an entry the search may examine, whatever order the file put its keys in.
    for (int i = 1; i <= table.size(); ++i) {
        std::string key = table.entry(i).key;
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1 && !key.empty()) key.back() = static_cast<char>(key.back() + 1);
            if (variant == 2) key.resize(width / 2);
            const int found = table.search(key);
            if (found < 1 || found >= spec.searchEntries) fail("the search left its range");
        }
    }

    // Removing entries keeps the table whole and its bytes stable.
    const int removals = 1 + (size > 1 ? data[1] % 4 : 0);
    for (int r = 0; r < removals; ++r) {
        const int k = 1 + static_cast<int>((size + static_cast<std::size_t>(r) * 7919) %
                                           static_cast<std::size_t>(table.size()));
        table.removeEntry(k, 2);
        const auto& last = table.entry(table.size());
        if (last.key != std::string(width, '\xFE') || last.record != 2)
            fail("the last entry after a removal is not the end entry");
    }
    checkRoundTrip(table);
    return 0;
}
