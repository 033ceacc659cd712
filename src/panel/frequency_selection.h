// The "Seleccion de Frecuencias" controls of the main window: tuning bar, step list, "OK", the
// three band buttons, the typed frequency and the RIT bar, each change sent at once with "FA".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "panel/band_plan.h"
#include "panel/command_sender.h"
#include "panel/radio_state.h"
#include "panel/scroll_bar.h"
#include "text/number_format.h"

namespace panel {

// Holds what the frequency controls show and implements their handlers. A handler that moves a
// bar runs that bar's change handler itself when the position changes, as the toolkit does for
// a change made by code; the window therefore refreshes its bars with their signals blocked and
// forwards only the operator's own moves.
class FrequencySelection {
  public:
    // The tuning bar holds at most this many steps (the toolkit's bar is 16-bit). In a segment
    // with more steps at the chosen step the bar covers the first 32767 steps from the segment's
    // start; the rest is reached by typing the frequency or with a coarser step.
    static constexpr int kTuningBarLimit = 32767;
    static constexpr int kStepCount = 5;

    // The step list: texts and steps in units of 10 Hz, positions 0 .. 4.
    static constexpr std::array<std::string_view, kStepCount> kStepTexts = {
        "10 Hz", "100 Hz", "1 KHz", "10 KHz", "100 KHz"};
    static constexpr std::array<int, kStepCount> kStepTensOfHertz = {1, 10, 100, 1000, 10000};

    // What a typed frequency did.
    struct ManualEntry {
        enum class Error {
            None,        // tuned and sent
            Empty,       // nothing typed: nothing changed, nothing sent, nothing to say
            NotANumber,  // nothing changed, nothing sent
            Negative,    // nothing changed, nothing sent
            OutOfRange,  // outside the receive range (receive_range.h): nothing changed or sent
        };
        Error error = Error::None;
        // The segment's band-plan bar position (its record - 1) when a segment holds the
        // frequency: the window sets the band-plan bar there so that the display shows the
        // segment in its middle row. The segment is already current in the radio state.
        std::optional<int> bandBarPosition;
    };

    // `state` and `sender` must outlive this object. `separators` are the operator's, for the
    // frequency label and the typed frequency. Starts as the form does: step "100 Hz", tuning
    // bar 0 .. 50 at 0, RIT bar -999 .. 999 at 0, "Fine" unchecked.
    FrequencySelection(RadioState& state, CommandSender& sender, text::Separators separators);

    // Change handler of the tuning bar (`Frecbar`): tunes to segment start + position x step.
    // Does nothing while the step is being changed.
    void frecbarChange(int position);

    // Click handler of the step list (`FrecIncr`), positions 0 .. 4: the bar's position becomes
    // the nearest one at or below the old frequency with the new step, its maximum the segment's
    // step count; nothing is sent. A position outside 0 .. 4 is ignored.
    void frecIncrClick(int stepPosition);

    // Click handler of "OK" (`OKFrec`): the bar's range from the current segment and position 0
    // (when the position changes, the bar's handler tunes the start and sends it), then the
    // segment's start tuned and sent. Start-up also uses it to tune the first segment's start,
    // so that the bar covers the segment from then on.
    void okFrecClick();

    // Band buttons: the current segment becomes 3600 .. 3700 (`Command5`), 21150 .. 21200
    // (`Command6`) or 28900 .. 29100 (`Command19`) kHz, then as "OK".
    void command5Click();
    void command6Click();
    void command19Click();

    // Validate handler of `FrecuenciaManual`: `typed` is kilohertz with "." or the operator's
    // decimal separator (text::parseNumberWithDot). An empty text does nothing. A number within
    // the transceiver's receive range (100 to 30,000 kHz) is tuned and sent as typed; if a
    // segment of `plan` holds it, that segment becomes current and the tuning bar goes to the
    // nearest step (halves to the even step); when the bar's position changes, its change
    // handler tunes that step's frequency and sends it again. Past the bar's reach the bar stands
    // at its end and the step's frequency is tuned and sent when it differs from the typed one.
    // A text that is not a number, a negative one, or one outside the range (0, "-0", 0.0001)
    // changes and sends nothing and is reported for the window's message.
    ManualEntry frecuenciaManualValidate(std::string_view typed, const BandPlan& plan);

