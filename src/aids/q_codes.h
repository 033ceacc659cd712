// The Q codes the operator can look up: 66 entries in a fixed order, each a main entry (a code,
// its question and answer) or a continuation line with one value of the scale its main entry
// asks for. A continuation line carries its main entry's code.
#pragma once

#include <span>
#include <string>

namespace aids {

struct QCode {
    std::string code;  // three characters
    std::string text;  // Windows-1252, at most 255 characters
};

inline constexpr int kQCodeCount = 66;

// Entries 1 to 66 at positions 0 to 65. Built once, on first use; the texts are stored bytes.
std::span<const QCode> qCodes();

}  // namespace aids
