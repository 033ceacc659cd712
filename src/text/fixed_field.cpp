// Fixed-width text fields and sentinel keys.
#include "text/fixed_field.h"

namespace text {

std::string fixedWidth(std::string_view value, std::size_t width) {
    // substr cuts a longer value and resize pads a shorter one: "AB" at width 4 is "AB  ", and
    // "ABCDEF" becomes "ABCD".
    std::string out(value.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string_view trimRight(std::string_view value) {
    auto end = value.find_last_not_of(' ');
    // An empty or all-blank value has no non-blank byte, so npos yields the empty view.
    return end == std::string_view::npos ? std::string_view{} : value.substr(0, end + 1);
}

std::string_view trim(std::string_view value) {
    auto begin = value.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return trimRight(value.substr(begin));
}

std::string_view trimWhitespace(std::string_view value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    return value;
}

std::string upperAscii(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        // Only ASCII letters change, so Windows-1252 letters above 0x7F keep their bytes.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Texts of different lengths never match; otherwise each byte pair is compared after folding a
    // to z.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string lowSentinel(std::size_t width) {
    // Each sentinel key fills the whole field with the one character.
    return std::string(width, kLowSentinel);
}
std::string highSentinel(std::size_t width) {
    return std::string(width, kHighSentinel);
}

}  // namespace text
