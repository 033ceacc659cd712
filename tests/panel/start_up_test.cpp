// The panel's first state as start-up gives it, driven in start-up's order: what goes out on the
// line and what the controls show before the operator touches anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells.h"
#include "panel/frequency_selection.h"
#include "panel/meters.h"
#include "panel/operating_controls.h"
#include "printers.h"
#include "small_band_plan.h"
#include "support/recording_sender.h"

namespace {

using testing_support::cellPicture;
using testing_support::cells;
using Strings = std::vector<std::string>;

TEST(StartUp, SendsReceiveGainFrequencyPowerAndModeAndNoFilterOrIfSetting) {
    testing_support::TempDir dir;
    auto plan = testing_support::smallBandPlan(dir);
    ASSERT_TRUE(plan) << plan.error().text();

    panel::RadioState state;
    testing_support::RecordingSender sender;
    panel::Meters meters;
    // Period groups thousands and comma marks decimals here, so 1810 kHz shows as "1.810,000" in
    // frecText.
    const text::Separators spanish{".", ","};
    panel::FrequencySelection frequency(state, sender, spanish);
    panel::OperatingControls controls(state, sender, meters, spanish);

    // The order of these calls fixes the order of the sends checked below: RX first, then AF gain,
    // frequency, power and mode. No call here sends a filter or IF setting, yet the controls still
    // show 1.000 and 6000.
    controls.rxTx();
    auto rows = plan->rows(1, "00", ",");  // the band-plan display at position 1
    ASSERT_TRUE(rows) << rows.error().text();
    // Position 1 is the small plan's first row, 1810 to 2000 kHz. The segment must be in state
    // before okFrecClick, because the frequency sent is its start: 1,810,000 Hz in eleven digits,
    // "FA00001810000;".
    state.segmentStart = rows->current.start;
    state.segmentEnd = rows->current.end;
    // AF gain 90 goes out zero-padded to three digits as AG090, and power 50 goes out the same way
    // as PC050.
    controls.afGainBarChange(90);
    frequency.okFrecClick();
    controls.potenciaBarChange(50);
    controls.modeClick(2);
    state.ready = true;

    EXPECT_EQ(sender.take(), (Strings{"RX;", "AG090;", "FA00001810000;", "PC050;", "MD2;"}));
    EXPECT_EQ(frequency.frecText(), "1.810,000");
    EXPECT_EQ(frequency.frecbar(), (panel::ScrollBar{0, 1900, 0}));
    EXPECT_EQ(frequency.stepPosition(), 1);
    EXPECT_EQ(controls.modoText(), "USB");
    EXPECT_EQ(controls.filterText(), "1.000");
    EXPECT_EQ(controls.fiOffsetText(), "6000");
    EXPECT_EQ(cellPicture(controls.passband()), std::string(30, 'Y'));
    EXPECT_EQ(controls.rxTxCaption(), "RX");
    EXPECT_FALSE(controls.onAirVisible());
    EXPECT_FALSE(controls.noiseBBar().enabled);
    EXPECT_EQ(controls.potenciaText(), "50");
    EXPECT_EQ(cellPicture(meters.powerCells()), cells(0, 15, 'O'));
}

}  // namespace
