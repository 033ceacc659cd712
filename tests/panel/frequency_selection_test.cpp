// The frequency controls against a small band plan: tuning bar, steps, "OK" and band buttons,
// the typed frequency with both languages' separators, and the RIT bar with "Fine" and "C".
#include "panel/frequency_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "printers.h"
#include "small_band_plan.h"
#include "support/recording_sender.h"

namespace {

using panel::FrequencySelection;
using panel::RadioState;
using panel::ScrollBar;
using testing_support::RecordingSender;
using testing_support::TempDir;
using Strings = std::vector<std::string>;
using Error = FrequencySelection::ManualEntry::Error;

const text::Separators kEnglish{",", "."};
const text::Separators kSpanish{".", ","};
const text::Separators kFrench{" ", ","};

// Step list positions.
constexpr int k10Hz = 0, k100Hz = 1, k1kHz = 2, k10kHz = 3, k100kHz = 4;

// Band segment edges in kHz, as the panel keeps them in RadioState; the defaulted == lets
// EXPECT_EQ compare both edges at once.
struct Segment {
    float start;
    float end;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Lets gtest print a Segment when an expectation on it fails, e.g. "14000 .. 14350".
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << s.start << " .. " << s.end;
}

// The panel after start-up on segment `segment` with step `step`: "OK" has set the tuning bar's
// range and tuned the start; nothing of that is left in the sender.
class Panel {
  public:
    // state and sender are declared before selection, so they are already constructed when
    // selection receives references to them. The step is chosen before "OK" because "OK" sizes the
    // tuning bar from the step and the segment.
    Panel(Segment segment, int step, const text::Separators& separators = kEnglish)
        : selection(state, sender, separators) {
        state.segmentStart = segment.start;
        state.segmentEnd = segment.end;
        selection.frecIncrClick(step);
        selection.okFrecClick();
        // Drops the start-up "FA" commands so each test's take() sees only what its own actions
        // sent.
        sender.take();
    }
    // Read back from state, so a test sees the segment that a button, typed entry or client
    // frequency moved the panel to.
    Segment segment() const { return {state.segmentStart, state.segmentEnd}; }

