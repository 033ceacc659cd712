// The operating controls: every change builds its command and sends it at once.
#include "panel/operating_controls.h"

#include <algorithm>
#include <utility>

#include "link/cat_commands.h"
#include "panel/mode_table.h"

namespace panel {
namespace {

constexpr std::string_view kValuePattern = "##0";
constexpr std::string_view kIfPattern = "#,##0";

}  // namespace

OperatingControls::OperatingControls(RadioState& state, CommandSender& sender, Meters& meters,
                                     text::Separators separators)
    : state_(state), sender_(sender), meters_(meters), separators_(std::move(separators)) {
    // The passband picture stays all yellow until the first drawPassband.
    passband_.fill(kYellow);
}

void OperatingControls::modeClick(int mode) {
    const ModeRow* row = modeRow(mode);
    // Mode 8 and unknown numbers send nothing and leave every control as it was.
    if (!row) return;
    modoText_ = std::string(row->name);
    sender_.send(catlink::cat::mode(mode));
    // state_.mode must be set before the bar handlers below run, because they take the row, the
    // value and the command from it.
    state_.mode = mode;
    filterBar_ = ScrollBar{1, row->filterSteps, 1, true};
    fiOffsetBar_.minimum = 1;
    // FM and FSK have no IF steps; a maximum of 1 keeps the range 1 .. 1 instead of an empty 1 ..
    // 0.
    fiOffsetBar_.maximum = std::max(row->ifSteps, 1);
    fiOffsetBar_.position = 1;
    // The handler is called directly, so the filter is shown and sent even when the bar already
    // stood at 1; in FM it also clears the IF label.
    filterBarChange(1);
    fiOffsetBar_.enabled = row->ifSteps > 0;
    if (fiOffsetBar_.enabled) fiOffsetBarChange(1);
}

void OperatingControls::filterBarChange(int position) {
    filterBar_.position = std::clamp(position, filterBar_.minimum, filterBar_.maximum);
    // Before the radio state is ready, the position is kept but nothing is shown, drawn or sent.
    if (!state_.ready) return;
    const ModeRow* row = modeRow(state_.mode);
    if (!row) return;  // mode 8: nothing to show or send
    const int value = filterValue(state_.mode, filterBar_.position);
    filterText_ = text::formatNumber(value * 10.0, row->filterPattern, separators_);
    drawPassband();
    if (row->shape == PassbandShape::Fm) fiOffsetText_.clear();
    // The command carries the table value in units of 10 Hz, not the hertz shown: SSB position 3
    // sends 10 and shows 100.
    sender_.send(catlink::cat::dspFilter(value));
}

void OperatingControls::fiOffsetBarChange(int position) {
    fiOffsetBar_.position = std::clamp(position, fiOffsetBar_.minimum, fiOffsetBar_.maximum);
    if (!state_.ready) return;
    const ModeRow* row = modeRow(state_.mode);
    if (!row || row->ifSteps == 0) return;  // FM, FSK, FSK-R and mode 8 have no IF setting
    const int hertz = ifValue(state_.mode, fiOffsetBar_.position);
    // Label and command both carry hertz: CW at position 13 gives 400 + 50 x 12 = 1000.
    fiOffsetText_ = text::formatNumber(hertz, kIfPattern, separators_);
    drawPassband();
    sender_.send(catlink::cat::ifSetting(hertz));
}

void OperatingControls::afGainBarChange(int position) {
    gainChange(afGainBar_, afGainText_, position);
    // Unlike the filter and IF bars, the gain handlers send even before the radio state is ready.
    sender_.send(catlink::cat::afGain(afGainBar_.position));
}

void OperatingControls::porGainBarChange(int position) {
    gainChange(porGainBar_, porGainText_, position);
    sender_.send(catlink::cat::carrierGain(porGainBar_.position));
}

void OperatingControls::micGainBarChange(int position) {
    gainChange(micGainBar_, micGainText_, position);
    sender_.send(catlink::cat::micGain(micGainBar_.position));
}

void OperatingControls::noiseBBarChange(int position) {
    gainChange(noiseBBar_, noiseBText_, position);
    sender_.send(catlink::cat::noiseBlankerLevel(noiseBBar_.position));
}

void OperatingControls::silenBarChange(int position) {
    // The squelch bar only updates its label; no command is sent.
    gainChange(silenBar_, silenText_, position);
}

void OperatingControls::noiseBCClick(bool checked) {
    noiseBlanker_ = checked;
    // The level bar can be used only while the blanker is on; its position is kept either way.
    noiseBBar_.enabled = checked;
    sender_.send(catlink::cat::noiseBlanker(checked));
}

void OperatingControls::potenciaBarChange(int position) {
    gainChange(potenciaBar_, potenciaText_, position);
    sender_.send(catlink::cat::power(potenciaBar_.position));
    meters_.drawPower(potenciaBar_.position);
}

void OperatingControls::autoNotchClick() {
    dspClick(AutoNotch);
}
void OperatingControls::beatCancelClick() {
    dspClick(BeatCancel);
}
void OperatingControls::noiseReductionClick() {
    dspClick(NoiseReduction);
}

void OperatingControls::rxTx() {
    // The flag is the panel's own: each call flips it and sends transmit or receive without
    // reading the transceiver.
    transmitting_ = !transmitting_;
    sender_.send(transmitting_ ? catlink::cat::transmit() : catlink::cat::receive());
}

void OperatingControls::gainChange(ScrollBar& bar, std::string& label, int position) {
    bar.position = std::clamp(position, bar.minimum, bar.maximum);
    label = text::formatNumber(bar.position, kValuePattern, separators_);
}

void OperatingControls::dspClick(Dsp function) {
    // The table is indexed by the Dsp value, so its order must match the values of AutoNotch,
    // BeatCancel and NoiseReduction.
    static constexpr std::string (*kCommand[])(bool) = {
        catlink::cat::autoNotch, catlink::cat::beatCancel, catlink::cat::noiseReduction};
    // The transceiver runs one of the three at a time.
    if (dsp_[function]) {
        // Clicking the active function only turns it off; the other two are left as they are.
        dsp_[function] = false;
        sender_.send(kCommand[function](false));
        return;
    }
    // Each other function is sent off even when it is already off, before the chosen one goes on.
    for (const Dsp other : {AutoNotch, BeatCancel, NoiseReduction}) {
        if (other == function) continue;
        dsp_[other] = false;
        sender_.send(kCommand[other](false));
    }
    // Beat cancel goes out twice, before and after its indicator turns green, as the panel
    // has always sent it; the transceiver takes the second as a repeat.
    if (function == BeatCancel) sender_.send(kCommand[function](true));
    dsp_[function] = true;
    sender_.send(kCommand[function](true));
}

void OperatingControls::drawPassband() {
    const ModeRow* row = modeRow(state_.mode);
    // Mode 8 leaves the picture as it was; in FM and FSK the IF position is the disabled bar's 1.
    if (row) passband_ = passbandPicture(row->shape, filterBar_.position, fiOffsetBar_.position);
}

}  // namespace panel
