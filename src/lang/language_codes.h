// The program's two language codes, as the configuration and the language table hold them.
#pragma once

#include <string_view>

namespace lang {

inline constexpr std::string_view kSpanish = "00";
inline constexpr std::string_view kEnglish = "01";

}  // namespace lang
