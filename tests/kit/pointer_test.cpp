// The mouse pointer as the driver draws it, and the mouse limits that hold
// every move of it.
#include "platform/kit/pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/graphics.h"
#include "platform/kit/video_mode.h"
#include "platform/pc/machine.h"

namespace htx::kit {
namespace {

TEST(PointerShapes, DrawnOverACopyWithTheirOutlineAndInside) {
  struct Case {
    PointerShape shape;
    int mode;
    int width;       // pixels of the image
    int hot_x;       // the pixel the position names
    int outline_dx;  // a pixel of the black outline, from the position
    int outline_dy;
    int inside_dx;   // a pixel of the white inside
    int inside_dy;
  };
  const Case cases[] = {
      {PointerShape::arrow, 18, 16, 0, 0, 1, 1, 3},
      {PointerShape::hand, 18, 16, 5, 0, 0, 0, 2},
      // The CGA modes' pair: eight pixels of two bits.
      {PointerShape::arrow, 4, 8, 0, 0, 1, 1, 5},
      {PointerShape::hand, 5, 8, 2, 0, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape) * 100 + c.mode);
    const PointerImage& image = pointer_image(c.shape, c.mode);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.hot_x, c.hot_x);
    const int colours = c.mode == 18 ? 16 : 4;
    std::vector<uint8_t> page(64 * 48, 5 & (colours - 1));
    const uint8_t ground = page[0];
    compose_pointer(page, 64, 48, colours, image, 20, 10);
    EXPECT_EQ(page[size_t(10 + c.outline_dy) * 64 + 20 + c.outline_dx], 0);
    EXPECT_EQ(page[size_t(10 + c.inside_dy) * 64 + 20 + c.inside_dx], colours - 1);  // white
    EXPECT_EQ(page[size_t(10) * 64 + 20 - c.hot_x + c.width], ground);  // right of the image
    EXPECT_EQ(page[size_t(27) * 64 + 20], ground);                       // below it
  }
}

TEST(PointerShapes, ClippedAtEveryEdge) {
  // Guard bytes around the page: nothing of a pointer half off it lands there.
  std::vector<uint8_t> memory(16 + 32 * 20 + 16, 0xAA);
  std::span<uint8_t> page(memory.data() + 16, 32 * 20);
  for (const auto& [x, y] : {std::pair{-10, -10}, std::pair{30, 18}, std::pair{-3, 15}, std::pair{31, -2}})
    compose_pointer(page, 32, 20, 256, pointer_image(PointerShape::hand, 19), x, y);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(memory[size_t(i)], 0xAA);
    EXPECT_EQ(memory[memory.size() - 1 - size_t(i)], 0xAA);
  }
}

TEST(PointerShapes, TextCellsInvertedOrAQuestionMark) {
  EXPECT_EQ(cell_under_text_pointer(0x0741, PointerShape::text_cell), 0x7041);
  EXPECT_EQ(cell_under_text_pointer(0x1E41, PointerShape::text_cell), 0x6941);
  EXPECT_EQ(cell_under_text_pointer(0x0741, PointerShape::question_cell), 0xF03F);
  EXPECT_EQ(cell_under_text_pointer(0x1E20, PointerShape::question_cell), 0xF03F);
}

TEST(PointerShapes, AModeStartsWithItsOwnPointer) {
  Graphics g;
  g.pointer = PointerShape::hand;
  set_mode(g, 18);
  EXPECT_EQ(g.pointer, PointerShape::arrow);
  g.pointer = PointerShape::question_cell;
  set_mode(g, 3);
  EXPECT_EQ(g.pointer, PointerShape::text_cell);
}

TEST(MouseLimits, HoldEveryMoveOfThePointer) {
  pc::Machine m;
  // Text screen: columns and rows.
  pc::pointer_event_at(m, 120, 40, 1);
  EXPECT_EQ(m.mouse.x, 79);
  EXPECT_EQ(m.mouse.y, 24);
  // A graphics mode: its pixels.
  ASSERT_TRUE(set_video_mode(m, 19));
  pc::pointer_event_at(m, 500, -3, 0);
  EXPECT_EQ(m.mouse.x, 319);
  EXPECT_EQ(m.mouse.y, 0);
  // Narrowed by the program: every kind of move stays inside.
  set_mouse_limits(m.graphics, 100, 50, 20, 30);  // given either way round
  pc::mouse_move(m, 0, 100);
  EXPECT_EQ(m.mouse.x, 50);
  EXPECT_EQ(m.mouse.y, 30);
  pc::pointer_event(m, pc::PointerCell{39, 0}, 1);
  EXPECT_EQ(m.mouse.x, 100);
  EXPECT_EQ(m.mouse.y, 20);
  EXPECT_EQ(m.mouse.buttons, 1);
  // Outside the screen a press is nothing, a release still lets go.
  pc::pointer_event_outside(m, 1);
  EXPECT_EQ(m.mouse.buttons, 1);
  pc::pointer_event_outside(m, 0);
  EXPECT_EQ(m.mouse.buttons, 0);
  // A new mode's limits are its whole screen again.
  ASSERT_TRUE(set_video_mode(m, 18));
  pc::mouse_move(m, 639, 479);
  EXPECT_EQ(m.mouse.x, 639);
  EXPECT_EQ(m.mouse.y, 479);
}

}  // namespace
}  // namespace htx::kit
