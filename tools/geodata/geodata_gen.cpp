// tsfrec-geodata: the column files of the five reference files (data/PAIS01.CSV .. PRE05.CSV)
// and the prefixes' positions (PRE06.CSV, PRE07.CSV) from their readable sources
// (countries.tsv, regions.tsv, provinces.tsv, cities.tsv, prefixes.tsv: UTF-8, one record a
// line, the fields of the column files in their order, separated by tabs). Lines are sorted by
// their key as the files store it; an empty value of a field with a "none" marker is written as
// the marker. Also the map's land outlines (TIERRA.TXT) from land.tsv (land_outlines_gen.h).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "land_outlines_gen.h"
#include "store/keyed_files.h"
#include "store/reference_load.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace {

// A column file beside a set that its load does not read, aligned with it line by line: a
// number in decimal digits between -limit and limit.
struct ExtraColumn {
    const char* name;
    double limit;
};

struct Set {
    const store::KeyedFileSpec* spec;
    const char* source;
    std::vector<ExtraColumn> extra;
};

// The prefixes' positions: latitude (north positive) and longitude (east positive) in degrees.
const Set kSets[] = {{&store::kPaises, "countries.tsv", {}},
                     {&store::kRegiones, "regions.tsv", {}},
                     {&store::kProvincias, "provinces.tsv", {}},
                     {&store::kCiudades, "cities.tsv", {}},
                     {&store::kPrefijos, "prefixes.tsv", {{"PRE06.CSV", 90}, {"PRE07.CSV", 180}}}};

// A decimal number as the extra columns hold it: an optional minus, digits, an optional point
// with digits; within [-limit, limit].
bool isDecimal(const std::string& text, double limit) {
    static const std::regex pattern("-?[0-9]+(\\.[0-9]+)?");
    if (!std::regex_match(text, pattern)) return false;
    const double value = std::strtod(text.c_str(), nullptr);
    return value >= -limit && value <= limit;
}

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
    std::vector<std::string> names;
    for (const store::ColumnFile& column : columns) names.emplace_back(column.name);
    for (const ExtraColumn& extra : set.extra) names.emplace_back(extra.name);
    const store::RecordLayout& layout = *set.spec->layout;
    std::map<std::string, std::vector<std::string>> rows;  // by key, in byte order
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
        if (line.empty()) continue;
        std::vector<std::string> fields = split(line, '\t');
        if (fields.size() != names.size()) {
            std::cerr << where() << fields.size() << " fields, " << names.size() << " expected\n";
            return false;
        }
        for (std::size_t e = 0; e < set.extra.size(); ++e) {
            if (!isDecimal(fields[columns.size() + e], set.extra[e].limit)) {
                std::cerr << where() << "\"" << fields[columns.size() + e]
                          << "\" is not a number of " << set.extra[e].name << "\n";
                return false;
            }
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
            if (!column.blankMarker.empty()) {
                // The load stores a blank field for a line that begins with the marker.
                if (fields[c].starts_with(column.blankMarker)) {
                    std::cerr << where() << "\"" << fields[c] << "\" would be read as a blank "
                              << column.name << "\n";
                    return false;
                }
                if (fields[c].empty()) fields[c] = std::string(column.blankMarker);
            }
        }
        if (!rows.emplace(key, std::move(fields)).second) {
            std::cerr << where() << "the key is there twice\n";
            return false;
        }
    }
    for (std::size_t c = 0; c < names.size(); ++c) {
        std::string bytes;
        for (const auto& [key, fields] : rows) bytes += fields[c] + "\r\n";
        const std::string target = outDir + "/" + names[c];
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
    return geodata::writeLandOutlines(std::string(argv[1]) + "/land.tsv",
                                      std::string(argv[2]) + "/TIERRA.TXT")
               ? 0
               : 1;
}
