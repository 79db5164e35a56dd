#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/input.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// A body that reads keys the way every modal loop does and returns when
// the input is over, as the engine's own poll does.
void read_keys_until_input_ends(Context& ctx, std::vector<uint16_t>& keys) {
  while (!run_ended(ctx)) {
    if (const uint16_t key = key_poll(ctx)) keys.push_back(key);
  }
}

TEST(HeadlessRun, EndOfInputComesBackAsTheExitStatus) {
  HeadlessRun run("Esc wait:4 \"x\"");
  std::vector<uint16_t> keys;
  EXPECT_TRUE(run.run([&](Context& ctx) {
    ctx.last_error = 7;
    read_keys_until_input_ends(ctx, keys);
  }));
  EXPECT_EQ(run.end(), 7);
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x011B, 0x2D78}));
  EXPECT_EQ(run.machine.ticks, 8u);  // Esc 1, wait 2+4, x 7, end 8
}

TEST(HeadlessRun, BodyThatReturnsBeforeTheInputEndsIsNoEndedRun) {
  HeadlessRun run("Enter");
  EXPECT_FALSE(run.run([](Context& ctx) { key_poll(ctx); }));
}

TEST(HeadlessRun, DumpFilesShowTheScreenWhenAsked) {
  TempDir temp;
  RunSettings settings;
  settings.dump_file = temp.file("end.dump");
  HeadlessRun run("dump:" + temp.file("early.dump") + " A", settings);
  std::vector<uint16_t> keys;
  run.run([&](Context& ctx) {
    pc::bios_key_poll(ctx.machine);  // the early dump: a blank screen
    ctx.machine.video_ram[0] = 'Z';
    pc::speaker_beep(ctx.machine, 55, 2);
    read_keys_until_input_ends(ctx, keys);
  });
  const std::string early = temp.read("early.dump");
  const std::string end = temp.read("end.dump");
  EXPECT_EQ(early.substr(0, 1), " ");
  EXPECT_NE(early.find("beeps 0\n"), std::string::npos);
  EXPECT_EQ(end, run.dump());
  EXPECT_EQ(end.substr(0, 1), "Z");
  EXPECT_NE(end.find("beeps 1\n"), std::string::npos);
}

TEST(HeadlessRun, DumpShowsKeysReadAfterTheScriptRanOut) {
  TempDir temp;
  RunSettings settings;
  settings.dump_file = temp.file("end.dump");
  HeadlessRun run("A", settings);
  run.run([&](Context& ctx) {
    // Mouse polls take the key in; the script runs out with it still queued.
    while (!ctx.machine.input_ended) pc::mouse_poll(ctx.machine);
    const uint16_t key = pc::bios_key_poll(ctx.machine);
    ctx.machine.video_ram[0] = static_cast<uint8_t>(key & 0xFF);
    while (!run_ended(ctx)) key_poll(ctx);
  });
  run.end();
  EXPECT_EQ(temp.read("end.dump").substr(0, 1), "a");
}

TEST(HeadlessRun, BoxedTitleMatchesItsReference) {
  HeadlessRun run("");
  auto& m = run.machine;
  auto put = [&](int row, int col, uint8_t ch, uint8_t attr) {
    m.video_ram[(row * 80 + col) * 2] = ch;
    m.video_ram[(row * 80 + col) * 2 + 1] = attr;
  };
  const std::string title = " Code page 437: \x01\x02\x03 \xB0\xB1\xB2 \xF0 ";
  for (int col = 10; col < 40; ++col) {
    put(5, col, 0xCD, 0x1E);
    put(7, col, 0xCD, 0x1E);
  }
  put(5, 9, 0xC9, 0x1E), put(5, 40, 0xBB, 0x1E), put(7, 9, 0xC8, 0x1E), put(7, 40, 0xBC, 0x1E);
  put(6, 9, 0xBA, 0x1E), put(6, 40, 0xBA, 0x1E);
  for (size_t i = 0; i < 30; ++i)
    put(6, 10 + static_cast<int>(i), i < title.size() ? static_cast<uint8_t>(title[i]) : ' ', 0x1F);
  pc::bios_set_cursor(m, 6, 12);
  expect_screen_matches_golden(run.dump(), "platform");
}

}  // namespace
}  // namespace htx::test
