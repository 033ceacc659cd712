// The number of a window's message in the language table.
#pragma once

#include <array>
#include <string_view>

namespace lang {

// A message's number as the language table keys it: two digits, "01" .. "99". Made from a whole
// number while the program is compiled, so a number outside 1 .. 99 does not build; the named
// numbers of every window are in lang/messages.h.
class MessageNumber {
  public:
    consteval explicit MessageNumber(int number)
        : digits_{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)} {
        if (number < 1 || number > 99) throw "a message number has two digits, 01 to 99";
    }

    // "07": the key's number field.
    constexpr std::string_view digits() const { return {digits_.data(), digits_.size()}; }
    constexpr int value() const { return (digits_[0] - '0') * 10 + (digits_[1] - '0'); }

    friend constexpr bool operator==(MessageNumber, MessageNumber) = default;

  private:
    std::array<char, 2> digits_;
};

}  // namespace lang
