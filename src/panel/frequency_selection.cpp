// The frequency controls: bar positions and steps are whole numbers of steps from the segment's
// start; frequencies go out with "FA" and are shown with the operator's separators.
#include "panel/frequency_selection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "link/cat_commands.h"
#include "panel/receive_range.h"

namespace panel {
namespace {

constexpr std::string_view kFrequencyPattern = "##,##0.000";

// Steps are counted on a grid of millihertz, in whole numbers: a frequency typed exactly
// halfway between two steps (14123.45 kHz at 100 Hz) then lies exactly halfway, which the
// double difference of the two kilohertz values does not guarantee.
long long milliHertz(double kHz) {
    return std::llround(kHz * 1e6);
}

// numerator / denominator (denominator > 0) to the nearest whole number, halves to even.
long long divideHalfEven(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    long long remainder = numerator % denominator;
    if (remainder < 0) {  // make the quotient the floor
        remainder += denominator;
        --quotient;
    }
    const long long twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

int clampToInt(long long value, int low, int high) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

// Floor division for the RIT position leaving fine mode: -15 / 10 is -2.
int floorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct FixedSegment {
    float start;
    float end;
};
constexpr FixedSegment kCommand5{3600, 3700};
constexpr FixedSegment kCommand6{21150, 21200};
constexpr FixedSegment kCommand19{28900, 29100};

constexpr int kRitCoarseLimit = 999;
constexpr int kRitFineLimit = 9999;

}  // namespace

FrequencySelection::FrequencySelection(RadioState& state, CommandSender& sender,
                                       text::Separators separators)
    : state_(state),
      sender_(sender),
      separators_(std::move(separators)),
      frecText_(text::formatNumber(state.tunedKHz, kFrequencyPattern, separators_)),
      ritKHz_(state.tunedKHz),
      sentHertz_(catlink::cat::frequencyHertz(state.tunedKHz)) {}

void FrequencySelection::frecbarChange(int position) {
    frecbar_.position = std::clamp(position, frecbar_.minimum, frecbar_.maximum);
    if (stepChanging_) return;
    tuneToStep(frecbar_.position);
}

void FrequencySelection::frecIncrClick(int stepPosition) {
    if (stepPosition < 0 || stepPosition >= kStepCount) return;
    stepChanging_ = true;
    // Positions are never negative, so whole-number division is the integer part.
    const long long position = static_cast<long long>(frecbar_.position) *
                               kStepTensOfHertz[static_cast<std::size_t>(stepPosition_)] /
                               kStepTensOfHertz[static_cast<std::size_t>(stepPosition)];
    stepPosition_ = stepPosition;
    moveFrecbar(segmentSteps(), position);
    stepChanging_ = false;
}

void FrequencySelection::okFrecClick() {
    // The bar goes to 0 in one move, so no position clamped by the new range is ever tuned;
    // when it moves, its handler tunes the start. Then the start is tuned and sent once more.
    moveFrecbar(segmentSteps(), 0);
    tuneToStep(0);
}

void FrequencySelection::command5Click() {
    useFixedSegment(kCommand5.start, kCommand5.end);
}
void FrequencySelection::command6Click() {
    useFixedSegment(kCommand6.start, kCommand6.end);
}
void FrequencySelection::command19Click() {
    useFixedSegment(kCommand19.start, kCommand19.end);
}

void FrequencySelection::useFixedSegment(float start, float end) {
    state_.segmentStart = start;
    state_.segmentEnd = end;
    okFrecClick();
}

FrequencySelection::ManualEntry FrequencySelection::frecuenciaManualValidate(std::string_view typed,
                                                                             const BandPlan& plan) {
    ManualEntry entry;
    if (typed.find_first_not_of(" \t") == std::string_view::npos) {
        entry.error = ManualEntry::Error::Empty;
        return entry;
    }
    const std::optional<double> value = text::parseNumberWithDot(typed, separators_);
    if (!value) {
        entry.error = ManualEntry::Error::NotANumber;
        return entry;
    }
    if (*value < 0) {
        entry.error = ManualEntry::Error::Negative;
        return entry;
    }
    // Nothing the transceiver cannot receive goes out: "FA00000000000;" for a typed 0 would.
    if (!inReceiveRange(*value)) {
        entry.error = ManualEntry::Error::OutOfRange;
        return entry;
    }
    state_.tunedKHz = *value;
    showAndSend(*value);

    const std::optional<BandSegment> segment = plan.findSegment(*value);
    if (!segment) return entry;  // band plan, segment and bar stay as they were
    entry.bandBarPosition = segment->record - 1;
    state_.segmentStart = segment->start;
    state_.segmentEnd = segment->end;

    const long long step = nearestStep(*value);
    if (step <= kTuningBarLimit) {
        // The bar goes to the nearest step. When its position changes, its change handler
        // retunes to that step (the typed frequency on the step grid) and sends it again; when
        // it stays, the typed frequency stays as typed.
        moveFrecbar(segmentSteps(), step);
        return entry;
    }
    // Past the bar's reach the bar stands at its end, and the frequency goes onto the grid
    // itself: the bar's own handler would tune to the end of its reach instead.
    placeFrecbar(segmentSteps(), step);
    const double onGrid = stepFrequency(step);
    if (milliHertz(onGrid) != milliHertz(*value)) {
        state_.tunedKHz = onGrid;
        showAndSend(onGrid);
    }
    return entry;
}

void FrequencySelection::tuneTo(double kHz) {
    state_.tunedKHz = kHz;
    showAndSend(kHz);
}

std::optional<int> FrequencySelection::tuneToHertz(std::int64_t hertz, const BandPlan& plan) {
    const double kHz = static_cast<double>(hertz) / 1000.0;
    state_.tunedKHz = kHz;
    showAndSend(kHz, hertz);

    const std::optional<BandSegment> segment = plan.findSegment(kHz);
    if (!segment) return std::nullopt;
    state_.segmentStart = segment->start;
    state_.segmentEnd = segment->end;
    placeFrecbar(segmentSteps(), nearestStep(kHz));
    return segment->record - 1;
}

void FrequencySelection::ritBarChange(int position) {
    ritBar_.position = std::clamp(position, ritBar_.minimum, ritBar_.maximum);
    const double kHzPerStep = fine_ ? 0.001 : 0.01;
    ritKHz_ = state_.tunedKHz + ritBar_.position * kHzPerStep;
    showAndSend(ritKHz_);
}

void FrequencySelection::fineClick(bool checked) {
    fine_ = checked;
    const int position = ritBar_.position;
    if (checked) {
        moveRitBar(kRitFineLimit, position * 10);
    } else {
        moveRitBar(kRitCoarseLimit,
                   std::clamp(floorDiv(position, 10), -kRitCoarseLimit, kRitCoarseLimit));
    }
}

void FrequencySelection::clearClick() {
    moveRitBar(ritBar_.maximum, 0);
}

bool FrequencySelection::placeFrecbar(long long maximum, long long position) {
    frecbar_.minimum = 0;
    frecbar_.maximum = clampToInt(maximum, 0, kTuningBarLimit);
    const int previous = frecbar_.position;
    frecbar_.position = clampToInt(position, 0, frecbar_.maximum);
    return frecbar_.position != previous;
}

bool FrequencySelection::moveFrecbar(long long maximum, long long position) {
    if (!placeFrecbar(maximum, position)) return false;
    frecbarChange(frecbar_.position);
    return true;
}

void FrequencySelection::moveRitBar(int limit, int position) {
    ritBar_.minimum = -limit;
    ritBar_.maximum = limit;
    const int previous = ritBar_.position;
    ritBar_.position = std::clamp(position, -limit, limit);
    if (ritBar_.position != previous) ritBarChange(ritBar_.position);
}

long long FrequencySelection::stepMilliHertz() const {
    return kStepTensOfHertz[static_cast<std::size_t>(stepPosition_)] * 10'000LL;
}

long long FrequencySelection::segmentSteps() const {
    return divideHalfEven(milliHertz(state_.segmentEnd) - milliHertz(state_.segmentStart),
                          stepMilliHertz());
}

long long FrequencySelection::nearestStep(double kHz) const {
    return divideHalfEven(milliHertz(kHz) - milliHertz(state_.segmentStart), stepMilliHertz());
}

double FrequencySelection::stepFrequency(long long step) const {
    // The start (a single) times 1000 and the whole hertz of the steps are exact in a double,
    // so the one division gives the double nearest to the exact frequency.
    const double startHertz = static_cast<double>(state_.segmentStart) * 1000.0;
    const double stepHertz = static_cast<double>(stepMilliHertz() / 1000);
    return (startHertz + static_cast<double>(step) * stepHertz) / 1000.0;
}

void FrequencySelection::tuneToStep(long long step) {
    state_.tunedKHz = stepFrequency(step);
    showAndSend(state_.tunedKHz);
}

void FrequencySelection::showAndSend(double kHz) {
    showAndSend(kHz, catlink::cat::frequencyHertz(kHz));
}

void FrequencySelection::showAndSend(double kHz, std::int64_t hertz) {
    frecText_ = text::formatNumber(kHz, kFrequencyPattern, separators_);
    sentHertz_ = hertz;
    sender_.send(catlink::cat::vfoAFrequencyHertz(hertz));
}

}  // namespace panel
