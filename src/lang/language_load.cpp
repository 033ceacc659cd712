// Column files to "IDIOMAS.DAT", checked whole before anything is written.
#include "lang/language_load.h"

#include <array>
#include <vector>

#include "store/chained_file.h"
#include "store/data_dir.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace lang {

namespace {

// One column per file, in the order IDIOMA01 to IDIOMA06: columns 0 to 3 are the four key fields,
// column 4 the text and column 5 the text length.
constexpr int kColumns = 6;

std::string columnName(int column) {
    return "IDIOMA0" + std::to_string(column + 1) + ".CSV";
}

store::Error lineError(int column, std::size_t line, const std::string& what) {
    return store::refused(columnName(column), "line " + std::to_string(line + 1) + ": " + what);
}

// The four key fields of one line of the files.
std::array<std::string, 4> keyFields(const std::array<std::vector<std::string>, kColumns>& files,
                                     std::size_t line) {
    // The number column's first character is dropped before the value is fitted to the key field.
    // For example, "X07" gives "07". A number of one character or none gives an empty field.
    const std::string& number = files[3][line];
    auto width = [](int field) { return store::fieldWidth(store::kIdiomas, field); };
    return {text::fixedWidth(files[0][line], width(0)), text::fixedWidth(files[1][line], width(1)),
            text::fixedWidth(files[2][line], width(2)),
            text::fixedWidth(number.size() > 1 ? number.substr(1) : std::string(), width(3))};
}

}  // namespace

store::Status loadLanguageTable(const std::filesystem::path& dir) {
    // All six files are read whole before any check. Each file is compared with the first one, so
    // a short file is named, not IDIOMA01.
    std::array<std::vector<std::string>, kColumns> files;
    for (int c = 0; c < kColumns; ++c) {
        auto lines = store::readLines(store::resolveFile(dir, columnName(c)), columnName(c));
        if (!lines) return lines.error();
        files[c] = std::move(*lines);
        if (files[c].empty()) return store::refused(columnName(c), "the file has no line");
        if (files[c].size() != files[0].size()) {
            return store::refused(columnName(c), "the file has " + std::to_string(files[c].size()) +
                                                     " lines but IDIOMA01.CSV has " +
                                                     std::to_string(files[0].size()));
        }
    }
    const std::size_t lines = files[0].size();
    // Two records beyond the texts are needed, the header and the end record. A table of 100
    // records therefore takes at most 98 lines.
    if (lines + 2 > static_cast<std::size_t>(store::kIdiomas.maxRecords)) {
        return store::refused("IDIOMA01.CSV", "more lines than the language table can hold");
    }

    store::Record record(*store::kIdiomas.layout);
    std::array<std::string, 4> previous;
    // This first pass only checks the lines. Nothing is written until every line has passed, so
    // any refusal leaves the old file as it was.
    for (std::size_t line = 0; line < lines; ++line) {
        for (int c = 0; c < kColumns; ++c) {
            for (unsigned char ch : files[c][line]) {
                if (text::cp1252::isUndefined(ch)) {
                    return lineError(
                        c, line, "byte " + std::to_string(ch) + " is not a Windows-1252 character");
                }
            }
        }
        std::array<std::string, 4> key = keyFields(files, line);
        for (int f = 0; f < 4; ++f) {
            // Key field f comes from column f, so the error names that column's file.
            if (store::unstorableKeyChar(key[f]))
                return lineError(f, line, "the key holds a character that cannot be stored");
        }
        if (line > 0 && !(previous < key)) {
            int f = 0;
            while (f < 3 && key[f] == previous[f]) ++f;
            return lineError(f, line,
                             "the key does not follow the key of line " + std::to_string(line) +
                                 " in ascending order");
        }
        previous = key;
        // The length is stored as 1000 plus the length in the first four characters. For example,
        // "1012" gives 12, and "0999" gives -1, which is refused.
        double length = text::numericValue(files[5][line].substr(0, 4)) - 1000;
        if (length < 0 || length > 128) {
            return lineError(5, line, "the text length must be 1000 to 1128 (1000 + length)");
        }
    }

    // Header 1, text records 2 .. lines + 1, end record lines + 2, chained in file order.
    store::ChainedFile file(store::kIdiomas, lines);
    // The second pass builds the records from values the first pass has already accepted.
    for (std::size_t line = 0; line < lines; ++line) {
        std::array<std::string, 4> key = keyFields(files, line);
        // The record is cleared so that no field of the previous line carries over.
        record.clear();
        for (int f = 0; f < 4; ++f) record.setText(f, key[f]);
        record.setText(store::idiomas::Texto, files[4][line]);
        record.setInteger(
            store::idiomas::Longitud,
            static_cast<std::int32_t>(text::numericValue(files[5][line].substr(0, 4)) - 1000));
        file.append(record);
    }
    // This is the only write, and it is reached only after every check has passed.
    return store::replaceFile(dir, store::kIdiomas.fileName, file.bytes());
}

}  // namespace lang
