// Building the records of the language table and writing them as six parallel column files.
#include "column_files.h"

#include <algorithm>

#include "text/fixed_field.h"
#include "text/numeric.h"

namespace langdata {

// The language is used unpadded, the window and element are padded to their fixed widths, and the
// number is two zero-padded digits. Equal-length keys therefore compare field by field.
std::string textKey(std::string_view language, std::string_view window, std::string_view element,
                    int number) {
    return std::string(language) + text::fixedWidth(window, kWindowWidth) +
           text::fixedWidth(element, kElementWidth) + text::zeroPadded(number, 2);
}

std::string textKey(const TextRecord& record) {
    return textKey(record.language, record.window, record.element, record.number);
}

// Offsetting the number by 100 writes 5 as "105" and 42 as "142".
std::string numberColumn(int number) {
    return std::to_string(100 + number);
}

// The length is the text's byte count offset by 1000, so 42 bytes are written as "1042".
std::string lengthColumn(std::size_t length) {
    return std::to_string(1000 + static_cast<int>(length));
}

// Each source row yields two records, Spanish then English. The reserve covers both.
std::vector<TextRecord> buildRecords(const std::vector<SourceRow>& rows) {
    std::vector<std::pair<std::string, TextRecord>> keyed;
    keyed.reserve(rows.size() * 2);
    for (const SourceRow& row : rows) {
        for (auto [language, text] :
             {std::pair{kSpanish, &row.spanish}, std::pair{kEnglish, &row.english}}) {
            TextRecord record{std::string(language), row.window, row.element, row.number, *text};
            std::string key = textKey(record);
            keyed.emplace_back(std::move(key), std::move(record));
        }
    }
    // Keys are compared as unsigned bytes, the order in which the table's search walks them.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so records with equal keys may come out in either order.
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    std::vector<TextRecord> records;
    records.reserve(keyed.size());
    for (auto& [key, record] : keyed) records.push_back(std::move(record));
    return records;
}

// Line n of each of the six strings belongs to the same record n, in the records' order, with
// every line ending in CRLF. Unlike in the key, the element is written unpadded here.
std::array<std::string, 6> columnFiles(const std::vector<TextRecord>& records) {
    constexpr std::string_view kLineEnd = "\r\n";
    std::array<std::string, 6> files;
    for (const TextRecord& record : records) {
        const std::array<std::string, 6> columns = {
            record.language, text::fixedWidth(record.window, kWindowWidth),
            record.element,  numberColumn(record.number),
            record.text,     lengthColumn(record.text.size()),
        };
        for (std::size_t i = 0; i < files.size(); ++i) {
            files[i] += columns[i];
            files[i] += kLineEnd;
        }
    }
    return files;
}

}  // namespace langdata
