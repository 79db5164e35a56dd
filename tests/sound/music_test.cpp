// Music strings as the user hears them: PLAY records run through the
// reading loop with the sound log listening, one `TICK HZ MS` line a tone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/sound_log.h"
#include "platform/kit/music.h"
#include "platform/pc/music_player.h"
#include "support/action_script.h"

namespace htx::test {
namespace {

struct LoggedRun {
  ScriptOutcome outcome;
  std::vector<std::string> lines;  // the sound log, line by line
};

LoggedRun run_logged(const std::string& records, const std::string& keys = "wait:1") {
  std::FILE* file = std::tmpfile();
  auto log = std::make_unique<SoundLog>(file, nullptr);
  ScriptSetup setup;
  setup.prepare = [&](Context& ctx) { ctx.machine.sound = log.get(); };
  LoggedRun run;
  run.outcome = run_script(records, keys, setup);
  std::rewind(file);
  char line[128];
  while (std::fgets(line, sizeof line, file)) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    run.lines.push_back(s);
  }
  return run;
}

// The log without its ticks: "HZ MS" each tone.
std::string tones_of(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += ", ";
    out += line.substr(line.find(' ') + 1);
  }
  return out;
}

// The ticks of the log, counted from its first line.
std::vector<uint32_t> ticks_of(const std::vector<std::string>& lines) {
  std::vector<uint32_t> ticks;
  for (const std::string& line : lines) ticks.push_back(uint32_t(std::stoul(line)));
  for (size_t i = ticks.size(); i-- > 0;) ticks[i] -= ticks[0];
  return ticks;
}

TEST(MusicNotation, StringsSoundAsWritten) {
  // Tempo 120: a quarter note is 500 ms. ML lets the whole length sound.
  const struct {
    const char* music;
    const char* tones;
  } cases[] = {
      {"ML A", "440 500"},
      {"ML A# A+ B-", "466 500, 466 500, 466 500"},
      {"ML C E G", "262 500, 330 500, 392 500"},
      {"ML C-", "247 500"},  // below C of octave 4: B of octave 3
      {"ML O5 A > A < < A", "880 500, 1760 500, 440 500"},
      {"ML O5 A O+ A O- O- A O +A", "880 500, 1760 500, 440 500, 880 500"},
      {"ML O3 A O0 C O6 B", "220 500, 16 500, 1976 500"},
      {"ML N58 N1 N0", "440 500, 16 500, 0 500"},
      {"ML L8 A A16 A", "440 250, 440 125, 440 250"},  // a note's own length does not stay
      {"ML A. A.. P4.", "440 750, 440 875, 0 750"},
      {"ML T60 A T255 L64 A", "440 1000, 440 15"},
      {"P8 P", "0 250, 0 500"},
      // Normal music sounds 7/8 of the length, staccato 3/4: the rest is a gap.
      {"A", "440 438, 0 63"},
      {"MS A MN A", "440 375, 0 125, 440 438, 0 63"},
      {"S2 A S1 A S0 A", "440 375, 0 125, 440 438, 0 63, 440 500"},
      {"ml a", "440 500"},
      {"MB ML A MF A", "440 500, 440 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    const LoggedRun run = run_logged(std::string("PLAY repeat=1 \"") + c.music + "\"");
    ASSERT_TRUE(run.outcome.built) << run.outcome.error;
    EXPECT_EQ(tones_of(run.lines), c.tones);
  }
}

TEST(MusicNotation, DamagedStringsPlayWhatTheyCan) {
  const struct {
    const char* music;
    const char* tones;
  } cases[] = {
      {"ML A Z Q A", "440 500, 440 500"},      // unknown letters are passed over
      {"ML A$B C", "440 500"},                 // "$" ends the string
      // A value outside its range is ignored: the command does nothing.
      {"ML O99 A", "440 500"},
      {"ML O6 O+ B O0 O- C", "1976 500, 16 500"},
      {"ML L99999999999999 A", "440 500"},
      {"T1 ML A T256 A", "440 500, 440 500"},
      {"ML N9999 N85", ""},
      {"ML L0 A A65 A0", "440 500, 440 500, 440 500"},
      {"ML A S3 A S9999 A", "440 500, 440 500, 440 500"},
      {"MX ML A", "440 500"},                  // M without a style
      {"ML A####", "466 500"},                 // one sharp; the others are unknown
      {"", ""},
      {"$", ""},
      {"O L T N P M", "0 500, 0 500"},  // without numbers: N a rest, P the length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    const LoggedRun run = run_logged(std::string("PLAY repeat=1 \"") + c.music + "\"");
    ASSERT_TRUE(run.outcome.built) << run.outcome.error;
    EXPECT_EQ(tones_of(run.lines), c.tones);
  }
}

