// The TS-870 in the protocol's terms: mode names, the S-meter's scale, the capability dump.
#include "net/rig_capabilities.h"

#include <gtest/gtest.h>

namespace {

// Each of the eight names maps to its number and back; the numbers run from 1 to 9 with 8 left
// out.
TEST(RigCapabilities, ModeNamesBothWays) {
    const std::pair<int, const char*> modes[] = {{1, "LSB"}, {2, "USB"},  {3, "CW"},  {4, "FM"},
                                                 {5, "AM"},  {6, "RTTY"}, {7, "CWR"}, {9, "RTTYR"}};
    for (const auto& [number, name] : modes) {
        EXPECT_EQ(net::modeName(number), name);
        EXPECT_EQ(net::modeNumber(name), number);
    }
    // A number with no mode, such as 8 or 0, gives an empty name.
    EXPECT_EQ(net::modeName(8), "");
    EXPECT_EQ(net::modeName(0), "");
    // Lookup by name matches case exactly, and a name outside the list gives no number.
    EXPECT_EQ(net::modeNumber("usb"), std::nullopt);  // names are upper case
    EXPECT_EQ(net::modeNumber("PKTUSB"), std::nullopt);
    // True for a name the lookup above refuses, such as PKTUSB, and false both for a name it
    // accepts and for one unknown to both.
    EXPECT_TRUE(net::isOtherKnownMode("PKTUSB"));
    EXPECT_FALSE(net::isOtherKnownMode("USB"));
    EXPECT_FALSE(net::isOtherKnownMode("XYZ"));
}

// Readings below 0 give -54 and those above 30 give 60. In between, the pairs fit 3.6 dB a step up
// to 15 (7 gives -54 + 25.2 = -28.8, rounded to -29) and 4 dB a step above it, e.g. 25 gives 40.
TEST(RigCapabilities, TheSMeterScaleInDecibels) {
    const std::pair<int, int> readings[] = {{-3, -54}, {0, -54}, {5, -36}, {7, -29}, {14, -4},
                                            {15, 0},   {16, 4},  {25, 40}, {30, 60}, {99, 60}};
    for (const auto& [reading, decibels] : readings) {
        EXPECT_EQ(net::strengthDecibels(reading), decibels) << reading;
    }
}

// The hand-written text is compared as a prefix, so the version line after it may differ from
// build to build.
TEST(RigCapabilities, TheCapabilityDumpLineByLine) {
    // Written out by hand: each range is start, end, modes, low and high power (mW; -1 for
    // receiving), VFOs and antennas; then tuning steps and filters by mode bits; RIT, XIT, IF
    // shift, announcements, preamplifiers, attenuators, functions, levels (STRENGTH), parms.
    std::string expected =
        "1\n2010\n1\n"
        "100000.000000 30000000.000000 0x1bf -1 -1 0x1 0x3\n"
        "0 0 0 0 0 0 0\n";
    const char* bands[] = {"1810000.000000 2000000.000000",   "3500000.000000 3800000.000000",
                           "7000000.000000 7200000.000000",   "10100000.000000 10150000.000000",
                           "14000000.000000 14350000.000000", "18068000.000000 18168000.000000",
                           "21000000.000000 21450000.000000", "24890000.000000 24990000.000000",
                           "28000000.000000 29700000.000000"};
    // Each of the nine bands gives two lines with the same limits but other mode masks and power
    // limits: 18 lines after the one receive range.
    for (const char* band : bands) {
        expected += std::string(band) + " 0x1be 5000 100000 0x1 0x3\n";
        expected += std::string(band) + " 0x1 4000 25000 0x1 0x3\n";
    }
    expected +=
        "0 0 0 0 0 0 0\n"
        "0x1bf 10\n0x1bf 100\n0x1bf 1000\n0x1bf 10000\n0x1bf 100000\n0 0\n"
        "0xc 6000\n0xc 4600\n0xc 3400\n0xc 3000\n0xc 2800\n0xc 2600\n0xc 2400\n0xc 2200\n"
        "0xc 2000\n0xc 1800\n0xc 1600\n0xc 1400\n"
        "0x82 50\n0x82 100\n0x82 200\n0x82 400\n0x82 600\n0x82 1000\n"
        "0x110 250\n0x110 500\n0x110 1000\n0x110 1500\n"
        "0x1 7000\n0x1 6000\n0x1 5000\n0x1 4000\n0x1 3000\n0x1 2500\n"
        "0x20 5000\n0x20 6000\n0x20 8000\n0x20 10000\n0x20 12000\n0x20 14000\n"
        "0 0\n"
        "9990\n0\n0\n0\n"
        "\n\n"
        "0x0\n0x0\n0x40000000\n0x0\n0x0\n0x0\n"
        "vfo_ops=0x0\nptt_type=0x1\ntargetable_vfo=0x0\nhas_set_vfo=0\nhas_get_vfo=1\n"
        "has_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\n"
        "has_mW2power=0\ntimeout=0\nrig_model=2010\n";
    const std::string& dump = net::dumpState();
    // Guards the tail taken below, so a dump no longer than the prefix fails here.
    ASSERT_GT(dump.size(), expected.size());
    EXPECT_EQ(dump.substr(0, expected.size()), expected);
    // The tail is the version line, joined with TSFREC_VERSION as adjacent literals at compile
    // time, and then done.
    EXPECT_EQ(dump.substr(expected.size()), "rigctld_version=tsfrec " TSFREC_VERSION "\ndone\n");
}

}  // namespace
