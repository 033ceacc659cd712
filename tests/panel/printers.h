// How the panel tests' failure messages show the panel's small values.
#pragma once

#include <ostream>

#include "panel/scroll_bar.h"

namespace panel {

// Found by gtest through the argument's namespace.
inline void PrintTo(const ScrollBar& bar, std::ostream* out) {
    *out << "{" << bar.minimum << ", " << bar.maximum << ", " << bar.position
         << (bar.enabled ? "" : ", disabled") << "}";
}

}  // namespace panel
