// The simulated transceiver's S-meter: band noise of a few units that wanders, and now and then a
// station that comes up to S9 or beyond, stays a while with some fading, and goes again.
#pragma once

#include <cstdint>
#include <random>

namespace catlink {

class SMeterModel {
  public:
    // The same seed gives the same readings.
    explicit SMeterModel(std::uint32_t seed);

    // The next reading, 0..30 (0..15 about S0..S9, 16..30 the dB over S9 in 4 dB steps). Two
    // readings in a row differ by at most kLargestStep.
    int next();

    static constexpr int kLargestStep = 8;

  private:
    enum class Phase { Quiet, Rising, Holding, Fading };

    // Uniform whole number in lo..hi.
    int draw(int lo, int hi);

    std::mt19937 random_;
    Phase phase_ = Phase::Quiet;
    int noise_ = 3;
    int signal_ = 0;
    int peak_ = 0;
    int holdLeft_ = 0;
};

}  // namespace catlink
