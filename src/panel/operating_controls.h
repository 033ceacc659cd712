// The "Controles" panel and the mode frame of the main window: mode, DSP filter and IF setting
// with the passband picture, gains, noise blanker, power, the three DSP functions and RX/TX.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panel/command_sender.h"
#include "panel/meters.h"
#include "panel/passband.h"
#include "panel/radio_state.h"
#include "panel/rgb.h"
#include "panel/scroll_bar.h"
#include "text/number_format.h"

namespace panel {

// Holds what the controls show and implements their handlers; each change is sent at once and
// the panel shows what it last sent. Handlers that set a bar by code run what that change runs
// themselves, so the window refreshes its bars with their signals blocked and forwards only
// the operator's own moves.
class OperatingControls {
  public:
    // `state`, `sender` and `meters` must outlive this object; `meters` gets the power bar.
    // Starts as the form does, with the transmit state preset to transmitting as start-up
    // leaves it before its first rxTx(), which therefore sends "RX;".
    OperatingControls(RadioState& state, CommandSender& sender, Meters& meters,
                      text::Separators separators);

    // Click handler of `Mode` (1 .. 7, 9): shows the name, sends "MD", makes the mode current,
    // gives both bars the mode's range at position 1 and runs the filter handler, then the IF
    // handler (or disables the IF bar in FM, FSK and FSK-R). Each handler runs once, so "FW"
    // and "IS" go out once. Mode 8 and numbers outside 1 .. 9 have no button and are ignored.
    void modeClick(int mode);

    // Change handler of `FilterBar`: nothing until the ready flag is set; then the filter value
    // in `Filter`, the passband picture and "FW" (in FM `FIOffsetL` is also emptied).
    void filterBarChange(int position);
    // Change handler of `FIOffsetBar`: nothing until the ready flag is set, nor in FM, FSK and
    // FSK-R; otherwise the IF value in `FIOffsetL`, the passband picture and "IS+".
    void fiOffsetBarChange(int position);

    // Gain bars, 0 .. 255: the position in the value label and "AG", "CG", "MG" or "NL".
    void afGainBarChange(int position);
    void porGainBarChange(int position);
    void micGainBarChange(int position);
    void noiseBBarChange(int position);
    // The squelch bar shows its position and sends nothing: the program has no squelch command.
    void silenBarChange(int position);

    // Click handler of `NoiseBC` with the box's new state: the level bar enabled with it, and
    // "NB1;" or "NB0;".
    void noiseBCClick(bool checked);

    // Change handler of `PotenciaBar`, 10 .. 100 W: the label, "PC" and the power bar.
    void potenciaBarChange(int position);

    // The DSP buttons. A function that is on goes off ("..0;"); one that is off first switches
    // the other two off, each in turn even when already off, then goes on ("..1;"). Order of
    // the others: auto notch, beat cancel, noise reduction. Beat cancel sends "BC1;" twice.
    void autoNotchClick();
    void beatCancelClick();
    void noiseReductionClick();

    // `RX_TX`, the Click handler of `Command(9)`: switches between receive ("RX;", caption
    // "RX", light cyan, "On Air" hidden) and transmit ("TX;", caption "TX", red, "On Air" shown).
    void rxTx();

    // What the window shows.
    const std::string& modoText() const { return modoText_; }  // `Modo`
    int selectedMode() const { return state_.mode; }           // the checked `Mode` button
    const ScrollBar& filterBar() const { return filterBar_; }
    const ScrollBar& fiOffsetBar() const { return fiOffsetBar_; }
    const std::string& filterText() const { return filterText_; }                  // `Filter`
    const std::string& fiOffsetText() const { return fiOffsetText_; }              // `FIOffsetL`
    const std::array<Rgb, kPassbandCells>& passband() const { return passband_; }  // `Meter1`

    const ScrollBar& afGainBar() const { return afGainBar_; }
    const std::string& afGainText() const { return afGainText_; }
    const ScrollBar& silenBar() const { return silenBar_; }
    const std::string& silenText() const { return silenText_; }
    const ScrollBar& porGainBar() const { return porGainBar_; }
    const std::string& porGainText() const { return porGainText_; }
    const ScrollBar& micGainBar() const { return micGainBar_; }
    const std::string& micGainText() const { return micGainText_; }
    bool noiseBlanker() const { return noiseBlanker_; }  // `NoiseBC` checked
    const ScrollBar& noiseBBar() const { return noiseBBar_; }
    const std::string& noiseBText() const { return noiseBText_; }
    const ScrollBar& potenciaBar() const { return potenciaBar_; }
    const std::string& potenciaText() const { return potenciaText_; }

    // The DSP functions, in the order auto notch, beat cancel, noise reduction.
    enum Dsp { AutoNotch = 0, BeatCancel = 1, NoiseReduction = 2 };
    bool dspOn(Dsp function) const { return dsp_[function]; }
    // `AutoNotchDisplay`, `BeatCancelDisplay`, `NoiseReductionDisplay`: green when on.
    Rgb dspIndicator(Dsp function) const { return dsp_[function] ? kGreen : kBlack; }

    bool transmitting() const { return transmitting_; }
    std::string_view rxTxCaption() const { return transmitting_ ? "TX" : "RX"; }  // `Command(9)`
    Rgb rxTxColour() const { return transmitting_ ? kRed : kLightCyan; }
    bool onAirVisible() const { return transmitting_; }  // `OnAir`

  private:
    void gainChange(ScrollBar& bar, std::string& label, int position);
    void dspClick(Dsp function);
    void drawPassband();

    RadioState& state_;
    CommandSender& sender_;
    Meters& meters_;
    text::Separators separators_;

    std::string modoText_;
    // The form's design: USB ranges, captions "1.000" and "6000", every passband cell yellow.
    ScrollBar filterBar_{1, 10, 1, true};
    ScrollBar fiOffsetBar_{1, 12, 1, true};
    std::string filterText_ = "1.000";
    std::string fiOffsetText_ = "6000";
    std::array<Rgb, kPassbandCells> passband_;

    ScrollBar afGainBar_{0, 255, 0, true};
    std::string afGainText_ = "0";
    ScrollBar silenBar_{0, 255, 0, true};
    std::string silenText_ = "0";
    ScrollBar porGainBar_{0, 255, 0, true};
    std::string porGainText_ = "0";
    ScrollBar micGainBar_{0, 255, 0, true};
    std::string micGainText_ = "0";
    bool noiseBlanker_ = false;
    ScrollBar noiseBBar_{0, 255, 0, false};
    std::string noiseBText_ = "0";
    ScrollBar potenciaBar_{10, 100, 100, true};
    std::string potenciaText_ = "100";

    std::array<bool, 3> dsp_{};
    bool transmitting_ = true;
};

}  // namespace panel
