#include "platform/pc/music_player.h"

#include <cmath>

#include "platform/pc/machine.h"

namespace htx::pc {

namespace {

double ms_to_ticks(double ms) { return ms * kTicksPerSecond / 1000.0; }

uint32_t rounded_ms(double ms) { return static_cast<uint32_t>(std::lround(ms)); }

// One tone of the score at tick `tick`, and the silence its articulation
// leaves after it as a rest of its own.
void sound_tone(Sound* sound, const kit::MusicTone& t, double tick) {
  if (!sound) return;
  sound->play(Tone{static_cast<uint32_t>(tick), t.hz, rounded_ms(t.ms), ToneSource::music});
  if (t.gap_ms > 0)
    sound->play(Tone{static_cast<uint32_t>(tick + ms_to_ticks(t.ms)), 0, rounded_ms(t.gap_ms),
                     ToneSource::music});
}

std::vector<double> tone_starts(const kit::MusicScore& score) {
  std::vector<double> starts;
  starts.reserve(score.tones.size());
  double at = 0;
  for (const kit::MusicTone& t : score.tones) {
    starts.push_back(at);
    at += t.ms + t.gap_ms;
  }
  return starts;
}

}  // namespace

void BackgroundMusic::start(kit::MusicScore score, int rounds, uint32_t now) {
  score_ = std::move(score);
  starts_ms_ = tone_starts(score_);
  // A score that takes no time would repeat forever within one tick.
  on_ = !score_.tones.empty() && round_ticks() > 0 && rounds != 0;
  suspended_ = false;
  rounds_left_ = rounds == kEndless ? kEndless : rounds - 1;
  origin_ = now;
  next_ = 0;
}

void BackgroundMusic::suspend(uint32_t now) {
  if (!on_ || suspended_) return;
  suspended_ = true;
  suspended_at_ = now;
}

void BackgroundMusic::resume(uint32_t now) {
  if (!suspended_) return;
  suspended_ = false;
  // The rest of the round keeps its shape, shifted by the pause.
  if (now > suspended_at_) origin_ += now - suspended_at_;
}

void BackgroundMusic::off() {
  on_ = false;
  suspended_ = false;
  score_ = {};
  starts_ms_.clear();
}

double BackgroundMusic::offset_ticks(size_t tone) const { return ms_to_ticks(starts_ms_[tone]); }

double BackgroundMusic::round_ticks() const { return ms_to_ticks(score_.total_ms); }

// A clock that jumped far ahead (a long scripted wait, a suspended terminal)
// skips the whole rounds it missed rather than starting each of their tones.
void BackgroundMusic::catch_up(uint32_t now) {
  const double behind = (now - origin_) / round_ticks();
  if (behind < 3) return;
  double skip = std::floor(behind) - 1;
  if (rounds_left_ != kEndless) skip = std::min(skip, double(rounds_left_));
  origin_ += skip * round_ticks();
  if (rounds_left_ != kEndless) rounds_left_ -= static_cast<int>(skip);
}

void BackgroundMusic::service(uint32_t now, Sound* sound) {
  if (!on_ || suspended_) return;
  if (next_ == 0) catch_up(now);
  for (;;) {
    if (next_ == score_.tones.size()) {
      if (rounds_left_ == 0) return;
      if (rounds_left_ != kEndless) --rounds_left_;
      origin_ += round_ticks();
      next_ = 0;
      catch_up(now);
    }
    const double at = origin_ + offset_ticks(next_);
    if (at > now) return;
    sound_tone(sound, score_.tones[next_], at);
    ++next_;
  }
}

bool BackgroundMusic::ended(uint32_t now) const {
  if (!on_) return true;
  if (suspended_ || rounds_left_ != 0) return false;
  return next_ == score_.tones.size() && now >= origin_ + round_ticks();
}

void play_music(Machine& m, const kit::MusicScore& score) {
  const double origin = m.ticks;
  const std::vector<double> starts = tone_starts(score);
  for (size_t i = 0; i < score.tones.size(); ++i) {
    const double at = origin + ms_to_ticks(starts[i]);
    const auto due = static_cast<uint32_t>(at);
    if (due > m.ticks) wait_ticks(m, due - m.ticks, false);
    sound_tone(m.sound, score.tones[i], at);
  }
  const auto end = static_cast<uint32_t>(std::ceil(origin + ms_to_ticks(score.total_ms)));
  if (end > m.ticks) wait_ticks(m, end - m.ticks, false);
}

void service_music(Machine& m) { m.music.service(m.ticks, m.sound); }

}  // namespace htx::pc