TEST(MusicForeground, TheReaderWaitsTheWholeLengthInTicks) {
  // 1 000 ms is 18.2 ticks: the clock moves on 19. The tones start at their
  // moments: 500 ms is 9.1 ticks.
  const LoggedRun quiet = run_logged("JUMP 1 2");
  const LoggedRun music = run_logged("PLAY repeat=1 \"ML A A\"\nJUMP 1 2");
  ASSERT_TRUE(music.outcome.built) << music.outcome.error;
  EXPECT_EQ(music.outcome.card, 2);
  EXPECT_EQ(music.outcome.ticks, quiet.outcome.ticks + 19);
  EXPECT_EQ(ticks_of(music.lines), (std::vector<uint32_t>{0, 9}));
}

TEST(MusicBackground, PlaysOnWhileTheUserReads) {
  // The list goes on at once and the keys are read while the tones come,
  // each at its moment of the clock.
  const LoggedRun quiet = run_logged("JUMP 1 2", "wait:10 Down wait:40");
  const LoggedRun music = run_logged("PLAY \"ML C D E\"\nJUMP 1 2", "wait:10 Down wait:40");
  ASSERT_TRUE(music.outcome.built) << music.outcome.error;
  EXPECT_EQ(music.outcome.card, 2);
  EXPECT_EQ(music.outcome.ticks, quiet.outcome.ticks);
  EXPECT_EQ(tones_of(music.lines), "262 500, 294 500, 330 500");
  EXPECT_EQ(ticks_of(music.lines), (std::vector<uint32_t>{0, 9, 18}));
}

TEST(MusicBackground, RepeatCodesAndControls) {
  const struct {
    const char* name;
    const char* records;
    const char* keys;
    const char* tones;
  } cases[] = {
      {"RepeatCodeThreePlaysTwice", "PLAY repeat=3 \"ML A\"", "wait:40", "440 500, 440 500"},
      {"RepeatCodeZeroPlaysOnce", "PLAY repeat=0 \"ML A\"", "wait:40", "440 500"},
      {"AboveAHundredRepeatsUntilTheReadingEnds", "PLAY repeat=150 \"ML L2 A\"", "wait:60",
       "440 1000, 440 1000, 440 1000, 440 1000"},
      {"StopEndsIt", "PLAY repeat=150 \"ML A\"\nPLAY STOP", "wait:40", "440 500"},
      {"ANewPlayReplacesIt", "PLAY repeat=150 \"ML A\"\nPLAY repeat=1 \"ML C\"", "wait:40",
       "440 500, 262 500"},
      {"OffSilencesLaterStrings", "PLAY OFF\nPLAY repeat=1 \"ML A\"\nPLAY \"ML B\"", "wait:40", ""},
      {"OffStopsWhatPlays", "PLAY repeat=150 \"ML A\"\nPLAY OFF", "wait:40", "440 500"},
      {"OnLetsThemPlayAgain", "PLAY OFF\nPLAY repeat=1 \"ML A\"\nPLAY ON\nPLAY repeat=1 \"ML B\"",
       "wait:40", "494 500"},
      {"AStringThatTakesNoTimeEndsAtOnce", "PLAY repeat=150 \"$\"", "wait:40", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoggedRun run = run_logged(c.records, c.keys);
    ASSERT_TRUE(run.outcome.built) << run.outcome.error;
    EXPECT_EQ(tones_of(run.lines), c.tones);
  }
}

// A pause holds the rest of the tune back by its own length.
TEST(MusicBackground, PauseShiftsWhatIsLeft) {
  struct Recorder : pc::Sound {
    std::vector<pc::Tone> tones;
    void play(const pc::Tone& t) override { tones.push_back(t); }
  } sound;
  pc::BackgroundMusic music;
  music.start(kit::parse_music("ML A B C"), 1, 100);
  music.service(105, &sound);
  music.suspend(105);
  music.service(300, &sound);
  EXPECT_EQ(sound.tones.size(), 1u);
  EXPECT_FALSE(music.ended(300));
  music.resume(300);
  music.service(300, &sound);
  ASSERT_EQ(sound.tones.size(), 1u);
  music.service(500, &sound);
  ASSERT_EQ(sound.tones.size(), 3u);
  EXPECT_EQ(sound.tones[1].tick, 100u + 9 + 195);
  EXPECT_EQ(sound.tones[2].tick, 100u + 18 + 195);
  EXPECT_TRUE(music.ended(500));
}

}  // namespace
}  // namespace htx::test
