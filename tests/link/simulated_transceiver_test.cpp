// The simulated transceiver: what it keeps, how it answers, and its S-meter.
#include "link/simulated_transceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "link/cat_commands.h"
#include "link/s_meter_model.h"

namespace catlink {
namespace {

// One set command, a getter that picks the setting it should change out of the state, and the
// value that setting must hold afterwards. The lambda lets one test body check fields of different
// names and types; booleans come back as 0 or 1.
struct KeepCase {
    std::string command;
    std::function<int(const TransceiverState&)> field;
    int expected;
};

class KeepsWhatItWasToldTest : public testing::TestWithParam<KeepCase> {};

// Each case starts from a fresh rig, so no command carries over into the next case. A set command
// must produce an empty answer, and only then is the field read back.
TEST_P(KeepsWhatItWasToldTest, SetCommandChangesTheSettingSilently) {
    SimulatedTransceiver rig;
    EXPECT_EQ(rig.receive(GetParam().command), "") << GetParam().command;
    EXPECT_EQ(GetParam().field(rig.state()), GetParam().expected) << GetParam().command;
}

// Most commands come from the cat:: encoders. "IS-0400;" is written out by hand to show that a
// minus sign followed by four digits parses to -400. The three extendedMenu cases use both menu
// forms and are read back with menu.at(n).
INSTANTIATE_TEST_SUITE_P(
    Commands, KeepsWhatItWasToldTest,
    testing::Values(
        KeepCase{cat::mode(3), [](const TransceiverState& s) { return s.mode; }, 3},
        KeepCase{cat::mode(9), [](const TransceiverState& s) { return s.mode; }, 9},
        KeepCase{cat::dspFilter(5), [](const TransceiverState& s) { return s.dspFilter; }, 5},
        KeepCase{cat::ifSetting(800), [](const TransceiverState& s) { return s.ifSetting; }, 800},
        KeepCase{"IS-0400;", [](const TransceiverState& s) { return s.ifSetting; }, -400},
        KeepCase{cat::afGain(90), [](const TransceiverState& s) { return s.afGain; }, 90},
        KeepCase{cat::carrierGain(255), [](const TransceiverState& s) { return s.carrierGain; },
                 255},
        KeepCase{cat::micGain(12), [](const TransceiverState& s) { return s.micGain; }, 12},
        KeepCase{cat::noiseBlankerLevel(200),
                 [](const TransceiverState& s) { return s.noiseBlankerLevel; }, 200},
        KeepCase{cat::noiseBlanker(true), [](const TransceiverState& s) { return s.noiseBlanker; },
                 1},
        KeepCase{cat::power(50), [](const TransceiverState& s) { return s.power; }, 50},
        KeepCase{cat::autoNotch(true), [](const TransceiverState& s) { return s.autoNotch; }, 1},
        KeepCase{cat::beatCancel(true), [](const TransceiverState& s) { return s.beatCancel; }, 1},
        KeepCase{cat::noiseReduction(true),
                 [](const TransceiverState& s) { return s.noiseReduction; }, 1},
        KeepCase{cat::transmit(), [](const TransceiverState& s) { return s.transmitting; }, 1},
        KeepCase{cat::extendedMenu(2, 9, cat::MenuForm::Activation),
                 [](const TransceiverState& s) { return s.menu.at(2); }, 9},
        KeepCase{cat::extendedMenu(57, 12, cat::MenuForm::Page),
                 [](const TransceiverState& s) { return s.menu.at(57); }, 12},
        KeepCase{cat::extendedMenu(68, 1, cat::MenuForm::Activation),
                 [](const TransceiverState& s) { return s.menu.at(68); }, 1}));

// vfoAFrequency(3600.5) is in kHz and is kept as 3,600,500 Hz. The FA query then answers with that
// number zero-padded to eleven digits. When several commands arrive in one piece, their answers
// come back joined in the same order. In "IS-0300;IS;" only the query answers, so the answer shows
// the value the set command just stored.
TEST(SimulatedTransceiver, KeepsTheFrequencyAndAnswersItsQueries) {
    SimulatedTransceiver rig;
    EXPECT_EQ(rig.receive(cat::vfoAFrequency(3600.5) + cat::mode(1)), "");
    EXPECT_EQ(rig.state().vfoAHertz, 3'600'500);
    EXPECT_EQ(rig.receive("FA;"), "FA00003600500;");
    EXPECT_EQ(rig.receive("MD;"), "MD1;");
    EXPECT_EQ(rig.receive("ID;"), "ID015;");
    EXPECT_EQ(rig.receive("FW;IS;PC;"), "FW0000;IS+2600;PC100;");
    EXPECT_EQ(rig.receive("IS-0300;IS;"), "IS-0300;");
    EXPECT_EQ(rig.receive("EX057;"), "EX0570007;") << "factory value of the subtone";
}

// IF answers a fixed 38-character layout: the frequency sits at indices 2 to 12, the transmit flag
// at index 28 and the mode at index 29. The messages count bytes from one, so they name these
// bytes 29 and 30. After TX, MD3 and FA the same answer shows all three changes, and RX puts the
// flag back to '0'.
TEST(SimulatedTransceiver, StatusAnswerHasTheTransceiversLayout) {
    SimulatedTransceiver rig;
    rig.receive("FA00014195000;MD2;");
    EXPECT_EQ(rig.receive("IF;"), "IF00014195000     +000000 0002000000 ;");
    rig.receive("TX;MD3;FA00007025000;");
    const std::string status = rig.receive("IF;");
    ASSERT_EQ(status.size(), 38u);
    EXPECT_EQ(status.substr(2, 11), "00007025000");
    EXPECT_EQ(status[28], '1') << "byte 29: transmitting";
    EXPECT_EQ(status[29], '3') << "byte 30: mode";
    rig.receive("RX;");
    EXPECT_EQ(rig.receive("IF;")[28], '0');
}

struct RefusedCase {
    const char* command;
};

class RefusedCommandTest : public testing::TestWithParam<RefusedCase> {};

// Each case gets its own rig. `before` is a copy and `after` is a reference into the rig, so the
// comparison sees the state after the refusal. Only these six fields are compared.
TEST_P(RefusedCommandTest, AnswersQuestionMarkAndChangesNothing) {
    SimulatedTransceiver rig;
    const TransceiverState before = rig.state();
    EXPECT_EQ(rig.receive(GetParam().command), "?;") << GetParam().command;
    const TransceiverState& after = rig.state();
    EXPECT_EQ(after.vfoAHertz, before.vfoAHertz);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.ifSetting, before.ifSetting);
    EXPECT_EQ(after.power, before.power);
    EXPECT_EQ(after.afGain, before.afGain);
    EXPECT_EQ(after.menu, before.menu);
}

// "AG90;" is refused even though cat::afGain(90) is accepted, so the encoder must write the value
// with more digits than two. Lowercase "fa;" is refused, so command letters are matched case for
// case.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedCommandTest,
    testing::Values(RefusedCase{"IS1000;"}, RefusedCase{"IS+100;"}, RefusedCase{"IS+10000;"},
                    RefusedCase{"FA1415000;"}, RefusedCase{"FA0001415000a;"}, RefusedCase{"MD8;"},
                    RefusedCase{"MD0;"}, RefusedCase{"MD22;"}, RefusedCase{"PC000;"},
                    RefusedCase{"PC101;"}, RefusedCase{"AG256;"}, RefusedCase{"AG90;"},
                    RefusedCase{"NB2;"}, RefusedCase{"EX045001;"}, RefusedCase{"EX069001;"},
                    RefusedCase{"EX00200;"}, RefusedCase{"EX00200007;"}, RefusedCase{"EX0;"},
                    RefusedCase{"SM0;"}, RefusedCase{"RX1;"}, RefusedCase{"ZZ;"},
                    RefusedCase{"fa;"}, RefusedCase{"F;"}, RefusedCase{";"}));

