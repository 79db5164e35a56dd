// The speaker's sound: a square wave at a tone's frequency for its length,
// then silence, as samples for an audio device. A new tone replaces the one
// sounding, as the PC's timer did when it was given a new count.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx::window {

class SquareWave {
 public:
  explicit SquareWave(int sample_rate) : rate_(sample_rate > 0 ? sample_rate : 1) {}

  // hz 0 (a rest) is silence for the length.
  void start(uint32_t hz, uint32_t ms);
  void stop() { remaining_ = 0; }
  bool sounding() const { return remaining_ > 0 && hz_ != 0; }

  // The next `count` samples (signed 16-bit, mono).
  void fill(int16_t* out, size_t count);

  static constexpr int16_t kAmplitude = 3000;  // a speaker, not a siren
  static constexpr uint32_t kHighestHz = 20000;  // above it nothing is heard

 private:
  int rate_;
  uint32_t hz_ = 0;
  uint64_t remaining_ = 0;  // samples left of the tone
  uint64_t phase_ = 0;      // in 1 / rate of a half period
  bool high_ = true;
};

}  // namespace htx::window
