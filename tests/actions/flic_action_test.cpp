// FLIC as an action list runs it: the animation file in the document's
// directory, played in its mode at its speed, ended by its play count or
// a key, which it takes.
#include <gtest/gtest.h>

#include <fstream>

#include "support/action_script.h"
#include "support/flic_writer.h"

namespace htx::test {
namespace {

// Three frames of `w` x `h`, 100 ms apart (2 ticks each, rounded up).
std::vector<uint8_t> small_animation(int w = 64, int h = 40) {
  FlicWriter writer(true, w, h, 100);
  for (int f = 0; f < 3; ++f) {
    std::vector<uint8_t> px(size_t(w) * h, uint8_t(10 + f));
    writer.add({{f == 0 ? FlicChunk::brun : FlicChunk::ss2}, px, {}});
  }
  return writer.finish();
}

struct FlicRun {
  ScriptOutcome out;
  int mode = -1;
  uint8_t corner = 0;    // the pixel at the animation's top-left corner
  size_t keys_left = 0;  // keys still queued when the list ended
};

FlicRun run_flic(const std::string& records, const std::string& keys,
                 const std::vector<uint8_t>& file = small_animation()) {
  FlicRun run;
  ScriptSetup setup;
  setup.prepare = [&](Context& ctx) {
    const auto path = ctx.dos.linux_path_for_create("ANIM.FLC");
    ASSERT_TRUE(path);
    std::ofstream(*path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
  };
  setup.inspect = [&](Context& ctx) {
    run.mode = ctx.machine.video_mode;
    if (ctx.machine.graphics.active()) run.corner = ctx.machine.graphics.surface(0).get(8, 4);
  };
  run.out = run_script(records, keys, setup);
  return run;
}

TEST(FlicAction, PlaysItsRoundsInTheModeItNeeds) {
  const struct {
    const char* name;
    const char* records;
    int mode;
    uint16_t failed;
  } cases[] = {
      {"OneRoundOfThreeFrames", "FLIC count=1 \"ANIM.FLC\"", 19, 0},
      {"TwoRounds", "FLIC count=2 \"ANIM.FLC\"", 19, 0},
      {"TheModeTheRecordGives", "FLIC count=1 mode=25 \"ANIM.FLC\"", 25, 0},
      {"AtAPosition", "FLIC count=1 x=8 y=4 \"ANIM.FLC\"", 19, 0},
      {"MissingFileFails", "FLIC count=1 \"NONE.FLC\"", 3, 1},
  };
  const FlicRun quiet = run_flic("FLIC count=1 \"NONE.FLC\"", "wait:40");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FlicRun run = run_flic(c.records, "wait:40");
    ASSERT_TRUE(run.out.built) << run.out.error;
    EXPECT_EQ(run.mode, c.mode);
    EXPECT_EQ(run.out.failed_flag, c.failed);
    // A scripted wait is one step of the input, which a frame's poll takes
    // whole: the animation has shown a frame of its own by then.
    if (c.failed == 0) {
      EXPECT_TRUE(run.corner >= 10 && run.corner <= 12) << int(run.corner);
    }
    EXPECT_GE(run.out.ticks, quiet.out.ticks);
  }
}

TEST(FlicAction, CountZeroLoopsUntilAKeyWhichItTakes) {
  // Alt-X left queued would end the reader; taken by the animation, the
  // list goes on to its jump.
  const FlicRun run = run_flic("FLIC count=0 \"ANIM.FLC\"\nJUMP 1 2", "wait:100 Alt-X wait:5");
  ASSERT_TRUE(run.out.built) << run.out.error;
  EXPECT_FALSE(run.out.quit);
  EXPECT_EQ(run.out.card, 2);
  EXPECT_GE(run.out.ticks, 100u);
}

TEST(FlicAction, FilesItCannotPlayFail) {
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"LargerThanEveryMode", small_animation(1100, 8)},
      {"NotAnAnimation", std::vector<uint8_t>(300, 0x41)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FlicRun run = run_flic("FLIC count=1 \"ANIM.FLC\"", "wait:5", c.file);
    ASSERT_TRUE(run.out.built) << run.out.error;
    EXPECT_EQ(run.out.failed_flag, 1);
  }
}

}  // namespace
}  // namespace htx::test
