// Parsing and formatting of the port settings text.
#include "link/port_settings.h"

#include <gtest/gtest.h>

namespace catlink {
namespace {

// One accepted text, the value it must parse to, and the text format() must give back. The
// formatted text can differ from the input in a trailing blank and in the case of the parity
// letter.
struct GoodCase {
    const char* text;
    PortSettings expected;
    const char* formatted;
};

class GoodSettingsTest : public testing::TestWithParam<GoodCase> {};

// Checks both directions: parse yields the expected value, and formatting that value yields the
// canonical text.
TEST_P(GoodSettingsTest, ParsesAndFormatsBack) {
    const auto parsed = PortSettings::parse(GetParam().text);
    ASSERT_TRUE(parsed.isOk()) << GetParam().text << ": " << parsed.status().text();
    EXPECT_EQ(parsed.value(), GetParam().expected);
    EXPECT_EQ(parsed.value().format(), GetParam().formatted);
}

// The cases show format dropping a trailing blank ("1200,n,8,1 " gives "1200,n,8,1") and lowering
// parity ('E' gives 'e'). They also show stop bits "1.5" parsed as OneAndHalf and written back as
// "1.5".
INSTANTIATE_TEST_SUITE_P(
    Texts, GoodSettingsTest,
    testing::Values(
        // The eleven-character texts the configuration builds, trailing blank included.
        GoodCase{"1200,n,8,1 ", {1200, 'n', 8, StopBits::One}, "1200,n,8,1"},
        GoodCase{"9600,n,8,1 ", {9600, 'n', 8, StopBits::One}, "9600,n,8,1"},
        GoodCase{"19200,n,8,1", {19200, 'n', 8, StopBits::One}, "19200,n,8,1"},
        GoodCase{"57600,s,8,1", {57600, 's', 8, StopBits::One}, "57600,s,8,1"},
        GoodCase{"4800,E,7,2", {4800, 'e', 7, StopBits::Two}, "4800,e,7,2"},
        GoodCase{"300,o,5,1.5", {300, 'o', 5, StopBits::OneAndHalf}, "300,o,5,1.5"},
        GoodCase{"115200,m,6,1", {115200, 'm', 6, StopBits::One}, "115200,m,6,1"}));

// One refused text and a word the error message must contain. The word names the field at fault,
// or "settings" when the number of fields is wrong.
struct BadCase {
    const char* text;
    const char* namedInError;
};

class BadSettingsTest : public testing::TestWithParam<BadCase> {};

// Every refusal carries the same error number, kInvalidPropertyValue; only the text tells which
// field failed.
TEST_P(BadSettingsTest, IsRefusedWithTheFieldNamed) {
    const auto parsed = PortSettings::parse(GetParam().text);
    ASSERT_FALSE(parsed.isOk()) << GetParam().text;
    EXPECT_EQ(parsed.status().errorNumber(), kInvalidPropertyValue);
    EXPECT_NE(parsed.status().text().find(GetParam().namedInError), std::string::npos)
        << parsed.status().text();
}

// "9600,n,    " has only three fields and names settings, while "9600,n,8,  " has four and names
// stop bits. "96OO", 9601 and a negative speed are all refused as speed. A blank before the parity
// letter and "1.0" as stop bits are refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadSettingsTest,
    testing::Values(
        // Blanks where the configuration had no data bits or stop bits to write.
        BadCase{"9600,n,    ", "settings"}, BadCase{"9600,n,8,  ", "stop bits"},
        BadCase{"9600,n,  ,1", "data bits"}, BadCase{"", "settings"},
        BadCase{"9600,n,8", "settings"}, BadCase{"9600,n,8,1,1", "settings"},
        BadCase{"9601,n,8,1", "speed"}, BadCase{"-9600,n,8,1", "speed"},
        BadCase{"96OO,n,8,1", "speed"}, BadCase{"9600,x,8,1", "parity"},
        BadCase{"9600,,8,1", "parity"}, BadCase{"9600,no,8,1", "parity"},
        BadCase{"9600,n,4,1", "data bits"}, BadCase{"9600,n,9,1", "data bits"},
        BadCase{"9600,n,8,3", "stop bits"}, BadCase{"9600,n,8,1.0", "stop bits"},
        BadCase{"9600, n,8,1", "parity"}));

}  // namespace
}  // namespace catlink
