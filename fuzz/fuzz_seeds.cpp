// Writes the seed corpora of the two fuzz targets into a folder: for each of the nine keyed
// files, an empty file and a small file with records out of disk order and a deleted record,
// each with and without its ".IND", and those tables alone for the table target.
// Usage: fuzz_seeds FOLDER   (makes FOLDER/keyed_file and FOLDER/access_table)
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/access_table.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, in binary mode, so the seed gets the bytes exactly as they
// are on disk.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates any earlier content, so running the tool again replaces each seed instead of appending
// to it.
void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Header record 1, end record 2 and a fresh table, as an initialisation leaves them.
bool makeEmpty(const store::KeyedFileSpec& spec, const fs::path& dir) {
    // Both records start from the layout. Each key field gets a sentinel at that field's own
    // width: the low one in the header and the high one in the end record.
    store::Record header(*spec.layout), end(*spec.layout);
    for (int f = 0; f < spec.keyFields; ++f) {
        const auto width = static_cast<std::size_t>(spec.layout->fields[std::size_t(f)].width);
        header.setText(f, text::lowSentinel(width));
        end.setText(f, text::highSentinel(width));
    }
    // The header is given the count 2, and its prev and next both become 2. The end record's prev
    // and next both become 1, so the two records link only to each other.
    store::writeCountField(spec, header, 2, true);
    header.setNumber(spec.prevField(), 2);
    header.setNumber(spec.nextField(), 2);
    end.setNumber(spec.prevField(), 1);
    end.setNumber(spec.nextField(), 1);
    auto file = store::RecordFile::create(dir / std::string(spec.fileName), *spec.layout, "");
    // Record 1 is written before record 2. If the create or either write fails, the function
    // returns false and main stops with exit code 1.
    if (!file || !(*file)->write(1, header) || !(*file)->write(2, end)) return false;
    // The table for two records is serialised beside the data file, under the spec's table name.
    writeAll(dir / std::string(spec.tableName), store::AccessTable(spec, 2).serialize());
    return true;
}

// [file][flags][record bytes length, 2 bytes][variation][records][table]
std::string keyedSeed(int index, int flags, int variation, const std::string& dat,
                      const std::string& ind) {
    // The seed starts with five header bytes. For example, index 3, flags 1, a 300-byte dat and
    // variation 17 give 03 01 2C 01 11. The length is little-endian and keeps only the low 16 bits
    // of dat.size().
    std::string seed;
    seed += static_cast<char>(index);
    seed += static_cast<char>(flags);
    seed += static_cast<char>(dat.size() & 0xFF);
    seed += static_cast<char>((dat.size() >> 8) & 0xFF);
    seed += static_cast<char>(variation);
    // Nothing separates the record bytes from the table bytes; only the length field marks where
    // the table begins.
    return seed + dat + ind;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the output folder, is accepted; anything else prints the usage line
    // and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out / "keyed_file");
    fs::create_directories(out / "access_table");
    store::setDurableWrites(false);

    const auto specs = store::allKeyedFiles();
    // One pass per keyed file. Its position i becomes the first byte of every seed it produces, in
    // both targets.
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const store::KeyedFileSpec& spec = *specs[i];
        const std::string id(spec.id);
        // mkdtemp replaces the six X's in place and creates the directory, which is why pattern
        // must be a mutable string. Each spec works in a fresh folder of its own.
        std::string pattern = (fs::temp_directory_path() / "tsfrec-seeds-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 1;
        const fs::path dir = pattern;
        const fs::path dat = dir / std::string(spec.fileName);
        const fs::path ind = dir / std::string(spec.tableName);
        const int index = static_cast<int>(i);

        // The empty seeds hold the two-record data file and its table exactly as makeEmpty wrote
        // them.
        if (!makeEmpty(spec, dir)) return 1;
        writeAll(out / "keyed_file" / (id + "-empty"),
                 keyedSeed(index, 1, 0, readAll(dat), readAll(ind)));
        // A table seed is the index byte followed by the table bytes alone, with no header.
        writeAll(out / "access_table" / (id + "-empty"), static_cast<char>(index) + readAll(ind));

        // Twelve records inserted out of key order, one of them deleted again.
        auto opened = store::KeyedFile::open(spec, dir);
        if (!opened) return 1;
        store::KeyedFile& file = **opened;
        const auto width = static_cast<std::size_t>(spec.keyWidth);
        std::int32_t deleted = 0;
        std::string deletedKey;
        for (int j = 0; j < 12; ++j) {
            // Since 5 and 12 share no factor, k runs 0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7, each
            // value once, so keys arrive out of order. k = 6, the seventh insert, is remembered
            // for removal.
            const int k = (j * 5) % 12;
            store::Record r(*spec.layout);
            // For k = 6 the text is "G-42", fitted to the key width by fixedWidth and laid over
            // the first width bytes of an otherwise fresh record.
            std::string key = text::fixedWidth(
                std::string(1, static_cast<char>('A' + k)) + "-" + std::to_string(k * 7), width);
            r.bytes().replace(0, width, key);
            auto added = file.insert(r);
            // A missing result or record number 0 is treated as failure.
            if (!added || *added == 0) return 1;
            if (k == 6) {
                deleted = *added;
                deletedKey = key;
            }
        }
        // The record is removed by both its number and its key, so the small seeds contain a
        // deleted record. The table is then rebuilt over what remains.
        if (!file.remove(deleted, deletedKey) || !file.rebuildTable()) return 1;
        // The keyed file object is destroyed before its data and table files are read back.
        opened->reset();
        const std::string records = readAll(dat), table = readAll(ind);
        // The same records and table feed three seeds that differ in the flags and variation
        // bytes. The "notable" one carries flags 0 and no table bytes at all.
        writeAll(out / "keyed_file" / (id + "-small"), keyedSeed(index, 1, 17, records, table));
        writeAll(out / "keyed_file" / (id + "-small-lower"),
                 keyedSeed(index, 3, 99, records, table));
        writeAll(out / "keyed_file" / (id + "-small-notable"),
                 keyedSeed(index, 0, 200, records, ""));
        writeAll(out / "access_table" / (id + "-small"), static_cast<char>(index) + table);
        // The temp folder is removed only after every seed for this spec has been written.
        fs::remove_all(dir);
    }
    return 0;
}
