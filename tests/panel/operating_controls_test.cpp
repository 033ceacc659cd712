// The operating controls: each mode's passband picture and commands, the filter and IF bars
// before and after the ready flag, gains, noise blanker, power, the DSP buttons and RX/TX.
#include "panel/operating_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "cells.h"
#include "panel/meters.h"
#include "panel/mode_table.h"
#include "panel/passband.h"
#include "printers.h"
#include "support/recording_sender.h"

namespace {

using panel::OperatingControls;
using panel::RadioState;
using panel::ScrollBar;
using testing_support::cellPicture;
using testing_support::cells;
using testing_support::RecordingSender;
using Strings = std::vector<std::string>;

// Separators handed to the controls for number labels; the cases' "6,000" and "14,000" show that
// thousands are grouped with ",".
const text::Separators kEnglish{",", "."};
// Thirty lit cells, the whole passband picture as cellPicture spells it: what LSB, USB and AM show
// at their first positions, and what the panel shows before any bar has drawn.
const std::string kAllYellow(30, 'Y');

// Builds one panel per test. The members are declared in the order state, sender, meters,
// controls, so all three exist before OperatingControls is built from them; putting controls first
// would hand it objects not yet constructed.
struct Controls {
    // The ready flag is stored only after the controls are built, yet the ReadyFlag cases differ
    // for true and false, so the controls must read state.ready when a bar moves rather than when
    // they are constructed.
    explicit Controls(bool ready) : controls(state, sender, meters, kEnglish) {
        state.ready = ready;
    }
    RadioState state;
    // Collects every command the controls send; take() returns them in order and empties the log,
    // since a take after an earlier take expects only the newer commands.
    RecordingSender sender;
    // Shared with the controls, which draw the power cells into it; PowerBar reads the picture
    // from here.
    panel::Meters meters;
    OperatingControls controls;
};

// --- mode selection ------------------------------------------------------------------------

struct ModeCase {
    // Used as the gtest case name and in failure messages.
    const char* name;
    int mode;
    // Commands the single click must send, in order.
    Strings sent;
    // state.mode after the click; 0 for mode 8 is the value the panel held before any mode was
    // chosen.
    int currentMode;
    std::string modeLabel;
    std::string filterLabel;
    std::string ifLabel;
    // {minimum, maximum, position, enabled}, the order printers.h prints; the cases give the
    // fourth value only when it is false.
    ScrollBar filterBar;
    ScrollBar ifBar;
    std::string picture;
};
// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << c.name;
}

class ModeSelection : public ::testing::TestWithParam<ModeCase> {};

// One click must send MD, FW and IS in that order, each once; a repeated FW or IS would show up in
// sent.
TEST_P(ModeSelection, SendsTheModeAndTheFirstFilterAndIfSettingOnce) {
    const ModeCase& c = GetParam();
    Controls panel(true);
    panel.controls.modeClick(c.mode);
    EXPECT_EQ(panel.sender.take(), c.sent);
    // The mode button label, which stays empty when the mode has no button.
    EXPECT_EQ(panel.controls.modoText(), c.modeLabel);
    EXPECT_EQ(panel.state.mode, c.currentMode);
    EXPECT_EQ(panel.controls.filterText(), c.filterLabel);
    EXPECT_EQ(panel.controls.fiOffsetText(), c.ifLabel);
    // Whole bars are compared, so range, position and enabled state all count.
    EXPECT_EQ(panel.controls.filterBar(), c.filterBar);
    EXPECT_EQ(panel.controls.fiOffsetBar(), c.ifBar);
    EXPECT_EQ(cellPicture(panel.controls.passband()), c.picture);
}

