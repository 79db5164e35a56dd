#include "platform/backends/screen_dump.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htx {
namespace {

using test::lines_of;

void put(pc::Machine& m, int row, int col, uint8_t ch, uint8_t attr) {
  m.video_ram[(row * 80 + col) * 2] = ch;
  m.video_ram[(row * 80 + col) * 2 + 1] = attr;
}

TEST(ScreenDump, CharactersAttributesAndFactsInTheirPlaces) {
  pc::Machine m;
  put(m, 0, 0, 0xC9, 0x1F);   // ╔
  put(m, 0, 1, 'A', 0x70);
  put(m, 0, 2, 0x00, 0x07);   // the three blanks
  put(m, 0, 3, 0xFF, 0x07);
  put(m, 0, 4, 0x01, 0xCE);   // ☺
  put(m, 24, 79, 0xF0, 0x4A); // ≡ in the last cell
  m.speaker.beeps = 2;
  pc::bios_set_cursor(m, 12, 40);

  const auto lines = lines_of(screen_dump_text(m));
  ASSERT_EQ(lines.size(), 25u + 1 + 25 + 1 + 4);
  EXPECT_EQ(lines[0], "╔A  ☺" + std::string(75, ' '));  // trailing blanks kept
  EXPECT_EQ(lines[24], std::string(79, ' ') + "≡");
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26].substr(0, 12), "1F700707CE07");
  EXPECT_EQ(lines[26].size(), 160u);
  EXPECT_EQ(lines[50].substr(156), "074A");
  EXPECT_EQ(lines[51], "");
  EXPECT_EQ(lines[52], "mode 3");
  EXPECT_EQ(lines[53], "cursor 12 40");
  EXPECT_EQ(lines[54], "beeps 2");
  EXPECT_EQ(lines[55], "blink on");  // the machine starts with blinking attributes
}

TEST(ScreenDump, BlinkFactFollowsTheMachine) {
  for (const bool blink : {true, false}) {
    pc::Machine m;
    pc::bios_set_blink(m, blink);
    EXPECT_EQ(lines_of(screen_dump_text(m))[55], blink ? "blink on" : "blink off");
  }
}

TEST(ScreenDump, CursorOffOrBelowTheScreenIsHidden) {
  const struct {
    int row;
    uint8_t start;
    const char* fact;
  } cases[] = {{0, 6, "cursor 0 0"}, {25, 6, "cursor hidden"}, {3, 0x26, "cursor hidden"}};
  for (const auto& c : cases) {
    pc::Machine m;
    pc::bios_set_cursor(m, c.row, 0);
    pc::bios_set_cursor_shape(m, c.start, 7);
    EXPECT_EQ(lines_of(screen_dump_text(m))[53], c.fact);
  }
}

TEST(ScreenDump, MonochromeModeIsReported) {
  pc::Machine m(pc::DisplayKind::mda);
  EXPECT_EQ(lines_of(screen_dump_text(m))[52], "mode 7");
}

TEST(ScreenDump, UnwritableFileGivesAReason) {
  pc::Machine m;
  std::string error;
  EXPECT_FALSE(write_screen_dump(m, "/nonexistent-dir/x.dump", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.dump"), std::string::npos);
}

}  // namespace
}  // namespace htx