    // Tunes `kHz` as a memory's "A" does: it becomes the tuned frequency, is shown in `Frec` and
    // sent with "FA". The bars, the segment and the RIT offset stay as they are.
    void tuneTo(double kHz);

    // Tunes exactly `hertz` for a client of the control port: it becomes the tuned frequency,
    // is shown in `Frec` and sent with one "FA" of those hertz, never moved onto the step grid.
    // When a segment of `plan` holds it, the segment becomes current and the tuning bar stands
    // at the nearest step (at its end past its reach) without running its handler, so nothing
    // more is sent; the result is then the segment's band-plan bar position, as for a typed
    // frequency. The RIT bar stays as it is.
    std::optional<int> tuneToHertz(std::int64_t hertz, const BandPlan& plan);

    // Change handler of the RIT bar (`RITBar`): sends tuned frequency + offset (10 Hz a step,
    // 1 Hz in fine mode) and shows it; the tuned frequency itself stays.
    void ritBarChange(int position);
    // Click handler of "Fine" (`FINE`), with the box's new state: the RIT range becomes
    // -9999 .. 9999 (fine) or -999 .. 999, keeping the offset (less the lost last digit when
    // leaving fine mode).
    void fineClick(bool checked);
    // Click handler of "C" (`Clear`): RIT offset 0.
    void clearClick();

    // What the window shows.
    const std::string& frecText() const { return frecText_; }  // `Frec`, "##,##0.000"
    const ScrollBar& frecbar() const { return frecbar_; }
    int stepPosition() const { return stepPosition_; }  // selected item of `FrecIncr`
    const ScrollBar& ritBar() const { return ritBar_; }
    bool fine() const { return fine_; }
    // The frequency the RIT bar last sent, kHz.
    double ritKHz() const { return ritKHz_; }
    // The whole hertz of the last "FA" these controls sent (the tuned frequency, or with the
    // RIT offset after a move of the RIT bar); what `Frec` shows.
    std::int64_t sentHertz() const { return sentHertz_; }

  private:
    // Sets the tuning bar's range 0 .. maximum (capped at the bar's limit) and its position
    // (kept inside the range); true when the position changed. Runs no handler.
    bool placeFrecbar(long long maximum, long long position);
    // As placeFrecbar, then runs the bar's change handler when the position changed, as a
    // change made by code does; true when it ran.
    bool moveFrecbar(long long maximum, long long position);
    // The RIT bar's range -limit .. limit and position; runs its handler when the position
    // changed.
    void moveRitBar(int limit, int position);
    void useFixedSegment(float start, float end);

    long long stepMilliHertz() const;
    // The bar's maximum for the current segment and step, before the bar's limit: the
    // segment's width in steps, halves to even.
    long long segmentSteps() const;
    // The step nearest to `kHz` from the segment's start, halves to even.
    long long nearestStep(double kHz) const;
    // Segment start + step x the current step, kHz.
    double stepFrequency(long long step) const;
    void tuneToStep(long long step);
    // Shows `kHz` in the frequency label and sends it with "FA".
    void showAndSend(double kHz);
    // The same with the hertz to send given exactly (a client's frequency, never rounded).
    void showAndSend(double kHz, std::int64_t hertz);

    RadioState& state_;
    CommandSender& sender_;
    text::Separators separators_;

    std::string frecText_;
    ScrollBar frecbar_{0, 50, 0, true};
    int stepPosition_ = 1;
    bool stepChanging_ = false;
    ScrollBar ritBar_{-999, 999, 0, true};
    bool fine_ = false;
    double ritKHz_ = 0;
    std::int64_t sentHertz_ = 0;
};

}  // namespace panel