    RadioState state;
    RecordingSender sender;
    FrequencySelection selection;
};

// Widths of 350, 190 and 300 kHz: at 1 kHz steps the 20 m bar runs 0..350, at 100 Hz 0..3500, and
// at 10 Hz 35000 steps are cut to 32767.
const Segment k20m{14000, 14350};
const Segment k160m{1810, 2000};
const Segment k80m{3500, 3800};

// --- tuning bar ----------------------------------------------------------------------------

struct BarCase {
    const char* name;
    Segment segment;
    int step;
    int position;
    // Minimum, maximum and position, in that order, e.g. {0, 350, 150}.
    ScrollBar bar;  // after the move
    // "FA" followed by the frequency in hertz as eleven digits and ";": 14150 kHz is 14150000 Hz,
    // giving "FA00014150000;".
    std::string sent;
    std::string shown;
};
std::ostream& operator<<(std::ostream& out, const BarCase& c) {
    return out << c.name;
}

class TuningBar : public ::testing::TestWithParam<BarCase> {};

// The bar's position counts steps from the segment start, e.g. 14000 kHz + 150 × 1 kHz = 14150
// kHz.
TEST_P(TuningBar, TunesSegmentStartPlusPositionTimesStep) {
    const BarCase& c = GetParam();
    Panel panel(c.segment, c.step);
    panel.selection.frecbarChange(c.position);
    EXPECT_EQ(panel.selection.frecbar(), c.bar);
    EXPECT_EQ(panel.sender.take(), Strings{c.sent});
    EXPECT_EQ(panel.selection.frecText(), c.shown);
}

// At 10 Hz on 160 m, 190 kHz makes 19000 steps, so position 18999 is 1810 + 189.99 = 1999.99 kHz.
// At 100 kHz on 80 m, 300 kHz is 3 steps. Position 40 on a 35-step bar is clamped to 35, which
// tunes 14350 kHz.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuningBar,
    ::testing::Values(
        BarCase{"one_khz_steps", k20m, k1kHz, 150, {0, 350, 150}, "FA00014150000;", "14,150.000"},
        BarCase{"hundred_hz_steps",
                k20m,
                k100Hz,
                1235,
                {0, 3500, 1235},
                "FA00014123500;",
                "14,123.500"},
        BarCase{"ten_hz_steps_bar_limited_to_16_bits",
                k20m,
                k10Hz,
                3,
                {0, 32767, 3},
                "FA00014000030;",
                "14,000.030"},
        BarCase{"ten_hz_near_the_segment_end",
                k160m,
                k10Hz,
                18999,
                {0, 19000, 18999},
                "FA00001999990;",
                "1,999.990"},
        BarCase{"hundred_khz_steps", k80m, k100kHz, 3, {0, 3, 3}, "FA00003800000;", "3,800.000"},
        BarCase{"position_past_the_end_is_the_end",
                k20m,
                k10kHz,
                40,
                {0, 35, 35},
                "FA00014350000;",
                "14,350.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- step change ---------------------------------------------------------------------------

struct StepCase {
    const char* name;
    Segment segment;
    int fromStep;
    int position;
    int toStep;
    ScrollBar bar;  // after the step change
    // A bar move made after the step change; its command shows where the rescaled position now
    // points.
    int nextPosition;
    std::string nextSent;
};
std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

class StepChange : public ::testing::TestWithParam<StepCase> {};

// A step change only rescales the bar: frecText and the sender show that the tuned frequency is
// neither moved nor sent again.
TEST_P(StepChange, KeepsTheFrequencyAsCloseAsTheNewStepAllowsAndSendsNothing) {
    const StepCase& c = GetParam();
    Panel panel(c.segment, c.fromStep);
    panel.selection.frecbarChange(c.position);
    panel.sender.take();
    const std::string shown = panel.selection.frecText();

    panel.selection.frecIncrClick(c.toStep);
    EXPECT_EQ(panel.selection.stepPosition(), c.toStep);
    EXPECT_EQ(panel.selection.frecbar(), c.bar);
    EXPECT_EQ(panel.sender.take(), Strings{});
    EXPECT_EQ(panel.selection.frecText(), shown);

    panel.selection.frecbarChange(c.nextPosition);
    EXPECT_EQ(panel.sender.take(), Strings{c.nextSent});
}

// The position is rounded down: 155 kHz into the segment at 10 kHz steps is 15.5, giving 15, and
// 123.5 becomes 123. The bar's maximum is rounded half to even: 3.5 steps gives 4 and 0.5 gives 0.
// Going finer multiplies, 150 × 10 = 1500, until the 16-bit end: 340 kHz at 10 Hz would be 34000,
// so the bar stops at 32767. In the three-and-a-half-step case position 4 tunes 14000 + 4 × 100 =
// 14400 kHz.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepChange,
    ::testing::Values(
        StepCase{
            "coarser_rounds_down", k20m, k1kHz, 155, k10kHz, {0, 35, 15}, 16, "FA00014160000;"},
        StepCase{
            "coarser_from_100_hz", k20m, k100Hz, 1235, k1kHz, {0, 350, 123}, 124, "FA00014124000;"},
        StepCase{
            "finer_multiplies", k20m, k1kHz, 150, k100Hz, {0, 3500, 1500}, 1501, "FA00014150100;"},
        StepCase{"finer_within_the_16_bit_bar",
                 k20m,
                 k1kHz,
                 300,
                 k10Hz,
                 {0, 32767, 30000},
                 30001,
                 "FA00014300010;"},
        StepCase{"finer_past_the_16_bit_bar_stops_at_its_end",
                 k20m,
                 k1kHz,
                 340,
                 k10Hz,
                 {0, 32767, 32767},
                 32766,
                 "FA00014327660;"},
        StepCase{"segment_of_three_and_a_half_steps_rounds_to_four",
                 k20m,
                 k10Hz,
                 3,
                 k100kHz,
                 {0, 4, 0},
                 4,
                 "FA00014400000;"},
        StepCase{"half_step_segment_rounds_to_even_zero",
                 Segment{21150, 21200},
                 k1kHz,
                 20,
                 k100kHz,
                 {0, 0, 0},
                 0,
                 "FA00021150000;"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- "OK" and the band buttons -------------------------------------------------------------

enum class Button { Ok, Command5, Command6, Command19 };

struct ButtonCase {
    const char* name;
    Button button;
    int step;
    // The tuning bar position set before the click, which decides whether the bar's own handler
    // fires when the click resets it to 0.
    int barBefore;
    // Segment and bar expected after the click; tunedKHz is checked against this segment's start.
    Segment segment;  // after the click
    ScrollBar bar;
    Strings sent;
};
std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
    return out << c.name;
}

class SegmentButtons : public ::testing::TestWithParam<ButtonCase> {};

// The bar goes to 0 (its handler tunes the start when it moves), then the start is tuned and
// sent again; a position clamped by the new range on the way is never tuned.
TEST_P(SegmentButtons, TuneTheSegmentStart) {
    const ButtonCase& c = GetParam();
    // Every case starts on 20 m at its own step, so barBefore is measured on that segment's bar.
    Panel panel(k20m, c.step);
    panel.selection.frecbarChange(c.barBefore);
    panel.sender.take();
    switch (c.button) {
        case Button::Ok:
            panel.selection.okFrecClick();
            break;
        case Button::Command5:
            panel.selection.command5Click();
            break;
        case Button::Command6:
            panel.selection.command6Click();
            break;
        case Button::Command19:
            panel.selection.command19Click();
            break;
    }
    EXPECT_EQ(panel.segment(), c.segment);
    EXPECT_EQ(panel.selection.frecbar(), c.bar);
    EXPECT_EQ(panel.sender.take(), c.sent);
    // After any of the buttons the tuned frequency is the new segment's start.
    EXPECT_EQ(panel.state.tunedKHz, c.segment.start);
}

// A bar already at 0 does not move, so "ok_at_the_start" and "ten_metres_at_10_hz" send once.
// Every other case sends twice: once from the bar handler and once from the button. 3600..3700 at
// 100 Hz is 1000 steps, 21150..21200 is 500, and 28900..29100 at 10 Hz is 20000. At 100 kHz the 50
// kHz segment is half a step and rounds to an empty 0..0 bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentButtons,
    ::testing::Values(
        ButtonCase{"ok_from_the_middle",
                   Button::Ok,
                   k1kHz,
                   150,
                   k20m,
                   {0, 350, 0},
                   Strings{"FA00014000000;", "FA00014000000;"}},
        ButtonCase{
            "ok_at_the_start", Button::Ok, k1kHz, 0, k20m, {0, 350, 0}, Strings{"FA00014000000;"}},
        ButtonCase{"eighty_metres",
                   Button::Command5,
                   k100Hz,
                   10,
                   Segment{3600, 3700},
                   {0, 1000, 0},
                   Strings{"FA00003600000;", "FA00003600000;"}},
        // The new range (0 .. 500) would clamp the bar to 500 first: 21200 kHz is never sent.
        ButtonCase{"fifteen_metres_from_past_the_new_range",
                   Button::Command6,
                   k100Hz,
                   3000,
                   Segment{21150, 21200},
                   {0, 500, 0},
                   Strings{"FA00021150000;", "FA00021150000;"}},
        ButtonCase{"fifteen_metres_at_100_khz",
                   Button::Command6,
                   k100kHz,
                   2,
                   Segment{21150, 21200},
                   {0, 0, 0},
                   Strings{"FA00021150000;", "FA00021150000;"}},
        ButtonCase{"ten_metres_at_10_hz",
                   Button::Command19,
                   k10Hz,
                   0,
                   Segment{28900, 29100},
                   {0, 20000, 0},
                   Strings{"FA00028900000;"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a control-port client's exact frequency ----------------------------------------------

// One "FA" with the client's hertz; the segment and tuning bar follow without their handler,
// so nothing more is sent. Before each: segment 1810 - 2000 at 100 Hz, tuning bar at 10.
TEST(ClientFrequency, IsSentAsGivenAndTheBarsFollowWithoutSendingMore) {
    TempDir dir;
    // The band plan comes back as a result that is checked before use, and its error text is
    // printed when building it fails.
    const auto plan = testing_support::smallBandPlan(dir);
    ASSERT_TRUE(plan) << plan.error().text();
    struct Case {
        const char* name;
        std::int64_t hertz;
        const char* sent;
        // Tuning bar position of the band the frequency falls in, or empty when no segment holds
        // it.
        std::optional<int> bandBar;
        Segment segment;
        ScrollBar bar;
        const char* shown;
    };
    // At 100 Hz steps, 14074.001 kHz is 740.01 steps into 20 m, so the bar shows 740. 123.45 kHz
    // is 1234.5 steps, which goes to the even 1234. 2000 kHz is 1900 steps, the 160 m end. The
    // text always shows the exact frequency, and 7074 kHz, in no segment, leaves segment and bars
    // where they were.
    const Case cases[] = {
        {"off the step grid", 14074001, "FA00014074001;", 3, k20m, {0, 3500, 740}, "14,074.001"},
        {"halfway: the even step",
         14123450,
         "FA00014123450;",
         3,
         k20m,
         {0, 3500, 1234},
         "14,123.450"},
        {"the segment's end", 2000000, "FA00002000000;", 1, k160m, {0, 1900, 1900}, "2,000.000"},
        {"in no segment: the bars stay",
         7074000,
         "FA00007074000;",
         std::nullopt,
         k160m,
         {0, 1900, 10},
         "7,074.000"},
    };
    for (const Case& c : cases) {
        // A fresh panel for each case, so one case's tuning cannot leak into the next.
        Panel panel(k160m, k100Hz);
        panel.selection.frecbarChange(10);
        panel.sender.take();
        const std::optional<int> bandBar = panel.selection.tuneToHertz(c.hertz, plan.value());
        EXPECT_EQ(panel.sender.take(), Strings{c.sent}) << c.name;
        EXPECT_EQ(bandBar, c.bandBar) << c.name;
        EXPECT_EQ(panel.segment(), c.segment) << c.name;
        EXPECT_EQ(panel.selection.frecbar(), c.bar) << c.name;
        EXPECT_EQ(panel.selection.frecText(), c.shown) << c.name;
        // The exact hertz are kept, not the step grid's rounding, and tunedKHz is the same value
        // in kHz.
        EXPECT_EQ(panel.selection.sentHertz(), c.hertz) << c.name;
        EXPECT_DOUBLE_EQ(panel.state.tunedKHz, c.hertz / 1000.0) << c.name;
    }
}

// --- typed frequency -----------------------------------------------------------------------

struct TypedCase {
    const char* name;
    text::Separators separators;
    int step;
    const char* typed;
    // Which check refused the text, or None when it was tuned.
    Error error;
    Strings sent;
    // Band bar position returned for the segment that holds the entry; empty when the entry is
    // refused or falls in no segment.
    std::optional<int> bandBar;
    Segment segment;  // after the entry
    ScrollBar bar;
    // tunedKHz after the entry; when the entry is refused it is still the pre-entry frequency.
    double tuned;
    std::string shown;
};
std::ostream& operator<<(std::ostream& out, const TypedCase& c) {
    return out << c.name;
}

class TypedFrequency : public ::testing::TestWithParam<TypedCase> {
  protected:
    // An ASSERT in SetUp ends the test before the body runs, so plan() is only reached once the
    // band plan has been built.
    void SetUp() override {
        plan_.emplace(testing_support::smallBandPlan(dir_));
        ASSERT_TRUE(*plan_) << plan_->error().text();
    }
    const panel::BandPlan& plan() const { return plan_->value(); }

  private:
    // Declared before plan_, so the directory outlives the plan built from it, since members are
    // destroyed in reverse order.
    TempDir dir_;
    // Optional because the plan can only be built in SetUp, after dir_ exists, and a failure there
    // must be reportable through ASSERT.
    std::optional<store::Result<panel::BandPlan>> plan_;
};

// Before each entry: segment 1810 - 2000, tuning bar at position 10 of the step.
TEST_P(TypedFrequency, TunesAndFindsTheSegmentOrLeavesEverythingAsItWas) {
    const TypedCase& c = GetParam();
    Panel panel(k160m, c.step, c.separators);
    panel.selection.frecbarChange(10);
    panel.sender.take();

    // The typed text is read with the panel's separators; on success it is sent first, and then
    // the bar moves onto the step grid.
    const auto entry = panel.selection.frecuenciaManualValidate(c.typed, plan());
    EXPECT_EQ(entry.error, c.error);
    EXPECT_EQ(panel.sender.take(), c.sent);
    EXPECT_EQ(entry.bandBarPosition, c.bandBar);
    EXPECT_EQ(panel.segment(), c.segment);
    EXPECT_EQ(panel.selection.frecbar(), c.bar);
    EXPECT_DOUBLE_EQ(panel.state.tunedKHz, c.tuned);
    EXPECT_EQ(panel.selection.frecText(), c.shown);
}

// The state before each entry at 100 Hz and at 10 Hz.
constexpr double k160mAt100Hz = 1811;
// With the bar at 10 on 1810 kHz: 1810 + 10 × 0.01 = 1810.1 at 10 Hz, and 1810 + 10 × 0.1 = 1811
// at 100 Hz, the state a refused entry leaves.
constexpr double k160mAt10Hz = 1810.1;

// "14123.46" is 1234.6 steps of 100 Hz, rounded to 1235. The bar move then sends 14123.5 kHz and
// becomes the tuned frequency. Halves go to the even step: 1234.5 gives 1234 and 1235.5 gives
// 1236. "1811.04" is 10.4 steps, so the bar stays at 10 and the typed value stands. The accepted
// range is 100 to 30000 kHz inclusive. "1.014.150" is read as 1014150 kHz, beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedFrequency,
    ::testing::Values(
        TypedCase{"inside_a_segment_goes_onto_the_step_grid", kEnglish, k100Hz, "14123.46",
                  Error::None, Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m,
                  ScrollBar{0, 3500, 1235}, 14123.5, "14,123.500"},
        TypedCase{"halfway_goes_to_the_even_step_below", kEnglish, k100Hz, "14123.45", Error::None,
                  Strings{"FA00014123450;", "FA00014123400;"}, 3, k20m, ScrollBar{0, 3500, 1234},
                  14123.4, "14,123.400"},
        TypedCase{"halfway_goes_to_the_even_step_above", kEnglish, k100Hz, "14123.55", Error::None,
                  Strings{"FA00014123550;", "FA00014123600;"}, 3, k20m, ScrollBar{0, 3500, 1236},
                  14123.6, "14,123.600"},
        // The bar moves, so its handler sends the step's frequency again, even on the grid.
        TypedCase{"on_the_grid_the_bar_move_sends_it_again", kEnglish, k1kHz, "14,150", Error::None,
                  Strings{"FA00014150000;", "FA00014150000;"}, 3, k20m, ScrollBar{0, 350, 150},
                  14150, "14,150.000"},
        // The bar stays at position 10: nothing more is sent and the frequency stays as typed.
        TypedCase{"bar_that_does_not_move_leaves_it_as_typed", kEnglish, k100Hz, "1811.04",
                  Error::None, Strings{"FA00001811040;"}, 1, k160m, ScrollBar{0, 1900, 10}, 1811.04,
                  "1,811.040"},
        TypedCase{"spanish_separators_with_grouping", kSpanish, k100Hz, "14.123,46", Error::None,
                  Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m, ScrollBar{0, 3500, 1235},
                  14123.5, "14.123,500"},
        TypedCase{"spanish_separators_without_grouping", kSpanish, k100Hz, "3600,5", Error::None,
                  Strings{"FA00003600500;", "FA00003600500;"}, 2, k80m, ScrollBar{0, 3000, 1005},
                  3600.5, "3.600,500"},
        TypedCase{"segment_edge_belongs_to_the_segment", kEnglish, k1kHz, "21450", Error::None,
                  Strings{"FA00021450000;", "FA00021450000;"}, 4, Segment{21000, 21450},
                  ScrollBar{0, 450, 450}, 21450, "21,450.000"},
        TypedCase{"past_the_16_bit_bar_the_bar_stands_at_its_end", kEnglish, k10Hz, "14349.995",
                  Error::None, Strings{"FA00014349995;", "FA00014350000;"}, 3, k20m,
                  ScrollBar{0, 32767, 32767}, 14350, "14,350.000"},
        TypedCase{"outside_every_segment_is_sent_and_nothing_else_moves", kEnglish, k100Hz, "5000",
                  Error::None, Strings{"FA00005000000;"}, std::nullopt, k160m,
                  ScrollBar{0, 1900, 10}, 5000, "5,000.000"},
        TypedCase{"lowest_of_the_range_outside_every_segment", kEnglish, k100Hz, "100", Error::None,
                  Strings{"FA00000100000;"}, std::nullopt, k160m, ScrollBar{0, 1900, 10}, 100,
                  "100.000"},
        TypedCase{"highest_of_the_range", kEnglish, k100Hz, "30000", Error::None,
                  Strings{"FA00030000000;"}, std::nullopt, k160m, ScrollBar{0, 1900, 10}, 30000,
                  "30,000.000"},
        TypedCase{"not_a_number", kEnglish, k100Hz, "14 MHz", Error::NotANumber, Strings{},
                  std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz, "1,811.000"},
        TypedCase{"empty", kEnglish, k100Hz, "", Error::Empty, Strings{}, std::nullopt, k160m,
                  ScrollBar{0, 1900, 10}, k160mAt100Hz, "1,811.000"},
        TypedCase{"blank", kSpanish, k100Hz, "  ", Error::Empty, Strings{}, std::nullopt, k160m,
                  ScrollBar{0, 1900, 10}, k160mAt100Hz, "1.811,000"},
        // "." is a decimal separator in every locale, as frequencies are written on the air.
        TypedCase{"dot_under_spanish_separators", kSpanish, k100Hz, "14123.46", Error::None,
                  Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m, ScrollBar{0, 3500, 1235},
                  14123.5, "14.123,500"},
        TypedCase{"a_single_dot_is_decimal_even_where_it_groups", kSpanish, k100Hz, "3600.5",
                  Error::None, Strings{"FA00003600500;", "FA00003600500;"}, 2, k80m,
                  ScrollBar{0, 3000, 1005}, 3600.5, "3.600,500"},
        // Read as 1,014,150 kHz (not refused as text), beyond what the transceiver receives.
        TypedCase{"dots_grouping_more_than_once", kSpanish, k1kHz, "1.014.150", Error::OutOfRange,
                  Strings{}, std::nullopt, k160m, ScrollBar{0, 190, 10}, 1820, "1.820,000"},
        TypedCase{"comma_decimal_under_english_separators", kEnglish, k100Hz, "14123,46",
                  Error::None, Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m,
                  ScrollBar{0, 3500, 1235}, 14123.5, "14,123.500"},
        TypedCase{"blank_grouping_and_comma_decimal", kFrench, k100Hz, "14 123,46", Error::None,
                  Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m, ScrollBar{0, 3500, 1235},
                  14123.5, "14 123,500"},
        TypedCase{"dot_under_blank_grouping", kFrench, k100Hz, "14123.46", Error::None,
                  Strings{"FA00014123460;", "FA00014123500;"}, 3, k20m, ScrollBar{0, 3500, 1235},
                  14123.5, "14 123,500"},
        TypedCase{"two_decimal_separators", kSpanish, k100Hz, "14.123.4", Error::NotANumber,
                  Strings{}, std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz,
                  "1.811,000"},
        TypedCase{"english_text_under_spanish_separators", kSpanish, k100Hz, "14,123.46",
                  Error::NotANumber, Strings{}, std::nullopt, k160m, ScrollBar{0, 1900, 10},
                  k160mAt100Hz, "1.811,000"},
        TypedCase{"negative", kEnglish, k10Hz, "-14150", Error::Negative, Strings{}, std::nullopt,
                  k160m, ScrollBar{0, 19000, 10}, k160mAt10Hz, "1,810.100"},
        // Nothing the transceiver cannot receive goes out, "FA00000000000;" least of all.
        TypedCase{"zero", kEnglish, k100Hz, "0", Error::OutOfRange, Strings{}, std::nullopt, k160m,
                  ScrollBar{0, 1900, 10}, k160mAt100Hz, "1,811.000"},
        TypedCase{"minus_zero", kEnglish, k100Hz, "-0", Error::OutOfRange, Strings{}, std::nullopt,
                  k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz, "1,811.000"},
        TypedCase{"a_tenth_of_a_hertz", kSpanish, k100Hz, "0,0001", Error::OutOfRange, Strings{},
                  std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz, "1.811,000"},
        TypedCase{"just_below_the_range", kEnglish, k100Hz, "99.999", Error::OutOfRange, Strings{},
                  std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz, "1,811.000"},
        TypedCase{"just_above_the_range", kEnglish, k100Hz, "30000.001", Error::OutOfRange,
                  Strings{}, std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz,
                  "1,811.000"},
        TypedCase{"beyond_what_fa_carries", kEnglish, k100Hz, "100000000", Error::OutOfRange,
                  Strings{}, std::nullopt, k160m, ScrollBar{0, 1900, 10}, k160mAt100Hz,
                  "1,811.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- RIT -----------------------------------------------------------------------------------

struct RitAction {
    // Move sets the RIT bar to position. Fine and Coarse call fineClick with true and false. Clear
    // presses "C".
    enum Kind { Move, Fine, Coarse, Clear } kind;
    // Used only by Move.
    int position = 0;
};

struct RitCase {
    const char* name;
    std::vector<RitAction> actions;
    Strings sent;
    ScrollBar bar;
    // Whether the RIT bar is in 1 Hz steps (±9999) rather than 10 Hz steps (±999).
    bool fine;
    std::string shown;
};
std::ostream& operator<<(std::ostream& out, const RitCase& c) {
    return out << c.name;
}

class Rit : public ::testing::TestWithParam<RitCase> {};

// Tuned to 14150 kHz before each case.
TEST_P(Rit, SendsTheTunedFrequencyPlusTheOffset) {
    const RitCase& c = GetParam();
    // Tuned to 14150 kHz before each case: 14000 + 150 × 1 kHz.
    Panel panel(k20m, k1kHz);
    panel.selection.frecbarChange(150);
    panel.sender.take();
    for (const RitAction& action : c.actions) {
        switch (action.kind) {
            case RitAction::Move:
                panel.selection.ritBarChange(action.position);
                break;
            case RitAction::Fine:
                panel.selection.fineClick(true);
                break;
            case RitAction::Coarse:
                panel.selection.fineClick(false);
                break;
            case RitAction::Clear:
                panel.selection.clearClick();
                break;
        }
    }
    EXPECT_EQ(panel.sender.take(), c.sent);
    EXPECT_EQ(panel.selection.ritBar(), c.bar);
    EXPECT_EQ(panel.selection.fine(), c.fine);
    EXPECT_EQ(panel.selection.frecText(), c.shown);
    // The offset goes into the sent frequency and frecText, never into tunedKHz.
    EXPECT_EQ(panel.state.tunedKHz, 14150);
}

using A = RitAction;
// Coarse 15 is +150 Hz, giving 14150.150 kHz. -999 is -9990 Hz, giving 14140.010. Leaving fine
// divides by ten and rounds toward minus infinity: -15 Hz is -1.5 steps, which becomes -2, so -20
// Hz is sent. -9995 gives -1000, which is clamped to -999. Entering fine multiplies, so 5 becomes
// 50 and the same frequency is sent again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rit,
    ::testing::Values(
        RitCase{"coarse_is_10_hz_a_step",
                {{A::Move, 15}},
                {"FA00014150150;"},
                {-999, 999, 15},
                false,
                "14,150.150"},
        RitCase{"coarse_down_to_its_end",
                {{A::Move, -999}},
                {"FA00014140010;"},
                {-999, 999, -999},
                false,
                "14,140.010"},
        RitCase{"fine_is_1_hz_a_step",
                {{A::Fine}, {A::Move, -15}},
                {"FA00014149985;"},
                {-9999, 9999, -15},
                true,
                "14,149.985"},
        RitCase{"leaving_fine_rounds_toward_minus_infinity",
                {{A::Fine}, {A::Move, -15}, {A::Coarse}},
                {"FA00014149985;", "FA00014149980;"},
                {-999, 999, -2},
                false,
                "14,149.980"},
        RitCase{"entering_fine_keeps_the_offset",
                {{A::Move, 5}, {A::Fine}},
                {"FA00014150050;", "FA00014150050;"},
                {-9999, 9999, 50},
                true,
                "14,150.050"},
        RitCase{"leaving_fine_at_its_end_stays_in_the_coarse_range",
                {{A::Fine}, {A::Move, -9995}, {A::Coarse}},
                {"FA00014140005;", "FA00014140010;"},
                {-999, 999, -999},
                false,
                "14,140.010"},
        RitCase{
            "fine_at_zero_sends_nothing", {{A::Fine}}, {}, {-9999, 9999, 0}, true, "14,150.000"},
        RitCase{"clear_sends_the_tuned_frequency",
                {{A::Move, 30}, {A::Clear}},
                {"FA00014150300;", "FA00014150000;"},
                {-999, 999, 0},
                false,
                "14,150.000"},
        RitCase{
            "clear_at_zero_sends_nothing", {{A::Clear}}, {}, {-999, 999, 0}, false, "14,150.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// RIT moved to 20 coarse steps (+200 Hz) while tuned to 14000 kHz. The next tuning sends 14151 kHz
// with no offset, and ritKHz still reads 14000 + 0.2 from before the retune.
TEST(RitAndTuning, TheNextTuningSendsWithoutTheOffsetAndTheRitBarStays) {
    Panel panel(k20m, k1kHz);
    panel.selection.ritBarChange(20);
    panel.sender.take();
    panel.selection.frecbarChange(151);
    EXPECT_EQ(panel.sender.take(), Strings{"FA00014151000;"});
    EXPECT_EQ(panel.selection.ritBar().position, 20);
    EXPECT_DOUBLE_EQ(panel.selection.ritKHz(), 14000.2);
}

}  // namespace
