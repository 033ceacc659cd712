// Fixed-width text fields of the data files: single-byte (Windows-1252) text, left-aligned,
// blank-padded, cut when too long. Text is held as std::string of raw bytes everywhere below
// the windows.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The value cut or padded with blanks to exactly `width` bytes.
std::string fixedWidth(std::string_view value, std::size_t width);

// The value without its trailing blanks.
std::string_view trimRight(std::string_view value);

// The value without leading and trailing blanks.
std::string_view trim(std::string_view value);

// The value without leading and trailing blanks, tabs, carriage returns and line feeds (a line
// of a settings file, a value from the environment).
std::string_view trimWhitespace(std::string_view value);

// The value with the letters a to z in capitals (call signs, codes); other bytes as they are.
std::string upperAscii(std::string_view value);

// Whether two texts are equal when the letters a to z count as A to Z (file names, setting
// keys, device names); other bytes must match exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Low and high sentinel characters of keys: every real key sorts between them.
inline constexpr char kLowSentinel = '\x02';
inline constexpr char kHighSentinel = '\xFE';

// `width` low or high sentinel characters.
std::string lowSentinel(std::size_t width);
std::string highSentinel(std::size_t width);

}  // namespace text
