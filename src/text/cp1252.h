// Windows-1252, the code page of every text in the data files, to and from UTF-8, the text of
// the windows. The windows convert at their boundary and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text::cp1252 {

// Every byte becomes one character. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the C1 controls of the same number, so fromUtf8 gives them back and
// any byte string survives the round trip.
std::string toUtf8(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; nullopt when the UTF-8 is malformed (overlong forms,
// surrogates, truncated or stray continuation bytes, beyond U+10FFFF) or a character has no byte
// in the code page.
std::optional<std::string> fromUtf8(std::string_view utf8);

// As fromUtf8, but a character without a byte and each malformed sequence become '?'.
std::string fromUtf8Lossy(std::string_view utf8);

// The closest Windows-1252 form of a text: a UTF-8 text character by character, a Latin letter
// the code page lacks as its letter without marks ("ő" o, "ł" l, "ệ" e), any other character
// as '?'; a text that is not UTF-8 is taken as Windows-1252 already, byte for byte.
std::string closest(std::string_view text);

// The five bytes the code page leaves undefined: no Windows-1252 text holds them.
constexpr bool isUndefined(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

}  // namespace text::cp1252
