// The window's sound: a square wave at the tone's frequency for its length
// and silence after it; and whether anything is played aloud at all.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/window/square_wave.h"
#include "platform/backends/window/window_sound.h"

namespace htx::window {
namespace {

// Level changes in the samples: two a period of the wave.
int edges(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i] > 0) != (s[i - 1] > 0) && s[i] != 0 && s[i - 1] != 0;
  return n;
}

TEST(SquareWave, SoundsTheFrequencyForTheLengthThenSilence) {
  const struct {
    uint32_t hz;
    uint32_t ms;
    size_t sounding;  // samples at 8000 a second
    int edges;
  } cases[] = {
      {440, 1000, 8000, 879},  // 440 periods: 880 levels, 879 changes between them
      {1000, 500, 4000, 999},
      {100, 250, 2000, 49},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    SquareWave wave(8000);
    wave.start(c.hz, c.ms);
    std::vector<int16_t> samples(c.sounding + 500, 1);
    wave.fill(samples.data(), samples.size());
    const std::vector<int16_t> tone(samples.begin(), samples.begin() + std::ptrdiff_t(c.sounding));
    EXPECT_EQ(edges(tone), c.edges);
    for (size_t i = 0; i < c.sounding; ++i)
      ASSERT_EQ(std::abs(samples[i]), SquareWave::kAmplitude) << i;
    for (size_t i = c.sounding; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_FALSE(wave.sounding());
  }
}

TEST(SquareWave, RestsInaudibleTonesAndStopsAreSilent) {
  SquareWave wave(8000);
  std::vector<int16_t> samples(800, 1);
  wave.start(0, 100);  // a rest
  wave.fill(samples.data(), samples.size());
  for (int16_t s : samples) ASSERT_EQ(s, 0);
  wave.start(30000, 100);  // above hearing: nothing to play
  EXPECT_FALSE(wave.sounding());
  wave.start(440, 1000);
  EXPECT_TRUE(wave.sounding());
  wave.stop();
  std::fill(samples.begin(), samples.end(), 1);
  wave.fill(samples.data(), samples.size());
  for (int16_t s : samples) ASSERT_EQ(s, 0);
}

TEST(SquareWave, ANewToneReplacesTheOneSounding) {
  SquareWave wave(8000);
  wave.start(440, 1000);
  std::vector<int16_t> samples(100);
  wave.fill(samples.data(), samples.size());
  wave.start(1000, 10);  // 80 samples
  std::vector<int16_t> rest(200, 1);
  wave.fill(rest.data(), rest.size());
  EXPECT_NE(rest[79], 0);
  EXPECT_EQ(rest[80], 0);
}

TEST(WindowSoundPolicy, AloudUnlessMutedOrOverSshWithoutALocalDisplay) {
  const struct {
    const char* name;
    bool mute;
    const char* ssh;
    const char* display;
    const char* wayland;
    bool aloud;
  } cases[] = {
      {"LocalX", false, nullptr, ":0", nullptr, true},
      {"Muted", true, nullptr, ":0", nullptr, false},
      {"SshWithForwardedX", false, "10.0.0.1 5000 10.0.0.2 22", "localhost:10.0", nullptr, false},
      {"SshWithoutDisplay", false, "10.0.0.1 5000 10.0.0.2 22", nullptr, nullptr, false},
      {"SshButLocalDisplay", false, "10.0.0.1 5000 10.0.0.2 22", ":1", nullptr, true},
      {"SshButUnixSocketDisplay", false, "10.0.0.1 5000 10.0.0.2 22", "unix:0", nullptr, true},
      {"SshButWayland", false, "10.0.0.1 5000 10.0.0.2 22", nullptr, "wayland-0", true},
      {"EmptySshIsNone", false, "", "localhost:10.0", nullptr, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sound_aloud(c.mute, c.ssh, c.display, c.wayland), c.aloud) << c.name;
}

}  // namespace
}  // namespace htx::window
