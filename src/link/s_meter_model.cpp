// Readings of the simulated S-meter.
#include "link/s_meter_model.h"

#include <algorithm>

namespace catlink {
namespace {

constexpr int kNoiseLow = 1;
constexpr int kNoiseHigh = 6;
constexpr int kFullScale = 30;
constexpr int kS9 = 15;
constexpr int kFadeStep = 6;
// One chance in this many per reading that a station comes up.
constexpr unsigned kSignalChance = 40;

}  // namespace

SMeterModel::SMeterModel(std::uint32_t seed) : random_(seed) {}

int SMeterModel::draw(int lo, int hi) {
    // Modulo of the engine's output rather than a distribution: the engine's sequence is fixed
    // by the standard, so the readings of a seed are the same with every library.
    const auto span = static_cast<std::uint32_t>(hi - lo + 1);
    return lo + static_cast<int>(random_() % span);
}

int SMeterModel::next() {
    noise_ = std::clamp(noise_ + draw(-1, 1), kNoiseLow, kNoiseHigh);

    switch (phase_) {
        case Phase::Quiet:
            if (draw(1, kSignalChance) == 1) {
                peak_ = draw(kS9, kFullScale);
                signal_ = noise_;
                phase_ = Phase::Rising;
            }
            break;
        case Phase::Rising:
            signal_ += std::min(kLargestStep, peak_ - signal_);
            if (signal_ >= peak_) {
                holdLeft_ = draw(2, 8);
                phase_ = Phase::Holding;
            }
            break;
        case Phase::Holding:
            // Fading (QSB) of a few units around the station's strength.
            signal_ = std::min(kFullScale, peak_ + draw(-2, 1));
            if (--holdLeft_ <= 0) phase_ = Phase::Fading;
            break;
        case Phase::Fading:
            signal_ -= std::min(kFadeStep, signal_);
            if (signal_ <= noise_) {
                signal_ = 0;
                phase_ = Phase::Quiet;
            }
            break;
    }
    return std::clamp(std::max(noise_, signal_), 0, kFullScale);
}

}  // namespace catlink