// Input is kept across receive calls until a ';' completes a command. "FA000141" plus "50000;"
// becomes "FA00014150000;", and "PC0" plus "50;" becomes "PC050;". The "\r\n" before ID is
// dropped, since the recorded command is "ID;". commands() keeps every completed command in order,
// including unknown ones, until clearCommands().
TEST(SimulatedTransceiver, SplitsCommandsAtSemicolonsAcrossPiecesAndRecordsThem) {
    SimulatedTransceiver rig;
    EXPECT_EQ(rig.receive("FA000141"), "");
    EXPECT_TRUE(rig.commands().empty()) << "no command before its ;";
    EXPECT_EQ(rig.receive("50000;PC0"), "");
    EXPECT_EQ(rig.receive("50;\r\nID;"), "ID015;");
    const std::vector<std::string> expected = {"FA00014150000;", "PC050;", "ID;"};
    EXPECT_EQ(rig.commands(), expected);
    EXPECT_EQ(rig.state().vfoAHertz, 14'150'000);
    EXPECT_EQ(rig.state().power, 50);
    rig.clearCommands();
    rig.receive("XX;");
    EXPECT_EQ(rig.commands(), std::vector<std::string>{"XX;"}) << "unknown ones recorded too";
}

// One byte short of kLongestCommand with no ';', the rig stays silent. The next byte reaches the
// limit: the rig answers "?;" and throws the pending text away. The following "ID;" is then parsed
// alone, and the noise never appears in commands().
TEST(SimulatedTransceiver, DropsACommandThatNeverEnds) {
    SimulatedTransceiver rig;
    const std::string noise(SimulatedTransceiver::kLongestCommand - 1, 'N');
    EXPECT_EQ(rig.receive(noise), "");
    EXPECT_EQ(rig.receive("N"), "?;");
    EXPECT_EQ(rig.receive("ID;"), "ID015;") << "back in step after the noise";
    EXPECT_EQ(rig.commands(), std::vector<std::string>{"ID;"});
}

