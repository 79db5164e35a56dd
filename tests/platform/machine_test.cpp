#include "platform/pc/machine.h"

#include <gtest/gtest.h>

#include <string>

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

// A backend reports the pointer in its own cells; only those on the PC's
// screen reach the program (a terminal may be larger than 80 x 25).
TEST(PointerEvent, CellsOutsideTheScreenAreNoneOfTheProgramsBusiness) {
  const struct {
    int col, row;
    bool reaches;
  } cases[] = {{0, 0, true},   {79, 24, true}, {80, 10, false}, {10, 25, false},
               {99, 39, false}, {-1, 3, false}, {3, -1, false}};
  for (const auto& c : cases) {
    Machine m;
    m.mouse.x = 5;
    m.mouse.y = 6;
    pointer_event(m, PointerCell{c.col, c.row}, 1);
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    EXPECT_EQ(m.mouse.changed, c.reaches);
    EXPECT_EQ(m.mouse.buttons, c.reaches ? 1 : 0);
    EXPECT_EQ(m.mouse.x, c.reaches ? c.col : 5);
    EXPECT_EQ(m.mouse.y, c.reaches ? c.row : 6);
  }
}

TEST(PointerEvent, AButtonLetGoBesideTheScreenIsLetGoWhereThePointerWas) {
  Machine m;
  pointer_event(m, PointerCell{10, 20}, 1);  // pressed on the screen
  m.mouse.changed = false;
  pointer_event(m, PointerCell{90, 30}, 1);  // dragged off it: nothing
  EXPECT_FALSE(m.mouse.changed);
  pointer_event(m, PointerCell{90, 30}, 0);  // let go off it
  EXPECT_TRUE(m.mouse.changed);
  EXPECT_EQ(m.mouse.buttons, 0);
  EXPECT_EQ(m.mouse.x, 10);
  EXPECT_EQ(m.mouse.y, 20);
}

// The moments observers see, in the order a run that ends by its script
// and then shuts down gives them, and the status a host error leaves.
TEST(DisplayObservers, SeeInputEndAndTheFinalScreenAndAHostErrorEndsWithTwo) {
  struct Log : DisplayObserver {
    std::string seen;
    void screen_settled(const Machine& m, Moment moment) override {
      seen += moment == Moment::input_ended ? "ended" : "final";
      seen += m.input_ended ? "(after) " : "(before) ";
    }
  } log;
  Machine m;
  m.observers.push_back(&log);
  end_of_input(m);
  end_of_input(m);  // once only
  show_final_screen(m);
  EXPECT_EQ(finish_run(m, 7), 7);
  EXPECT_EQ(log.seen, "ended(before) final(after) final(after) ");
  m.host_failed = true;
  EXPECT_EQ(finish_run(m, 0), 2);
}

}  // namespace
}  // namespace htx::pc
