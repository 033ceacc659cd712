// The port settings text "speed,parity,data bits,stop bits" ("9600,n,8,1"): parsed into values
// with validation, and formatted back.
#pragma once

#include <string>
#include <string_view>

#include "link/result.h"

namespace catlink {

enum class StopBits { One, OneAndHalf, Two };

struct PortSettings {
    int speed = 9600;   // bit/s, one of the usual rates
    char parity = 'n';  // n none, e even, o odd, m mark, s space
    int dataBits = 8;   // 5 to 8
    StopBits stopBits = StopBits::One;

    // Reads the settings text. Blanks at either end are ignored (the stored text is padded to
    // eleven characters); the parity letter may be in either case. Anything else that is not a
    // usual speed, a known parity letter, 5 to 8 data bits or 1, 1.5 or 2 stop bits fails with
    // kInvalidPropertyValue and a text that names the field.
    static Result<PortSettings> parse(std::string_view text);

    // "9600,n,8,1", "4800,e,7,1.5": the parity letter in lower case, no padding.
    std::string format() const;

    bool operator==(const PortSettings&) const = default;
};

}  // namespace catlink
