// Memory-file bytes written out by hand for the tests: one 52-byte record from its four text
// fields and two links, and the text of an access table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace memory_test {

inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

inline std::string int16(int value) {
    const auto v = static_cast<std::uint16_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Bank (3), mode (5), frequency (10), comment (30), previous and next record (16-bit LE).
inline std::string record(const std::string& bank, const std::string& mode,
                          const std::string& frequency, const std::string& comment, int prev,
                          int next) {
    return padded(bank, 3) + padded(mode, 5) + padded(frequency, 10) + padded(comment, 30) +
           int16(prev) + int16(next);
}

inline std::string header(const std::string& count, int prev, int next) {
    return record(std::string(3, '\x02'), std::string(5, '\x02'), std::string(10, '\x02'), count,
                  prev, next);
}

inline std::string endRecord(const std::string& count, int prev, int next) {
    return record(std::string(3, '\xFE'), std::string(5, '\xFE'), std::string(10, '\xFE'), count,
                  prev, next);
}

// A file of `count` records: header, end record and memories of bank 001 in USB on 3, 4, 5 ...
// Hz, in key order (no bank record: the file command's check does not ask for one).
inline std::string fileOf(int count) {
    std::string bytes = header(std::to_string(count), 2, 3) + endRecord(" 2", count, 1);
    bytes.reserve(static_cast<std::size_t>(count) * 52);
    for (int n = 3; n <= count; ++n) {
        std::string hz = std::to_string(n);
        hz.insert(0, 10 - hz.size(), '0');
        bytes += record("001", "USB", hz, "", n == 3 ? 1 : n - 1, n == count ? 2 : n + 1);
    }
    return bytes;
}

// A table file: entry 1 the header, then (key, record) for `entries`, then the end record's
// entry up to entry 100; each entry is a key line and a number line after one blank.
struct Entry {
    std::string key;
    int record;
};
inline std::string table(const std::vector<Entry>& entries, int endRecordNumber = 2) {
    std::string out = std::string(18, '\x02') + "\r\n 1\r\n";
    for (const Entry& e : entries) out += e.key + "\r\n " + std::to_string(e.record) + "\r\n";
    for (std::size_t i = entries.size() + 2; i <= 100; ++i)
        out += std::string(18, '\xFE') + "\r\n " + std::to_string(endRecordNumber) + "\r\n";
    return out;
}

}  // namespace memory_test
