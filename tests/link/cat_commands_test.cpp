// The CAT commands as exact texts, and the reading of S-meter replies.
#include "link/cat_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace catlink::cat {
namespace {

// One case: a name for the failure message, the builder and the exact text expected.
struct CommandCase {
    const char* what;
    // Kept in a lambda so each command is built inside its own test run.
    std::function<std::string()> build;
    const char* expected;
};

class CommandTextTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTextTest, BuildsTheExactText) {
    EXPECT_EQ(GetParam().build(), GetParam().expected) << GetParam().what;
}

// vfoAFrequency takes kHz and writes whole hertz as 11 digits after FA: 14150 kHz is 14150000 Hz,
// "00014150000"; parts of a hertz are dropped (14150.0009 kHz is 14150000.9 Hz, written 14150000),
// and results are clamped to 0 to 99999999999. FW writes four digits, IS a plus sign and four
// digits with negatives set to 0, gains and power three digits; extendedMenu writes the menu in
// three digits and the value in three (Activation) or four (Page).
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandTextTest,
    testing::Values(
        CommandCase{"14150 kHz", [] { return vfoAFrequency(14150); }, "FA00014150000;"},
        CommandCase{"3600.5 kHz", [] { return vfoAFrequency(3600.5); }, "FA00003600500;"},
        CommandCase{"0.01 kHz", [] { return vfoAFrequency(0.01); }, "FA00000000010;"},
        CommandCase{"2.01 kHz", [] { return vfoAFrequency(2.01); }, "FA00000002010;"},
        CommandCase{"2048.14 kHz", [] { return vfoAFrequency(2048.14); }, "FA00002048140;"},
        CommandCase{"14150.0009 kHz", [] { return vfoAFrequency(14150.0009); }, "FA00014150000;"},
        CommandCase{"fraction of a hertz cut", [] { return vfoAFrequency(7050.0009); },
                    "FA00007050000;"},
        CommandCase{"top of the range", [] { return vfoAFrequency(99999999.999); },
                    "FA99999999999;"},
        CommandCase{"beyond the range", [] { return vfoAFrequency(1e12); }, "FA99999999999;"},
        CommandCase{"below zero", [] { return vfoAFrequency(-5); }, "FA00000000000;"},
        CommandCase{"exact hertz", [] { return vfoAFrequencyHertz(14074001); }, "FA00014074001;"},
        CommandCase{"hertz beyond the range", [] { return vfoAFrequencyHertz(100'000'000'000); },
                    "FA99999999999;"},
        CommandCase{"hertz below zero", [] { return vfoAFrequencyHertz(-1); }, "FA00000000000;"},
        CommandCase{"mode 2", [] { return mode(2); }, "MD2;"},
        CommandCase{"mode 9", [] { return mode(9); }, "MD9;"},
        CommandCase{"CW filter 50 Hz", [] { return dspFilter(5); }, "FW0005;"},
        CommandCase{"filter 2400 Hz", [] { return dspFilter(240); }, "FW0240;"},
        CommandCase{"CW shift 800 Hz", [] { return ifSetting(800); }, "IS+0800;"},
        CommandCase{"high cut 6000 Hz", [] { return ifSetting(6000); }, "IS+6000;"},
        CommandCase{"IS never negative", [] { return ifSetting(-400); }, "IS+0000;"},
        CommandCase{"AF gain 255", [] { return afGain(255); }, "AG255;"},
        CommandCase{"AF gain at start-up", [] { return afGain(90); }, "AG090;"},
        CommandCase{"carrier gain", [] { return carrierGain(7); }, "CG007;"},
        CommandCase{"mic gain", [] { return micGain(128); }, "MG128;"},
        CommandCase{"blanker level", [] { return noiseBlankerLevel(0); }, "NL000;"},
        CommandCase{"power 50", [] { return power(50); }, "PC050;"},
        CommandCase{"power 100", [] { return power(100); }, "PC100;"},
        CommandCase{"power 10", [] { return power(10); }, "PC010;"},
        CommandCase{"blanker on", [] { return noiseBlanker(true); }, "NB1;"},
        CommandCase{"blanker off", [] { return noiseBlanker(false); }, "NB0;"},
        CommandCase{"auto notch on", [] { return autoNotch(true); }, "NT1;"},
        CommandCase{"auto notch off", [] { return autoNotch(false); }, "NT0;"},
        CommandCase{"beat cancel on", [] { return beatCancel(true); }, "BC1;"},
        CommandCase{"beat cancel off", [] { return beatCancel(false); }, "BC0;"},
        CommandCase{"noise reduction on", [] { return noiseReduction(true); }, "NR1;"},
        CommandCase{"noise reduction off", [] { return noiseReduction(false); }, "NR0;"},
        CommandCase{"receive", [] { return receive(); }, "RX;"},
        CommandCase{"transmit", [] { return transmit(); }, "TX;"},
        CommandCase{"S-meter", [] { return readSMeter(); }, "SM;"},
        CommandCase{"menu activation", [] { return extendedMenu(2, 7, MenuForm::Activation); },
                    "EX002007;"},
        CommandCase{"menu page", [] { return extendedMenu(2, 7, MenuForm::Page); }, "EX0020007;"},
        CommandCase{"menu 057 page", [] { return extendedMenu(57, 8, MenuForm::Page); },
                    "EX0570008;"},
        CommandCase{"menu 068 activation", [] { return extendedMenu(68, 0, MenuForm::Activation); },
                    "EX068000;"}));

// An empty reading means the reply must be refused.
struct ReplyCase {
    const char* reply;
    std::optional<int> reading;
};

class SMeterReplyTest : public testing::TestWithParam<ReplyCase> {};

// The cases fit this rule: the text up to the first ';' must end in SM and exactly four digits,
// with bytes before SM skipped; later replies are ignored, and a value above 30 such as 45 is
// passed on unchanged.
TEST_P(SMeterReplyTest, ReadsOnlyWellFormedReplies) {
    EXPECT_EQ(sMeterReading(GetParam().reply), GetParam().reading) << GetParam().reply;
}

// "?;SM0012;" is refused because its first reply, "?;", is not an S-meter reply, while
// "SM0012;SM0013;" gives 12 from the first.
INSTANTIATE_TEST_SUITE_P(
    Replies, SMeterReplyTest,
    testing::Values(ReplyCase{"SM0015;", 15}, ReplyCase{"SM0000;", 0}, ReplyCase{"SM0030;", 30},
                    ReplyCase{"SM0045;", 45},  // passed on; the meter clamps it
                    ReplyCase{"\xff~SM0012;", 12}, ReplyCase{"?;SM0012;", std::nullopt},
                    ReplyCase{"SM0012;SM0013;", 12}, ReplyCase{"SM;", std::nullopt},
                    ReplyCase{"SM00;", std::nullopt}, ReplyCase{"SM00012;", std::nullopt},
                    ReplyCase{"SM0015", std::nullopt}, ReplyCase{"SM00a5;", std::nullopt},
                    ReplyCase{"SM 015;", std::nullopt}, ReplyCase{"?;", std::nullopt},
                    ReplyCase{"FA00014150000;", std::nullopt}, ReplyCase{"", std::nullopt}));

}  // namespace
}  // namespace catlink::cat
