// Playing a music score on the speaker: in the foreground (the caller
// waits until the last note has had its time) or in the background, where
// the machine's clock drives it: every time the clock moves on (a poll that
// idles, a wait) the notes whose moment has come are started. Nothing runs
// between ticks, so background music costs nothing while the reader waits
// for a key.
#pragma once

#include <cstdint>

#include "platform/kit/music.h"
#include "platform/pc/host.h"

namespace htx::pc {

struct Machine;

class BackgroundMusic {
 public:
  static constexpr int kEndless = -1;

  // Starts `score` at clock tick `now`, played `rounds` times (kEndless:
  // until it is switched off). A score with no length ends at once.
  void start(kit::MusicScore score, int rounds, uint32_t now);
  void suspend(uint32_t now);
  void resume(uint32_t now);
  void off();
  // Starts on `sound` every tone whose moment has come by tick `now`.
  void service(uint32_t now, Sound* sound);
  // No music is on, or its last round has had its time.
  bool ended(uint32_t now) const;
  bool suspended() const { return suspended_; }

 private:
  double offset_ticks(size_t tone) const;
  double round_ticks() const;
  void catch_up(uint32_t now);

  kit::MusicScore score_;
  std::vector<double> starts_ms_;  // where each tone starts in a round
  bool on_ = false;
  bool suspended_ = false;
  int rounds_left_ = 0;    // after the one playing; kEndless: without end
  double origin_ = 0;      // the tick at which the current round began
  uint32_t suspended_at_ = 0;
  size_t next_ = 0;        // the next tone of the round to start
};

// Plays `score` while the caller waits: each tone at its moment, the clock
// let run to the end of the last one (rounded up to a whole tick).
void play_music(Machine& m, const kit::MusicScore& score);

// The clock has moved on: the background music starts what is due.
void service_music(Machine& m);

}  // namespace htx::pc
