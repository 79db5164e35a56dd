// Any bytes as a music string: the score is finite, every tone has a
// length no shorter than the shortest note and no longer than the longest,
// and the background player gets through a few rounds of it in bounded
// steps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/kit/music.h"
#include "platform/pc/music_player.h"

namespace {
// A whole note at tempo 32 with dots without end is below 15 s.
constexpr double kLongestMs = 15000;

struct CountingSound : htx::pc::Sound {
  size_t tones = 0;
  void play(const htx::pc::Tone&) override { ++tones; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  htx::kit::MusicScore score = htx::kit::parse_music(text);
  if (score.tones.size() > size) std::abort();
  for (const auto& t : score.tones) {
    if (!(t.ms > 0) || t.ms + t.gap_ms > kLongestMs || t.gap_ms < 0) std::abort();
    if (t.hz > 4000) std::abort();
  }
  if (!std::isfinite(score.total_ms)) std::abort();
  CountingSound sound;
  htx::pc::BackgroundMusic music;
  music.start(std::move(score), htx::pc::BackgroundMusic::kEndless, 0);
  for (uint32_t now = 0; now < 2000000; now += 99991) music.service(now, &sound);
  return 0;
}
