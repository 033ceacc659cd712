// tsfrec-geodata: the column files of the five reference files (data/PAIS01.CSV .. PRE05.CSV)
// from their readable sources (countries.tsv, regions.tsv, provinces.tsv, cities.tsv,
// prefixes.tsv: UTF-8, one record a line, the fields of the column files in their order,
// separated by tabs). Lines are sorted by their key as the files store it; an empty value of a
// field with a "none" marker is written as the marker.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "store/keyed_files.h"
#include "store/reference_load.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace {

struct Set {
    const store::KeyedFileSpec* spec;
    const char* source;
};

const Set kSets[] = {{&store::kPaises, "countries.tsv"},
                     {&store::kRegiones, "regions.tsv"},
                     {&store::kProvincias, "provinces.tsv"},
                     {&store::kCiudades, "cities.tsv"},
                     {&store::kPrefijos, "prefixes.tsv"}};

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == separator)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

bool generate(const Set& set, const std::string& sourceDir, const std::string& outDir) {
    const std::string source = sourceDir + "/" + set.source;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "tsfrec-geodata: cannot read " << source << "\n";
        return false;
    }
    const std::vector<store::ColumnFile> columns = store::columnFiles(*set.spec);
    const store::RecordLayout& layout = *set.spec->layout;
    std::map<std::string, std::vector<std::string>> rows;  // by key, in byte order
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
        if (line.empty()) continue;
        std::vector<std::string> fields = split(line, '\t');
        if (fields.size() != columns.size()) {
            std::cerr << where() << fields.size() << " fields, " << columns.size() << " expected\n";
            return false;
        }
        std::string key;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto bytes = text::cp1252::fromUtf8(fields[c]);
            if (!bytes) {
                std::cerr << where() << "\"" << fields[c] << "\" has no Windows-1252 form\n";
                return false;
            }
            fields[c] = *bytes;
            const store::ColumnFile& column = columns[c];
            if (column.field < set.spec->keyFields) {
                auto width = static_cast<std::size_t>(layout.fields[column.field].width);
                key += text::fixedWidth(fields[c], width);
            }
            if (fields[c].empty() && !column.blankMarker.empty())
                fields[c] = std::string(column.blankMarker);
        }
        if (!rows.emplace(key, std::move(fields)).second) {
            std::cerr << where() << "the key is there twice\n";
            return false;
        }
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::string bytes;
        for (const auto& [key, fields] : rows) bytes += fields[c] + "\r\n";
        const std::string target = outDir + "/" + std::string(columns[c].name);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            std::cerr << "tsfrec-geodata: cannot write " << target << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tsfrec-geodata SOURCE_DIR OUT_DIR\n";
        return 2;
    }
    for (const Set& set : kSets)
        if (!generate(set, argv[1], argv[2])) return 1;
    return 0;
}