// Worked: CW sends FW0005 and labels "50", FM sends FW0500 and labels "5,000", so FW carries the
// filter in tens of hertz over four digits; IS carries hertz with a sign, IS+0400 for "400". FM
// and FSK send no IS and disable the IF bar, but only FM empties the IF label; FSK keeps the
// "6000" the panel started with. Mode 8 sends nothing and leaves every label and bar as it was,
// "1.000" included.
INSTANTIATE_TEST_SUITE_P(Cases, ModeSelection,
                         ::testing::Values(ModeCase{"lsb",
                                                    1,
                                                    {"MD1;", "FW0000;", "IS+6000;"},
                                                    1,
                                                    "LSB",
                                                    "0",
                                                    "6,000",
                                                    {1, 10, 1},
                                                    {1, 12, 1},
                                                    kAllYellow},
                                           ModeCase{"usb",
                                                    2,
                                                    {"MD2;", "FW0000;", "IS+6000;"},
                                                    2,
                                                    "USB",
                                                    "0",
                                                    "6,000",
                                                    {1, 10, 1},
                                                    {1, 12, 1},
                                                    kAllYellow},
                                           ModeCase{"cw",
                                                    3,
                                                    {"MD3;", "FW0005;", "IS+0400;"},
                                                    3,
                                                    "CW",
                                                    "50",
                                                    "400",
                                                    {1, 6, 1},
                                                    {1, 13, 1},
                                                    cells(6, 2, 'Y')},
                                           ModeCase{"fm_empties_the_if_label_and_disables_its_bar",
                                                    4,
                                                    {"MD4;", "FW0500;"},
                                                    4,
                                                    "FM",
                                                    "5,000",
                                                    "",
                                                    {1, 6, 1},
                                                    {1, 1, 1, false},
                                                    cells(10, 10, 'Y')},
                                           ModeCase{"am",
                                                    5,
                                                    {"MD5;", "FW0000;", "IS+7000;"},
                                                    5,
                                                    "AM",
                                                    "0",
                                                    "7,000",
                                                    {1, 4, 1},
                                                    {1, 6, 1},
                                                    kAllYellow},
                                           ModeCase{"fsk_keeps_the_if_label",
                                                    6,
                                                    {"MD6;", "FW0025;"},
                                                    6,
                                                    "FSK",
                                                    "250",
                                                    "6000",
                                                    {1, 4, 1},
                                                    {1, 1, 1, false},
                                                    cells(13, 4, 'Y')},
                                           ModeCase{"cw_reverse",
                                                    7,
                                                    {"MD7;", "FW0005;", "IS+0400;"},
                                                    7,
                                                    "CS-R",
                                                    "50",
                                                    "400",
                                                    {1, 6, 1},
                                                    {1, 13, 1},
                                                    cells(6, 2, 'Y')},
                                           ModeCase{"fsk_reverse",
                                                    9,
                                                    {"MD9;", "FW0025;"},
                                                    9,
                                                    "FSK-R",
                                                    "250",
                                                    "6000",
                                                    {1, 4, 1},
                                                    {1, 1, 1, false},
                                                    cells(13, 4, 'Y')},
                                           ModeCase{"eight_has_no_button",
                                                    8,
                                                    {},
                                                    0,
                                                    "",
                                                    "1.000",
                                                    "6000",
                                                    {1, 10, 1},
                                                    {1, 12, 1},
                                                    kAllYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

// After CW, clicking mode 8 keeps mode 3 and sends nothing.
TEST(ModeSelection, ModeEightLeavesTheCurrentModeAlone) {
    Controls panel(true);
    panel.controls.modeClick(3);
    // Clears the CW commands so the later take holds only what mode 8 sent.
    panel.sender.take();
    panel.controls.modeClick(8);
    EXPECT_EQ(panel.state.mode, 3);
    EXPECT_EQ(panel.sender.take(), Strings{});
}

// Both bars are first moved to their LSB ends, 10 and 12, to show that a mode click does not carry
// them over.
TEST(ModeSelection, ReturnsBothBarsToTheirFirstPosition) {
    Controls panel(true);
    panel.controls.modeClick(1);
    panel.controls.filterBarChange(10);
    panel.controls.fiOffsetBarChange(12);
    panel.sender.take();
    panel.controls.modeClick(5);
    // AM's first settings, not values from LSB's last positions: both bars restart at 1 within
    // AM's own ranges of 4 and 6.
    EXPECT_EQ(panel.sender.take(), (Strings{"MD5;", "FW0000;", "IS+7000;"}));
    EXPECT_EQ(panel.controls.filterBar(), (ScrollBar{1, 4, 1}));
    EXPECT_EQ(panel.controls.fiOffsetBar(), (ScrollBar{1, 6, 1}));
}

// --- passband pictures ---------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int mode;
    // Filter bar position moved to after the mode click.
    int filter;
    // IF bar position moved to after the filter bar.
    int offset;
    Strings sent;  // from the two bar moves
    std::string filterLabel;
    std::string ifLabel;
    std::string picture;
};
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

class Passband : public ::testing::TestWithParam<PictureCase> {};

// The mode click's own commands are taken first so sent holds only the two bar moves.
TEST_P(Passband, FollowsTheFilterAndIfBars) {
    const PictureCase& c = GetParam();
    Controls panel(true);
    panel.controls.modeClick(c.mode);
    panel.sender.take();
    panel.controls.filterBarChange(c.filter);
    panel.controls.fiOffsetBarChange(c.offset);
    EXPECT_EQ(panel.sender.take(), c.sent);
    EXPECT_EQ(panel.controls.filterText(), c.filterLabel);
    EXPECT_EQ(panel.controls.fiOffsetText(), c.ifLabel);
    EXPECT_EQ(cellPicture(panel.controls.passband()), c.picture);
}

// Worked: LSB at filter 10 and IF 12 sends FW0100 (1,000 Hz) and IS+1400, a 400 Hz passband, as
// WidthOfEachModesPositions also gives; USB at 5 and 3 gives 3,400 − 300 = 3,100 Hz, drawn as
// cells(7, 18). FM and FSK send one FW only, because the move of their disabled IF bar sends
// nothing. CW reverse at IF 1 starts its cells at 0, losing cells on the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Passband,
    ::testing::Values(
        PictureCase{"lsb_narrowest",
                    1,
                    10,
                    12,
                    {"FW0100;", "IS+1400;"},
                    "1,000",
                    "1,400",
                    cells(13, 2, 'Y')},
        PictureCase{
            "usb_middle", 2, 5, 3, {"FW0030;", "IS+3400;"}, "300", "3,400", cells(7, 18, 'Y')},
        PictureCase{"cw_widest_shifted_up",
                    3,
                    6,
                    13,
                    {"FW0100;", "IS+1000;"},
                    "1,000",
                    "1,000",
                    cells(9, 20, 'Y')},
        PictureCase{"cw_widest_shifted_down_loses_cells_on_the_left",
                    7,
                    6,
                    1,
                    {"FW0100;", "IS+0400;"},
                    "1,000",
                    "400",
                    cells(0, 17, 'Y')},
        PictureCase{"cw_narrowest_shifted_up",
                    3,
                    1,
                    13,
                    {"FW0005;", "IS+1000;"},
                    "50",
                    "1,000",
                    cells(18, 2, 'Y')},
        PictureCase{"fm_widest", 4, 6, 1, {"FW1400;"}, "14,000", "", cells(1, 28, 'Y')},
        PictureCase{
            "am_narrowest", 5, 4, 6, {"FW0050;", "IS+2500;"}, "500", "2,500", cells(9, 11, 'Y')},
        PictureCase{"fsk_widest", 6, 4, 1, {"FW0150;"}, "1,500", "6000", cells(3, 24, 'Y')},
        PictureCase{"fsk_reverse_middle", 9, 2, 1, {"FW0050;"}, "500", "6000", cells(11, 8, 'Y')}),
    [](const auto& info) { return std::string(info.param.name); });

// The passband a filter and IF position give, in hertz: high cut less low cut in LSB, USB and
// AM, the filter's width elsewhere (what the control port reports and picks from).
TEST(Passband, WidthOfEachModesPositions) {
    // One row: mode, filter bar position, IF bar position and the expected width in hertz.
    struct Case {
        int mode;
        int filter;
        int ifPosition;
        int width;
    };
    // Worked: USB {2, 3, 7} is a 2,400 high cut less a 100 low cut, 2,300; LSB {1, 1, 7} has no
    // low cut, so 2,400. FM at filter 6 gives 14,000, matching the fm_widest label. Mode 8 gives
    // 0, and USB at 99, 99 gives 400, the same as positions 10 and 12.
    const Case cases[] = {
        {2, 1, 1, 6000}, {1, 1, 7, 2400}, {2, 3, 7, 2300}, {2, 10, 12, 400}, {3, 1, 1, 50},
        {3, 4, 9, 400},  {7, 6, 1, 1000}, {4, 1, 1, 5000}, {4, 6, 1, 14000}, {5, 1, 1, 7000},
        {5, 4, 6, 2000}, {6, 1, 1, 250},  {9, 4, 1, 1500}, {8, 1, 1, 0},     {2, 99, 99, 400},
    };
    for (const Case& c : cases) {
        // The streamed values name the failing row, since one test covers them all.
        EXPECT_EQ(panel::passbandWidth(c.mode, c.filter, c.ifPosition), c.width)
            << c.mode << " " << c.filter << " " << c.ifPosition;
    }
}

// The bar positions of the passband nearest a width asked for (what the control port sets): the
// IF bar in LSB, USB and AM, the filter bar elsewhere; the first of two equally near; the present
// positions when nothing is nearer or the mode is unknown. Widths from the tables above.
TEST(Passband, NearestPositionsToAWidth) {
    // now holds the positions before the call and nearest the expected result; BarPositions lists
    // the filter before the IF, as {3, 1} becoming {3, 6} keeps the 100 Hz low cut and moves the
    // IF bar.
    struct Case {
        int mode;
        int hertz;
        panel::BarPositions now;
        panel::BarPositions nearest;
    };
    const Case cases[] = {
        {2, 2400, {1, 1}, {1, 7}},  // USB, no low cut: the 2,400 Hz high cut
        {2, 2500, {3, 1}, {3, 6}},  // a 100 Hz low cut: 2,600 - 100
        {2, 2450, {1, 7}, {1, 7}},  // 2,400 is nearer than 2,600: nothing moves
        {5, 3000, {1, 1}, {1, 5}},  // AM by its high cut
        {3, 450, {1, 1}, {4, 1}},   // CW by its filter: 400
        {3, 500, {1, 1}, {4, 1}},   // 400 and 600 equally near: the first
        {4, 9000, {1, 1}, {3, 1}},  // FM: 8,000 and 10,000 equally near
        {6, 1000, {1, 1}, {3, 1}},  // FSK: 1,000
        {8, 2400, {2, 3}, {2, 3}},  // no such mode
    };
    for (const Case& c : cases) {
        // Streams the mode and hertz so a failure names its row.
        EXPECT_EQ(panel::nearestPassband(c.mode, c.hertz, c.now), c.nearest)
            << c.mode << " " << c.hertz;
    }
}

// --- ready flag ----------------------------------------------------------------------------

struct ReadyCase {
    const char* name;
    // Stored into state.ready after the controls are built.
    bool ready;
    int mode;
    Strings sent;  // from mode selection and a move of each bar to 2
    std::string filterLabel;
    std::string ifLabel;
    std::string picture;
};
std::ostream& operator<<(std::ostream& out, const ReadyCase& c) {
    return out << c.name;
}

class ReadyFlag : public ::testing::TestWithParam<ReadyCase> {};

// Mode click and both bar moves come before any take, so sent covers all three.
TEST_P(ReadyFlag, KeepsTheFilterAndIfBarsQuietUntilSet) {
    const ReadyCase& c = GetParam();
    Controls panel(c.ready);
    panel.controls.modeClick(c.mode);
    panel.controls.filterBarChange(2);
    panel.controls.fiOffsetBarChange(2);
    EXPECT_EQ(panel.sender.take(), c.sent);
    // The filter bar reaches position 2 whether or not the flag is set; only the commands, labels
    // and picture wait for it.
    EXPECT_EQ(panel.controls.filterBar().position, 2);
    EXPECT_EQ(panel.controls.filterText(), c.filterLabel);
    EXPECT_EQ(panel.controls.fiOffsetText(), c.ifLabel);
    EXPECT_EQ(cellPicture(panel.controls.passband()), c.picture);
}

// Worked: when ready, USB at filter 2 sends FW0005 (label "50") and IF 2 sends IS+4600, a 4,550 Hz
// passband drawn as cells(1, 26). Not ready, only MD2; goes out and the labels keep "1.000" and
// "6000". FM when ready sends FW0600 for filter 2, shown as "6,000", while its IF move sends
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReadyFlag,
                         ::testing::Values(ReadyCase{"before_start_up_ends_only_the_mode_goes_out",
                                                     false,
                                                     2,
                                                     {"MD2;"},
                                                     "1.000",
                                                     "6000",
                                                     kAllYellow},
                                           ReadyCase{"after_start_up",
                                                     true,
                                                     2,
                                                     {"MD2;", "FW0000;", "IS+6000;", "FW0005;",
                                                      "IS+4600;"},
                                                     "50",
                                                     "4,600",
                                                     cells(1, 26, 'Y')},
                                           ReadyCase{"fm_if_bar_sends_nothing_even_when_ready",
                                                     true,
                                                     4,
                                                     {"MD4;", "FW0500;", "FW0600;"},
                                                     "6,000",
                                                     "",
                                                     cells(9, 12, 'Y')}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- gains, squelch, noise blanker level and power -----------------------------------------

using Change = void (OperatingControls::*)(int);
using Label = const std::string& (OperatingControls::*)() const;
using Bar = const ScrollBar& (OperatingControls::*)() const;

// One row drives any level control through pointers to its setter, label getter and bar getter, so
// a single test body covers gains, squelch, noise blanker level and power.
struct LevelCase {
    const char* name;
    Change change;
    Label label;
    Bar bar;
    int position;
    // Commands from the one change; empty for squelch.
    Strings sent;
    std::string shown;
    // Bar position afterwards, which differs from position when that is out of range.
    int barPosition;
};
std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << c.name;
}

class Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levels, ShowThePositionAndSendIt) {
    const LevelCase& c = GetParam();
    Controls panel(true);
    (panel.controls.*c.change)(c.position);
    EXPECT_EQ(panel.sender.take(), c.sent);
    EXPECT_EQ((panel.controls.*c.label)(), c.shown);
    // Reads only the position of the bar the row's getter returns.
    EXPECT_EQ((panel.controls.*c.bar)().position, c.barPosition);
}

