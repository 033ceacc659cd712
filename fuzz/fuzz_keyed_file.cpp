// libFuzzer target: writes the input as a keyed record file (the first byte picks which of the
// nine) and optionally its ".IND", opens it and runs every engine operation on it: searches,
// steps, range and whole walks, insert, update, delete, table rebuild and the full file check.
// Nothing may crash, hang or loop. When the check finds the records sound, the operations must
// also give the right answers and leave the records sound.
//
// Input: [0] file (index mod 9)  [1] flags: bit 0 write the ".IND", bit 1 lower-case names
//        [2..3] length of the record bytes, little-endian  [4] variation byte
//        then the record bytes, then the ".IND" bytes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace {

namespace fs = std::filesystem;
using store::KeyedFile;
using store::Record;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_keyed_file: %s\n", what.c_str());
    std::abort();
}

// One folder for the whole run; every input empties it first.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tsfrec-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fail("cannot make a temporary folder");
        path_ = pattern;
        store::setDurableWrites(false);  // nothing here outlives the process
        // Every file keeps a chain index, a fine one, so that small inputs exercise it.
        store::setChainIndexPolicy({.recordsPerEntry = 0, .minSpacing = 2});
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& reset() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec))
            fs::remove_all(entry.path(), ec);
        return path_;
    }

  private:
    fs::path path_;
};

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Faults {
    bool checked = false;  // false: the check itself returned an error
    std::vector<std::string> records, table;
};

Faults check(const store::KeyedFileSpec& spec, const fs::path& dir) {
    Faults f;
    auto result = store::checkKeyedFile(spec, dir);
    if (!result) return f;
    f.checked = true;
    const std::string prefix = std::string(spec.fileName) + ":";
    for (const auto& line : *result)
        (line.starts_with(prefix) ? f.records : f.table).push_back(line);
    return f;
}

void requireSound(const store::KeyedFileSpec& spec, const fs::path& dir, const char* after) {
    Faults f = check(spec, dir);
    if (!f.checked) fail(std::string("the check failed after ") + after);
    if (!f.records.empty())
        fail(std::string("sound records got a fault after ") + after + ": " + f.records.front());
}

struct Link {
    std::int32_t record;
    std::string key;
};

