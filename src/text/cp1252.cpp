// Windows-1252 to and from UTF-8 through the table of the bytes 0x80 to 0x9F.
#include "text/cp1252.h"

#include <array>

namespace text::cp1252 {

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined bytes keep their own number (C1 controls).
// The other bytes are the characters of the same number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t characterOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // The table holds nothing above U+FFFF.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct Decoded {
    std::optional<char32_t> character;  // nullopt for a malformed sequence
    std::size_t length;                 // bytes consumed, at least 1
};

// Decodes the character at `at`. A malformed sequence consumes its longest well-formed start
// (at least one byte), so that one bad sequence is one replacement.
Decoded decodeAt(std::string_view utf8, std::size_t at) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    // Bounds of the second byte exclude overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {std::nullopt, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= utf8.size()) return {std::nullopt, k};
        auto next = static_cast<unsigned char>(utf8[at + k]);
        if (next < low || next > high) return {std::nullopt, k};
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

}  // namespace

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) appendUtf8(out, characterOf(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Decoded d = decodeAt(utf8, at);
        if (!d.character) return std::nullopt;
        std::optional<unsigned char> byte = byteOf(*d.character);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        at += d.length;
    }
    return out;
}

std::string fromUtf8Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Decoded d = decodeAt(utf8, at);
        std::optional<unsigned char> byte =
            d.character ? byteOf(*d.character) : std::optional<unsigned char>{};
        out += byte ? static_cast<char>(*byte) : '?';
        at += d.length;
    }
    return out;
}

namespace {

// The letters without their marks of U+0100..U+024F and U+1E00..U+1EFF, from the Unicode
// decompositions ('?' where a character is no Latin letter with marks).
constexpr std::string_view kLatinExtended =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
    "lLlNnNnNnn??OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?"
    "b??????????????????????I????????Oo?????????????Uu????Zz?????????"
    "?????????????AaIiOoUuUuUuUuUu?AaAa??GgGgKkOoOo??j???Gg??NnAa????"
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh??????AaEeOoOoOoOoYy??????ACc???"
    "??????Ee????????";
constexpr std::string_view kLatinAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy??????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????";

char withoutMarks(char32_t c) {
    if (c >= 0x100 && c < 0x100 + kLatinExtended.size()) return kLatinExtended[c - 0x100];
    if (c >= 0x1E00 && c < 0x1E00 + kLatinAdditional.size()) return kLatinAdditional[c - 0x1E00];
    return '?';
}

}  // namespace

std::string closest(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = decodeAt(text, at);
        if (!d.character) return std::string(text);  // not UTF-8: Windows-1252 already
        at += d.length;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = decodeAt(text, at);
        std::optional<unsigned char> byte =
            d.character ? byteOf(*d.character) : std::optional<unsigned char>{};
        out += byte ? static_cast<char>(*byte) : d.character ? withoutMarks(*d.character) : '?';
        at += d.length;
    }
    return out;
}

}  // namespace text::cp1252
