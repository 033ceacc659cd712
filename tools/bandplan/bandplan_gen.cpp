// Writes the shipped band-plan column files F1.CSV .. F5.CSV (Windows-1252, CR LF) from the
// readable table iaru_r1_hf.txt (UTF-8, one segment a line: start|end|band|Spanish|English).
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_file.h"
#include "text/cp1252.h"

namespace {

// Every table line must give exactly this many fields; field c of each line goes to the file
// F<c+1>.CSV.
constexpr int kColumns = 5;
// The most bytes each field may hold once converted to Windows-1252, in table order. The check
// runs before any comma quoting, so a quoted value is stored two bytes longer.
constexpr std::array<std::size_t, kColumns> kWidths = {5, 5, 4, 40, 40};

// The fields of one table line split at '|'.
std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t bar = line.find('|', from);
        // On the last field bar is npos, so the length npos - from runs to the end of the line.
        out.emplace_back(line.substr(from, bar - from));
        if (bar == std::string_view::npos) return out;
        from = bar + 1;
    }
}

// Prints "where: what" and returns 1, so callers can return it as main's exit status.
int fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2; faults in the table or in writing exit with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLE OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string table = argv[1];
    const std::filesystem::path outDir = argv[2];
    // Opened in binary so a CR LF line keeps its CR, which is then dropped by hand.
    std::ifstream in(table, std::ios::binary);
    if (!in) return fail(table, "cannot open the table");

    std::array<std::vector<std::string>, kColumns> columns;
    std::string line;
    // number counts every line, blank and '#' lines too, so messages name the line as an editor
    // shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::string where = table + " line " + std::to_string(number);
        const auto fields = split(line);
        if (fields.size() != kColumns) return fail(where, "expected 5 fields separated by '|'");
        for (int c = 0; c < kColumns; ++c) {
            std::optional<std::string> bytes = text::cp1252::fromUtf8(fields[c]);
            if (!bytes)
                return fail(where, "field " + std::to_string(c + 1) +
                                       " is not text of Windows-1252 characters");
            // The width counts Windows-1252 bytes, so "é" (two bytes in UTF-8) counts as one.
            if (bytes->empty() || bytes->size() > kWidths[c]) {
                return fail(where, "field " + std::to_string(c + 1) + " must hold 1 to " +
                                       std::to_string(kWidths[c]) + " characters");
            }
            if (bytes->find('"') != std::string::npos)
                return fail(where, "field " + std::to_string(c + 1) + " holds a double quote");
            // A comma would split the value in a spreadsheet: such values are quoted.
            if (bytes->find(',') != std::string::npos) *bytes = '"' + *bytes + '"';
            // Each accepted line adds one value to every column, so row i of every F file is the
            // same segment.
            columns[c].push_back(std::move(*bytes));
        }
    }
    // Nothing is written until every table line has passed; a failed write stops at that file.
    for (int c = 0; c < kColumns; ++c) {
        const std::string name = "F" + std::to_string(c + 1) + ".CSV";
        if (auto s = store::writeLines(outDir / name, columns[c], name); !s)
            return fail(name, s.text());
    }
    return 0;
}