// Runs the operations; `sound`: the check found no fault in the records.
void exercise(const store::KeyedFileSpec& spec, const fs::path& dir, KeyedFile& file, bool sound,
              std::uint8_t variation) {
    const auto width = static_cast<std::size_t>(spec.keyWidth);
    const std::int32_t count = file.recordCount();

    // The whole chain. The walks' loop guard stops a chain that goes round without reaching
    // the end record after at most count + 1 visits; going further would be a loop.
    const auto guard = static_cast<std::size_t>(count) + 1;
    std::vector<Link> chain;
    auto walked = file.walkAll([&](const Record& r, std::int32_t n) {
        chain.push_back({n, file.keyOf(r)});
        return chain.size() <= guard;
    });
    if (chain.size() > guard) fail("the walk passed its loop guard");
    std::set<std::string> keys;
    if (sound) {
        if (!walked) fail("walk of sound records: " + walked.text());
        for (std::size_t i = 1; i < chain.size(); ++i)
            if (!(chain[i - 1].key < chain[i].key)) fail("the walk is out of key order");
        for (const auto& l : chain) keys.insert(l.key);
    }

    // Searches for the keys of the first records on disk, changed a little and cut short.
    for (std::int32_t n = 1; n <= std::min<std::int32_t>(count, 12); ++n) {
        if (!file.read(n)) continue;
        std::string key = file.keyOf(file.buffer());
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1)
                key[variation % width] = static_cast<char>(key[variation % width] + 1);
            if (variant == 2) key.resize(width / 2);
            auto found = file.search(key);
            if (found && file.chainIndex()) {
                // The answer came through the chain index (a search that finds the index
                // wrong drops it): it is the first record of the chain, walked from the
                // header, whose key is not below the key searched.
                const std::int32_t at = file.position();
                const std::string full = text::fixedWidth(key, width);
                std::int32_t expected = 0;
                int expectedStatus = 2;
                auto walkedTo = file.walkAll([&](const Record& r, std::int32_t n) {
                    const std::string k = file.keyOf(r);
                    if (k < full) return true;
                    expected = n;
                    expectedStatus = k == full ? 1 : 2;
                    return false;
                });
                if (walkedTo) {
                    if (expected == 0) expected = file.position();  // the end record
                    if (expected != at || expectedStatus != *found)
                        fail("a search through the chain index stopped at the wrong record");
                }
            }
            if (sound) {
                if (!found) fail("search of sound records: " + found.error().text());
                const bool present = keys.contains(text::fixedWidth(key, width));
                if ((*found == 1) != present) fail("search gave the wrong status");
            }
        }
    }
    // Every key of the chain (a sample of it for long chains) is found where it is.
    if (sound) {
        const std::size_t stride = std::max<std::size_t>(1, chain.size() / 32);
        for (std::size_t i = variation % stride; i < chain.size(); i += stride) {
            auto found = file.search(chain[i].key);
            if (!found || *found != 1 || file.position() != chain[i].record)
                fail("a key of the chain was not found at its record");
        }
    }

    // Range walks over the first key field of a few records. Their guard is checked after the
    // visit, so a looping range may be visited count + 2 times before the error.
    const std::size_t rangeGuard = guard + 1;
    const auto firstWidth = static_cast<std::size_t>(spec.layout->fields[0].width);
    for (std::size_t i = 0; i < std::min<std::size_t>(chain.size(), 3); ++i) {
        const std::string prefix =
            chain[(i * 7 + variation) % chain.size()].key.substr(0, firstWidth);
        std::vector<std::int32_t> seen;
        auto s = file.walkRange(prefix, [&](const Record&, std::int32_t n) {
            seen.push_back(n);
            return seen.size() <= rangeGuard;
        });
        if (seen.size() > rangeGuard) fail("a range walk passed its loop guard");
        if (sound) {
            std::vector<std::int32_t> expected;
            for (const auto& l : chain)
                if (l.key.starts_with(prefix)) expected.push_back(l.record);
            if (!s || seen != expected) fail("a range walk gave other records than the chain");
        }
    }

    // Steps forward and back, more than once round the file.
    for (int direction = 0; direction < 2; ++direction) {
        if (!file.read(1)) break;
        std::vector<std::int32_t> shown;
        const std::int32_t steps = std::min<std::int32_t>(count + 3, 4000);
        for (std::int32_t i = 0; i < steps; ++i) {
            auto stepped = direction == 0 ? file.stepForward() : file.stepBack();
            if (!stepped) {
                if (sound) fail("a step in sound records: " + stepped.error().text());
                break;
            }
            shown.push_back(*stepped ? file.position() : 0);
        }
        if (sound) {
            // Forward: every record, nothing (the end), then the first again. Back: every
            // record from the last, then round again at once.
            std::vector<std::int32_t> expected;
            for (const auto& l : chain) expected.push_back(l.record);
            if (direction == 1) std::reverse(expected.begin(), expected.end());
            std::vector<std::int32_t> round = expected;
            if (direction == 0) round.push_back(0);
            if (chain.empty()) round = {0};
            std::vector<std::int32_t> cycle;
            while (cycle.size() < shown.size())
                cycle.insert(cycle.end(), round.begin(), round.end());
            cycle.resize(shown.size());
            if (shown != cycle) fail("the steps did not go round the chain");
        }
    }
    for (std::int32_t from : {2, count, static_cast<std::int32_t>(variation % (count + 1))}) {
        (void)file.stepForward(from);
        (void)file.stepBack(from);
    }

    // Insert a key next to one of the chain's, then delete it again.
    std::string newKey =
        chain.empty() ? std::string(width, 'M') : chain[variation % chain.size()].key;
    newKey[variation % width] = static_cast<char>('0' + variation % 75);
    Record added(*spec.layout);
    added.bytes().replace(0, width, newKey);
    auto inserted = file.insert(added);
    if (sound) {
        bool storable = std::all_of(newKey.begin(), newKey.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u >= 32 && u < 254;
        });
        if (!storable || count >= spec.maxRecords) {
            if (inserted) fail("an insert that should be refused was made");
        } else {
            if (!inserted) fail("insert into sound records: " + inserted.error().text());
            if ((*inserted == 0) != keys.contains(newKey)) fail("insert misjudged an existing key");
            if (*inserted > 0) {
                requireSound(spec, dir, "an insert");
                auto found = file.search(newKey);
                if (!found || *found != 1 || file.position() != *inserted)
                    fail("the inserted key is not found");
                if (auto s = file.remove(*inserted, newKey); !s) fail("delete: " + s.text());
                requireSound(spec, dir, "a delete");
                found = file.search(newKey);
                if (!found || *found != 2) fail("a deleted key is still found");
            }
        }
    }

    // Update and delete a record of the chain, and refuse them for records not shown.
    if (!chain.empty()) {
        const Link& target = chain[(variation / 3) % chain.size()];
        Record data(*spec.layout);
        if (file.read(target.record)) {
            data = file.buffer();
            data.bytes()[width] = static_cast<char>(data.bytes()[width] ^ 0x55);
            data.bytes().replace(0, width, std::string(width, 'Z'));  // an update keeps the key
            auto s = file.update(target.record, target.key, data);
            if (sound) {
                if (!s) fail("update: " + s.text());
                if (!file.read(target.record) || file.keyOf(file.buffer()) != target.key)
                    fail("an update changed the key");
                requireSound(spec, dir, "an update");
            }
        }
        if (file.update(1, target.key, data)) fail("the header was updated");
        if (file.remove(1, std::string(width, '\x02'))) fail("the header was deleted");
        auto s = file.remove(target.record, target.key);
        if (sound) {
            if (!s) fail("delete: " + s.text());
            requireSound(spec, dir, "a delete");
            auto found = file.search(target.key);
            if (!found || *found != 2) fail("a deleted key is still found");
        }
    }
    (void)file.remove(variation % (count + 2), std::string(width, ' '));

    // A new table: on sound records it must itself be sound.
    auto rebuilt = file.rebuildTable();
    if (sound) {
        if (!rebuilt) fail("rebuild: " + rebuilt.text());
        Faults f = check(spec, dir);
        if (!f.checked || !f.records.empty()) fail("the rebuild left faults in the records");
        // The region table carries its entries past 100 over from the old file unchanged.
        if (spec.fillLimit == spec.tableEntries && !f.table.empty())
            fail("a rebuilt table has a fault: " + f.table.front());
    }
    if (file.position() != 0 && rebuilt) fail("the rebuild left a current record");
    (void)file.stepForward();
    (void)file.stepBack();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    if (size < 5) return 0;
    const auto specs = store::allKeyedFiles();
    const store::KeyedFileSpec& spec = *specs[data[0] % specs.size()];
    const std::uint8_t flags = data[1];
    const std::size_t datLength = std::min<std::size_t>(data[2] | data[3] << 8, size - 5);
    const std::uint8_t variation = data[4];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);

    const fs::path& dir = scratch.reset();
    const bool lowerCase = flags & 2;
    auto name = [&](std::string_view n) { return lowerCase ? lower(n) : std::string(n); };
    writeBytes(dir / name(spec.fileName), rest.substr(0, datLength));
    if (flags & 1) writeBytes(dir / name(spec.tableName), rest.substr(datLength));

    Faults before = check(spec, dir);
    const bool sound = before.checked && before.records.empty();

    auto opened = KeyedFile::open(spec, dir, store::TableLoad::Optional);
    if (!opened) {
        // Sound records open; only a bad ".IND" may stop them.
        if (sound && opened.error().file != spec.tableName)
            fail("sound records do not open: " + opened.error().text());
        return 0;
    }
    exercise(spec, dir, **opened, sound, variation);
    opened->reset();
    (void)store::checkKeyedFile(spec, dir);
    return 0;
}
