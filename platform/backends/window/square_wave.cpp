#include "platform/backends/window/square_wave.h"

namespace htx::window {

void SquareWave::start(uint32_t hz, uint32_t ms) {
  hz_ = hz > kHighestHz ? 0 : hz;
  remaining_ = uint64_t(ms) * uint64_t(rate_) / 1000;
}

void SquareWave::fill(int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (remaining_ == 0 || hz_ == 0) {
      out[i] = 0;
      if (remaining_ > 0) --remaining_;
      continue;
    }
    --remaining_;
    out[i] = high_ ? kAmplitude : int16_t(-kAmplitude);
    // Two edges a period: the level flips each time the phase passes a
    // whole sample rate, counted in steps of twice the frequency.
    phase_ += uint64_t(hz_) * 2;
    while (phase_ >= uint64_t(rate_)) {
      phase_ -= uint64_t(rate_);
      high_ = !high_;
    }
  }
}

}  // namespace htx::window