using C = OperatingControls;
// Worked: AF gain 90 sends AG090, zero-padded to three digits like CG007 and NL000, and 255 goes
// out as AG255. Squelch moves and labels but sends nothing. Power 5 is below its lowest value, 10,
// so it sends PC010 and shows 10 on both label and bar.
INSTANTIATE_TEST_SUITE_P(Cases, Levels,
                         ::testing::Values(LevelCase{"af_gain_start_up",
                                                     &C::afGainBarChange,
                                                     &C::afGainText,
                                                     &C::afGainBar,
                                                     90,
                                                     {"AG090;"},
                                                     "90",
                                                     90},
                                           LevelCase{"af_gain_top",
                                                     &C::afGainBarChange,
                                                     &C::afGainText,
                                                     &C::afGainBar,
                                                     255,
                                                     {"AG255;"},
                                                     "255",
                                                     255},
                                           LevelCase{"carrier_gain",
                                                     &C::porGainBarChange,
                                                     &C::porGainText,
                                                     &C::porGainBar,
                                                     7,
                                                     {"CG007;"},
                                                     "7",
                                                     7},
                                           LevelCase{"microphone_gain",
                                                     &C::micGainBarChange,
                                                     &C::micGainText,
                                                     &C::micGainBar,
                                                     128,
                                                     {"MG128;"},
                                                     "128",
                                                     128},
                                           LevelCase{"noise_blanker_level",
                                                     &C::noiseBBarChange,
                                                     &C::noiseBText,
                                                     &C::noiseBBar,
                                                     0,
                                                     {"NL000;"},
                                                     "0",
                                                     0},
                                           LevelCase{"squelch_sends_nothing",
                                                     &C::silenBarChange,
                                                     &C::silenText,
                                                     &C::silenBar,
                                                     40,
                                                     {},
                                                     "40",
                                                     40},
                                           LevelCase{"power_lowest",
                                                     &C::potenciaBarChange,
                                                     &C::potenciaText,
                                                     &C::potenciaBar,
                                                     10,
                                                     {"PC010;"},
                                                     "10",
                                                     10},
                                           LevelCase{"power_below_its_range_is_its_lowest",
                                                     &C::potenciaBarChange,
                                                     &C::potenciaText,
                                                     &C::potenciaBar,
                                                     5,
                                                     {"PC010;"},
                                                     "10",
                                                     10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Watts set on the power bar, the one command it must send and the expected power meter picture.
struct PowerCase {
    int watts;
    std::string sent;
    std::string picture;
};
std::ostream& operator<<(std::ostream& out, const PowerCase& c) {
    return out << c.watts << " W";
}

class PowerBar : public ::testing::TestWithParam<PowerCase> {};

// The change goes through OperatingControls, but the picture is read from the shared Meters, so
// both must use the same object.
TEST_P(PowerBar, LightsThePowerCells) {
    const PowerCase& c = GetParam();
    Controls panel(true);
    panel.controls.potenciaBarChange(c.watts);
    EXPECT_EQ(panel.sender.take(), Strings{c.sent});
    EXPECT_EQ(cellPicture(panel.meters.powerCells()), c.picture);
}

// 10 W lights 3 of the 30 cells, 15 W lights 4, 50 W 15 and 100 W all 30.
INSTANTIATE_TEST_SUITE_P(Cases, PowerBar,
                         ::testing::Values(PowerCase{10, "PC010;", cells(0, 3, 'O')},
                                           PowerCase{15, "PC015;", cells(0, 4, 'O')},
                                           PowerCase{50, "PC050;", cells(0, 15, 'O')},
                                           PowerCase{100, "PC100;", cells(0, 30, 'O')}));

// The level bar starts disabled; checking the blanker enables it, unchecking disables it again,
// and each click sends its switch, NB1; then NB0;.
TEST(NoiseBlanker, EnablesItsLevelBarWhileCheckedAndSendsTheSwitch) {
    Controls panel(true);
    EXPECT_FALSE(panel.controls.noiseBBar().enabled);
    panel.controls.noiseBCClick(true);
    EXPECT_TRUE(panel.controls.noiseBlanker());
    EXPECT_TRUE(panel.controls.noiseBBar().enabled);
    panel.controls.noiseBCClick(false);
    EXPECT_FALSE(panel.controls.noiseBBar().enabled);
    EXPECT_EQ(panel.sender.take(), (Strings{"NB1;", "NB0;"}));
}

// --- DSP buttons ---------------------------------------------------------------------------

enum class Dsp { AutoNotch, BeatCancel, NoiseReduction };

// Clicks in order, everything they send, and which functions are on afterwards.
struct DspCase {
    const char* name;
    std::vector<Dsp> clicks;
    Strings sent;
    std::array<bool, 3> on;  // auto notch, beat cancel, noise reduction
};
std::ostream& operator<<(std::ostream& out, const DspCase& c) {
    return out << c.name;
}

class DspButtons : public ::testing::TestWithParam<DspCase> {};

// At most one of the three may be on after any sequence of clicks.
TEST_P(DspButtons, KeepAtMostOneFunctionOn) {
    const DspCase& c = GetParam();
    Controls panel(true);
    for (const Dsp click : c.clicks) {
        switch (click) {
            case Dsp::AutoNotch:
                panel.controls.autoNotchClick();
                break;
            case Dsp::BeatCancel:
                panel.controls.beatCancelClick();
                break;
            case Dsp::NoiseReduction:
                panel.controls.noiseReductionClick();
                break;
        }
    }
    EXPECT_EQ(panel.sender.take(), c.sent);
    for (int f = 0; f < 3; ++f) {
        // The local Dsp only picks the click; here 0..2 are cast to OperatingControls::Dsp, taking
        // it to list auto notch, beat cancel and noise reduction in the order of on.
        const auto function = static_cast<OperatingControls::Dsp>(f);
        EXPECT_EQ(panel.controls.dspOn(function), c.on[f]) << "function " << f;
        // The indicator is green for a function that is on and black otherwise.
        EXPECT_EQ(panel.controls.dspIndicator(function), c.on[f] ? panel::kGreen : panel::kBlack)
            << "function " << f;
    }
}

// Worked: switching a function on first sends off commands for the other two, then its own on, so
// auto notch sends BC0; NR0; NT1; and noise reduction NT0; BC0; NR1;, while beat cancel's on sends
// BC1; twice. Switching one off sends only its own off, such as NT0;. So auto notch then beat
// cancel adds NT0; NR0; BC1; BC1; and leaves only beat cancel on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DspButtons,
    ::testing::Values(
        DspCase{"auto_notch_on", {Dsp::AutoNotch}, {"BC0;", "NR0;", "NT1;"}, {true, false, false}},
        DspCase{"auto_notch_on_and_off",
                {Dsp::AutoNotch, Dsp::AutoNotch},
                {"BC0;", "NR0;", "NT1;", "NT0;"},
                {false, false, false}},
        DspCase{"beat_cancel_on",
                {Dsp::BeatCancel},
                {"NT0;", "NR0;", "BC1;", "BC1;"},
                {false, true, false}},
        DspCase{"beat_cancel_on_and_off",
                {Dsp::BeatCancel, Dsp::BeatCancel},
                {"NT0;", "NR0;", "BC1;", "BC1;", "BC0;"},
                {false, false, false}},
        DspCase{"noise_reduction_on",
                {Dsp::NoiseReduction},
                {"NT0;", "BC0;", "NR1;"},
                {false, false, true}},
        DspCase{"beat_cancel_replaces_auto_notch",
                {Dsp::AutoNotch, Dsp::BeatCancel},
                {"BC0;", "NR0;", "NT1;", "NT0;", "NR0;", "BC1;", "BC1;"},
                {false, true, false}},
        DspCase{"noise_reduction_replaces_beat_cancel",
                {Dsp::BeatCancel, Dsp::NoiseReduction},
                {"NT0;", "NR0;", "BC1;", "BC1;", "NT0;", "BC0;", "NR1;"},
                {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- RX / TX -------------------------------------------------------------------------------

TEST(RxTx, StartsBySwitchingToReceiveThenAlternates) {
    // The first press already sends RX;; presses after it alternate TX and RX.
    Controls panel(true);
    struct Expected {
        std::string sent;
        std::string caption;
        panel::Rgb colour;
        bool onAir;
    };
    // RX shows light cyan with the on-air sign hidden; TX shows red with it visible.
    const Expected expected[] = {{"RX;", "RX", panel::kLightCyan, false},
                                 {"TX;", "TX", panel::kRed, true},
                                 {"RX;", "RX", panel::kLightCyan, false}};
    for (const Expected& e : expected) {
        panel.controls.rxTx();
        // Each press must send exactly one command.
        EXPECT_EQ(panel.sender.take(), Strings{e.sent});
        EXPECT_EQ(panel.controls.rxTxCaption(), e.caption);
        EXPECT_EQ(panel.controls.rxTxColour(), e.colour);
        EXPECT_EQ(panel.controls.onAirVisible(), e.onAir);
    }
}

}  // namespace
