// The RIGCTL setting of TSFREC.INI: where the control port listens, and what is refused.
#include "net/control_setting.h"

#include <gtest/gtest.h>

namespace {

// With no RIGCTL key the port is open, not closed: the default is enabled and valid, on the
// loopback address at port 4532.
TEST(ControlSetting, WithoutTheKeyItListensOnLoopbackPort4532) {
    const net::ControlSetting s = net::controlSetting(std::nullopt);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.address, "127.0.0.1");
    EXPECT_EQ(s.port, 4532);
}

// Each accepted form with the address and port it gives; "off" in either case closes the port, yet
// still counts as valid and keeps the default address and port.
TEST(ControlSetting, TheFormsItTakes) {
    struct Case {
        const char* value;
        bool enabled;
        const char* address;
        int port;
    };
    const Case cases[] = {
        {"off", false, "127.0.0.1", 4532},
        {"OFF", false, "127.0.0.1", 4532},
        {"4600", true, "127.0.0.1", 4600},
        {"1", true, "127.0.0.1", 1},
        {"65535", true, "127.0.0.1", 65535},
        {"localhost:4533", true, "127.0.0.1", 4533},
        {"127.0.0.1:4534", true, "127.0.0.1", 4534},
        // Beyond this machine only when the address is written out.
        {"192.168.1.5:4532", true, "192.168.1.5", 4532},
        {"0.0.0.0:4532", true, "0.0.0.0", 4532},
        {"[::1]:4535", true, "::1", 4535},
    };
    for (const Case& c : cases) {
        const net::ControlSetting s = net::controlSetting(std::string(c.value));
        EXPECT_TRUE(s.valid) << c.value;
        EXPECT_EQ(s.enabled, c.enabled) << c.value;
        EXPECT_EQ(s.address, c.address) << c.value;
        EXPECT_EQ(s.port, c.port) << c.value;
        // The text is kept as written, so "localhost:4533" stays as such though the address reads
        // 127.0.0.1.
        EXPECT_EQ(s.written, c.value);
    }
}

// Refused: a signed, zero or too large port, "on", host names other than localhost, a three-part
// address, IPv6 without brackets, and an empty address or port.
TEST(ControlSetting, RefusedValuesKeepThePortClosed) {
    const char* refused[] = {"",
                             "on",
                             "station.example:4532",
                             "4532x",
                             "70000",
                             "0",
                             "-4532",
                             "+4532",
                             "1.2.3:4532",
                             "[::1]4532",
                             "127.0.0.1:",
                             ":4532",
                             "127.0.0.1:0",
                             "::1:4532",
                             "[host]:4532",
                             "10.0.0.1:99999"};
    for (const char* value : refused) {
        const net::ControlSetting s = net::controlSetting(std::string(value));
        // A refused value is both invalid and disabled, so the port stays closed instead of
        // falling back to the default.
        EXPECT_FALSE(s.valid) << value;
        EXPECT_FALSE(s.enabled) << value;
        EXPECT_EQ(s.written, value);
    }
}

}  // namespace
