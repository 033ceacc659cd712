// The control protocol: answers against recordings of rigctld, the choices where this program
// answers otherwise, and input no client should send.
#include "net/rigctl_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "fake_rig.h"
#include "net/rig_capabilities.h"

namespace net_test {
namespace {

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Recorded {
    std::string command;
    std::string answer;
};

std::vector<Recorded> recordings() {
    std::ifstream in(TSFREC_RIGCTLD_ANSWERS, std::ios::binary);
    std::vector<Recorded> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        rows.push_back({unescape(line.substr(0, tab)), unescape(line.substr(tab + 1))});
    }
    return rows;
}

TEST(RigctlSession, AnswersAsTheRecordedRigctldDoes) {
    const std::vector<Recorded> rows = recordings();
    ASSERT_GE(rows.size(), 40u) << "the table of recordings was not read";
    FakeRig rig;
    net::RigctlSession session(rig);
    for (const Recorded& row : rows) {
        EXPECT_EQ(session.receive(row.command + "\n"), row.answer) << row.command;
    }
    EXPECT_TRUE(session.closed());
    // The changes reached the program: the frequencies as sent, the modes with their passbands.
    const std::vector<std::string> expected = {"F14074000", "F7074000", "F3573000", "F14074000",
                                               "M2/2400",   "M3/500",   "M1/1800",  "TX",
                                               "RX",        "TX",       "RX"};
    EXPECT_EQ(rig.calls, expected);
}

struct Case {
    const char* input;
    const char* answer;
};

// What a new session answers to `input`, the changes it made and whether it said so.
struct Alone {
    std::string answer;
    std::vector<std::string> calls;
    bool changed = false;
};
Alone runAlone(const char* input) {
    FakeRig rig;
    net::RigctlSession session(rig);
    Alone result{session.receive(input), {}, false};
    result.calls = rig.calls;
    result.changed = session.takeChanged();
    return result;
}

// Answers where rigctld's dummy has nothing to compare (this transceiver's ranges, modes and
// levels) or where it waits or answers late, built by hand.
TEST(RigctlSession, AnswersWhatTheTransceiverCannotDoAtOnce) {
    const Case cases[] = {
        // Unknown commands and malformed lines: "RPRT -1" at once, never silence.
        {"%\n", "RPRT -1\n"},
        {"\\no_such_command\n", "RPRT -1\n"},
        {"fm\n", "RPRT -1\n"},
        {"F\n", "RPRT -1\n"},
        {"+F\n", "set_freq:\nRPRT -1\n"},
        {"f VFOA\n", "RPRT -1\n"},
        {"M USB\n", "RPRT -1\n"},
        // Outside the receiver's 100 kHz .. 30 MHz, or not a number.
        {"F 145000000\n", "RPRT -1\n"},
        {"F 99999\n", "RPRT -1\n"},
        {"F nan\n", "RPRT -1\n"},
        {"F -7074000\n", "RPRT -1\n"},
        // Modes of the protocol the TS-870 does not have, and names that are none.
        {"M PKTUSB 0\n", "RPRT -11\n"},
        {"+M WFM 0\n", "set_mode: WFM 0\nRPRT -11\n"},
        {"M XYZ 0\n", "RPRT -1\n"},
        {"M USB -2\n", "RPRT -1\n"},
        // Commands of the protocol the program does not offer.
        {"J 100\n", "RPRT -11\n"},
        {"+\\get_rit\n", "get_rit:\nRPRT -11\n"},
        {"L AF 0.5\n", "RPRT -11\n"},
        {"l AF\n", "RPRT -11\n"},
        {"S 1 VFOB\n", "RPRT -11\n"},
        {"S 2\n", "RPRT -1\n"},
        {"S 0\n", "RPRT 0\n"},
        {"V VFOA\n", "RPRT 0\n"},
        {"V VFOB\n", "RPRT -11\n"},
        {"V nowhere\n", "RPRT -1\n"},
        // Blank lines and comments answer nothing; blanks and a CR around a command are no part
        // of it.
        {"\n", ""},
        {"   \n", ""},
        {"# a comment\n", ""},
        {"  v \r\n", "VFOA\n"},
        {"+\n", ""},
    };
    for (const Case& c : cases) {
        const Alone run = runAlone(c.input);
        EXPECT_EQ(run.answer, c.answer) << c.input;
        EXPECT_TRUE(run.calls.empty()) << c.input;
        EXPECT_FALSE(run.changed) << c.input;
    }
}

TEST(RigctlSession, SetsReachTheProgramWithTheClientsValues) {
    const Case cases[] = {
        {"F 14074000.7\n", "F14074001"},  // hertz, rounded to the nearest
        {"F 1e7\n", "F10000000"},
        {"F 100000\n", "F100000"},
        {"F 30000000\n", "F30000000"},
        {"\\set_freq +7074000\n", "F7074000"},
        {"M RTTY 500\n", "M6/500"},
        {"M CWR 0\n", "M7/0"},
        {"M RTTYR -1\n", "M9/-1"},
        {"M AM 6000\n", "M5/6000"},
        {"T 2\n", "TX"},
        {"T 3\n", "TX"},
    };
    for (const Case& c : cases) {
        const Alone run = runAlone(c.input);
        EXPECT_EQ(run.answer, "RPRT 0\n") << c.input;
        EXPECT_EQ(run.calls, std::vector<std::string>{c.answer}) << c.input;
        EXPECT_TRUE(run.changed) << c.input;
    }
}

TEST(RigctlSession, TheSMeterInDecibelsOverS9) {
    FakeRig rig;
    net::RigctlSession session(rig);
    // No poll has answered yet.
    EXPECT_EQ(session.receive("l STRENGTH\n"), "RPRT -11\n");
    const Case cases[] = {
        {"15", "0\n"},  {"0", "-54\n"}, {"10", "-18\n"}, {"1", "-50\n"},
        {"20", "20\n"}, {"30", "60\n"}, {"45", "60\n"},
    };
    for (const Case& c : cases) {
        rig.reading = std::stoi(c.input);
        EXPECT_EQ(session.receive("l STRENGTH\n"), c.answer) << c.input;
    }
    rig.reading = 15;
    EXPECT_EQ(session.receive("+l STRENGTH\n"), "get_level: STRENGTH\n0\nRPRT 0\n");
    EXPECT_EQ(session.receive("\\get_level STRENGTH\n"), "0\n");
    EXPECT_FALSE(session.takeChanged());
}

TEST(RigctlSession, WhileTheLineIsHeldChangesAreRefusedAndReadsAnswered) {
    FakeRig rig;
    rig.refusal = net::RigError::Rejected;
    rig.reading = 15;
    net::RigctlSession session(rig);
    EXPECT_EQ(session.receive("F 7074000\n"), "RPRT -9\n");
    EXPECT_EQ(session.receive("+T 1\n"), "set_ptt: 1\nRPRT -9\n");
    EXPECT_EQ(session.receive("M USB 0\n"), "RPRT -9\n");
    EXPECT_EQ(session.receive("l STRENGTH\n"), "RPRT -9\n");
    EXPECT_EQ(session.receive("f\n"), "145000000\n");
    EXPECT_EQ(session.receive("t\n"), "0\n");
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_FALSE(session.takeChanged());
    rig.refusal = net::RigError::Io;  // the line is lost
    EXPECT_EQ(session.receive("F 7074000\n"), "RPRT -6\n");
}

TEST(RigctlSession, TheCapabilityDumpInBothForms) {
    FakeRig rig;
    net::RigctlSession session(rig);
    EXPECT_EQ(session.receive("\\dump_state\n"), net::dumpState());
    EXPECT_EQ(session.receive("+\\dump_state\n"), "dump_state:\n" + net::dumpState() + "RPRT 0\n");
    EXPECT_EQ(session.receive("\\chk_vfo\n"), "0\n");
}

TEST(RigctlSession, LinesMayArriveInAnyPieces) {
    FakeRig rig;
    net::RigctlSession session(rig);
    EXPECT_EQ(session.receive("F 1407"), "");
    EXPECT_EQ(session.receive("4000"), "");
    EXPECT_EQ(session.receive("\nf\nm\n+v"), "RPRT 0\n14074000\nFM\n15000\n");
    EXPECT_EQ(session.receive("\n"), "get_vfo:\nVFO: VFOA\nRPRT 0\n");
    // Byte by byte.
    std::string answers;
    for (char c : std::string("T 1\nt\n")) answers += session.receive(std::string(1, c));
    EXPECT_EQ(answers, "RPRT 0\n1\n");
}

TEST(RigctlSession, QuitAnswersAndTakesNothingMore) {
    FakeRig rig;
    net::RigctlSession session(rig);
    EXPECT_EQ(session.receive("q\nF 7000000\n"), "RPRT 0\n");
    EXPECT_TRUE(session.closed());
    EXPECT_EQ(session.receive("f\n"), "");
    EXPECT_TRUE(rig.calls.empty());
}

TEST(RigctlSession, AnOverLongLineIsDroppedWithOneAnswer) {
    FakeRig rig;
    net::RigctlSession session(rig);
    const std::size_t limit = net::RigctlSession::kLineLimit;
    // At the limit a line is still read; beyond it the line goes, whatever it holds.
    EXPECT_EQ(session.receive("f" + std::string(limit - 1, ' ') + "\n"), "145000000\n");
    EXPECT_EQ(session.receive("F 7074000" + std::string(limit, ' ') + "\nf\n"),
              "RPRT -1\n145000000\n");
    // A line without end, in pieces: one answer, then commands again after its end.
    std::string answers;
    for (int i = 0; i < 10000; ++i) answers += session.receive(std::string(100, 'x'));
    EXPECT_EQ(answers, "RPRT -1\n");
    EXPECT_EQ(session.receive("xx\nf\n"), "145000000\n");
    EXPECT_TRUE(rig.calls.empty());
}

TEST(RigctlSession, BinaryJunkIsAnsweredLineByLine) {
    FakeRig rig;
    net::RigctlSession session(rig);
    std::mt19937 random(15);
    // Bytes that are no letters, digits or blanks: control characters and the upper half.
    std::uniform_int_distribution<int> byte(0, 159);
    std::string junk;
    int lines = 0;
    for (int i = 0; i < 65536; ++i) {
        const int b = byte(random);
        if (i % 97 == 96) {
            junk += '\n';
            ++lines;
        } else {
            const int value = b < 32 ? b : b + 96;  // 0..31, 128..255
            junk += static_cast<char>(value == '\n' ? 0 : value);
        }
    }
    junk += '\n';
    ++lines;
    std::string answers;
    for (std::size_t at = 0; at < junk.size(); at += 1000) {
        answers += session.receive(std::string_view(junk).substr(at, 1000));
    }
    // A line of blanks answers nothing; every other line answers "RPRT -1".
    EXPECT_GT(lines, 600);
    EXPECT_LE(answers.size(), lines * std::string("RPRT -1\n").size());
    EXPECT_EQ(answers.find_first_not_of("RPT -1\n"), std::string::npos);
    EXPECT_EQ(session.receive("f\n"), "145000000\n");
    EXPECT_TRUE(rig.calls.empty());
}

}  // namespace
}  // namespace net_test
