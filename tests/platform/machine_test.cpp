#include "platform/pc/machine.h"

#include <gtest/gtest.h>

namespace htx::pc {
namespace {

uint8_t char_at(const Machine& m, int row, int col) { return m.video_ram[row * 160 + col * 2]; }
uint8_t attr_at(const Machine& m, int row, int col) { return m.video_ram[row * 160 + col * 2 + 1]; }

void fill_rows_with_letters(Machine& m) {
  for (int row = 0; row < kTextRows; ++row)
    for (int col = 0; col < kTextCols; ++col) m.video_ram[row * 160 + col * 2] = 'A' + row;
}

TEST(BiosScroll, UpMovesRowsAndBlanksTheFreedOnes) {
  Machine m;
  fill_rows_with_letters(m);
  bios_scroll(m, 2, 5, 10, 9, 20, 0x1E, true);
  EXPECT_EQ(char_at(m, 5, 10), 'A' + 7);
  EXPECT_EQ(char_at(m, 7, 20), 'A' + 9);
  EXPECT_EQ(char_at(m, 8, 15), ' ');
  EXPECT_EQ(attr_at(m, 9, 15), 0x1E);
  EXPECT_EQ(char_at(m, 5, 9), 'A' + 5);   // outside the window: untouched
  EXPECT_EQ(char_at(m, 5, 21), 'A' + 5);
}

TEST(BiosScroll, DownMovesRowsTheOtherWay) {
  Machine m;
  fill_rows_with_letters(m);
  bios_scroll(m, 1, 0, 0, 24, 79, 0x07, false);
  EXPECT_EQ(char_at(m, 0, 0), ' ');
  EXPECT_EQ(char_at(m, 1, 0), 'A');
  EXPECT_EQ(char_at(m, 24, 79), 'A' + 23);
}

TEST(BiosScroll, ZeroLinesClearsTheWindow) {
  Machine m;
  fill_rows_with_letters(m);
  bios_scroll(m, 0, 0, 0, 24, 79, 0x70, true);
  for (int row = 0; row < kTextRows; ++row) {
    EXPECT_EQ(char_at(m, row, 40), ' ');
    EXPECT_EQ(attr_at(m, row, 40), 0x70);
  }
}

TEST(MachineStart, ModeFollowsTheDisplayKind) {
  EXPECT_EQ(Machine(DisplayKind::vga).video_mode, 3);
  EXPECT_EQ(Machine(DisplayKind::mda).video_mode, 7);
  EXPECT_EQ(Machine(DisplayKind::vga_mono).video_mode, 7);
}

}  // namespace
}  // namespace htx::pc