// A second connect fails while the first holds the connector. After disconnect, a connect succeeds
// again.
TEST(SimulatedTransceiver, HasOneConnectorForOnePortAtATime) {
    SimulatedTransceiver rig;
    EXPECT_TRUE(rig.connect());
    EXPECT_FALSE(rig.connect());
    rig.disconnect();
    EXPECT_TRUE(rig.connect());
}

// The seed fixes the rig's meter sequence. A reading that cannot be parsed fails the EXPECT and is
// stored as -1, which then also fails the range checks of the caller.
std::vector<int> readings(std::uint32_t seed, int count) {
    SimulatedTransceiver rig(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        const auto reading = cat::sMeterReading(rig.receive(cat::readSMeter()));
        EXPECT_TRUE(reading.has_value());
        values.push_back(reading.value_or(-1));
    }
    return values;
}

class SMeterTest : public testing::TestWithParam<std::uint32_t> {};

// Over 400 readings, every reading stays within 0..30 and no two neighbours differ by more than
// kLargestStep. More than half are at or below 8, at least one reaches the 15 the message calls
// S9, and more than 100 neighbouring pairs differ.
TEST_P(SMeterTest, ReadingsStayInRangeAndMovePlausibly) {
    const auto values = readings(GetParam(), 400);
    int quiet = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_GE(values[i], 0);
        ASSERT_LE(values[i], 30);
        if (values[i] <= 8) ++quiet;
        if (i > 0) {
            EXPECT_LE(std::abs(values[i] - values[i - 1]), SMeterModel::kLargestStep)
                << "step " << i;
        }
    }
    EXPECT_GT(quiet, 200) << "mostly band noise";
    EXPECT_GE(*std::max_element(values.begin(), values.end()), 15) << "a station at S9 or more";
    int changes = 0;
    for (std::size_t i = 1; i < values.size(); ++i) changes += values[i] != values[i - 1];
    EXPECT_GT(changes, 100) << "the reading moves";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SMeterTest, testing::Values(1u, 2u, 870u, 12345u));

// Two rigs with seed 7 give identical sequences, so the readings depend only on the seed. Seeds 7
// and 8 must differ somewhere within the first 100 readings.
TEST(SMeter, SameSeedSameReadingsOtherSeedOthers) {
    EXPECT_EQ(readings(7, 100), readings(7, 100));
    EXPECT_NE(readings(7, 100), readings(8, 100));
}

}  // namespace
}  // namespace catlink
