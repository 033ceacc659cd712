// The DIGITAL setting of TSFREC.INI: where the contacts of digital-mode programs arrive, the
// multicast groups among its addresses, and what is refused.
#include "net/digital_setting.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitalSetting, TheFormsItTakes) {
    struct Case {
        std::optional<std::string> value;
        bool enabled;
        const char* address;
        int port;
        bool multicast;
    };
    const Case cases[] = {
        {std::nullopt, true, "127.0.0.1", 2237, false},
        {"off", false, "127.0.0.1", 2237, false},
        {"Off", false, "127.0.0.1", 2237, false},
        {"2238", true, "127.0.0.1", 2238, false},
        {"127.0.0.1:2237", true, "127.0.0.1", 2237, false},
        {"localhost:2240", true, "127.0.0.1", 2240, false},
        {"192.168.1.20:2237", true, "192.168.1.20", 2237, false},
        {"239.255.0.1:2237", true, "239.255.0.1", 2237, true},
        {"224.0.0.1:2237", true, "224.0.0.1", 2237, true},
        {"239.255.255.255:5000", true, "239.255.255.255", 5000, true},
        {"240.0.0.1:2237", true, "240.0.0.1", 2237, false},
        {"223.255.255.255:2237", true, "223.255.255.255", 2237, false},
        {"[ff02::1]:2237", true, "ff02::1", 2237, true},
        {"[::1]:2237", true, "::1", 2237, false},
    };
    for (const Case& c : cases) {
        // A label for failure messages, since the no-key case has no text of its own.
        const std::string shown = c.value.value_or("(no key)");
        const net::DigitalSetting s = net::digitalSetting(c.value);
        EXPECT_TRUE(s.listen.valid) << shown;
        EXPECT_EQ(s.listen.enabled, c.enabled) << shown;
        EXPECT_EQ(s.listen.address, c.address) << shown;
        EXPECT_EQ(s.listen.port, c.port) << shown;
        EXPECT_EQ(s.multicast, c.multicast) << shown;
    }
}

TEST(DigitalSetting, RefusedValuesListenNowhere) {
    for (const char* value : {"", "on", "2237x", "0", "70000", "wsjt.example:2237", "239.255.0.1",
                              "239.255.0.1:", ":2237", "239.255.0:2237"}) {
        const net::DigitalSetting s = net::digitalSetting(std::string(value));
        // A refused value leaves the listener invalid, disabled and not multicast, with its text
        // kept as written.
        EXPECT_FALSE(s.listen.valid) << value;
        EXPECT_FALSE(s.listen.enabled) << value;
        EXPECT_FALSE(s.multicast) << value;
        EXPECT_EQ(s.listen.written, value);
    }
}

}  // namespace
