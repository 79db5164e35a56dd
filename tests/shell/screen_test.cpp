/*
 * Checks the text-mode drawing calls by reading back the cells they leave in simulated video
 * memory. EngineFixture gives a test its own machine, whose screen starts blank in attribute 0x07,
 * and char_at and attr_at read single cells. Tests that must prove that nothing else changed fill
 * the screen with a pattern, keep a copy of video memory and compare after drawing. The later
 * tests turn to the display itself: detect_display works out mode, colour and segment, and
 * blinking and the cursor shape are then checked on several kinds of display.
 */
#include "engine/shell/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace htx {
namespace {

using test::EngineFixture;

// Trailing blanks are kept, so a test can also check the cells after a text.
std::string row_text(const EngineFixture& f, int row, int col, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(f.char_at(row, col + i));
  return text;
}

// Only 0x4F counts as hot. The letter n stands for any other attribute, so it does not prove that
// the normal colour is the right one.
std::string row_attrs(const EngineFixture& f, int row, int col, int count) {
  std::string attrs;
  for (int i = 0; i < count; ++i) attrs += f.attr_at(row, col + i) == 0x4F ? 'H' : 'n';
  return attrs;
}

// Fills every cell with a character and an attribute that name its place.
void fill_pattern(EngineFixture& f) {
  // Neighbouring cells in a row differ in their character, so a shift by one column shows. The
  // attribute is the row with its lowest bit set: rows 4 and 5 both give 5, and row 0 gives 1. It
  // is therefore never 0, which lets the shadow tests tell a shadow cell from an untouched one.
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col)
      put_cell(f.ctx, row, col, 'A' + (row + col) % 26, (row << 8) | 0x0100);
}

// shown and attrs describe the same cells, one letter for each, so they must have the same length.
struct HotTextCase {
  const char* name;
  std::string text;
  std::string shown;
  std::string attrs;  // H hot, n normal
};
void PrintTo(const HotTextCase& c, std::ostream* os) { *os << c.name; }

class HotText : public ::testing::TestWithParam<HotTextCase> {};

TEST_P(HotText, TildesMarkHotLettersAndAreNotShown) {
  const HotTextCase& c = GetParam();
  EngineFixture f;
  put_hot_text(f.ctx, 3, 10, 0x1700, 0x4F00, c.text);
  EXPECT_EQ(row_text(f, 3, 10, static_cast<int>(c.shown.size())), c.shown);
  EXPECT_EQ(row_attrs(f, 3, 10, static_cast<int>(c.attrs.size())), c.attrs);
  // Nothing is written past the visible characters.
  EXPECT_EQ(f.char_at(3, 10 + static_cast<int>(c.shown.size())), ' ');
  // The attribute is checked as well as the character, since a blank written in the text colour
  // would look the same by its character alone.
  EXPECT_EQ(f.attr_at(3, 10 + static_cast<int>(c.shown.size())), 0x07);
}

// The buffer is 40 cells wide and 4 rows high, with two bytes a cell. The width is passed in, so
// the first character lands at (2 * 40 + 5) * 2 = byte 170 and not where an 80-column screen would
// have it.
TEST_P(HotText, IntoABufferGivesTheSameCells) {
  const HotTextCase& c = GetParam();
  std::vector<uint8_t> buffer(40 * 4 * 2, 0);
  put_hot_text_buffer(buffer.data(), 40, 2, 5, 0x1700, 0x4F00, c.text);
  for (size_t i = 0; i < c.shown.size(); ++i) {
    const size_t at = (2 * 40 + 5 + i) * 2;
    EXPECT_EQ(buffer[at], static_cast<uint8_t>(c.shown[i])) << i;
    EXPECT_EQ(buffer[at + 1], c.attrs[i] == 'H' ? 0x4F : 0x17) << i;
  }
  // The buffer began as zeros, so a zero here shows that no cell was written after the text.
  EXPECT_EQ(buffer[(2 * 40 + 5 + c.shown.size()) * 2], 0);
}

// A tilde makes the next character hot and takes up no cell: E~xit covers four cells with the
// second one hot. The explicit length 8 keeps the zero and the letters after it inside the string;
// built from the literal alone, it would end at the zero and the case would prove nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotText,
    ::testing::Values(HotTextCase{"HotFirstLetter", "~Okay", "Okay", "Hnnn"},
                      HotTextCase{"DoubleTildeIsOneTilde", "A~~B", "A~B", "nnn"},
                      HotTextCase{"TrailingTildeEndsText", "Help~", "Help", "nnnn"},
                      HotTextCase{"HotLetterInside", "E~xit", "Exit", "nHnn"},
                      HotTextCase{"EndsAtZero", std::string("Ca~n\0cel", 8), "Can", "nnH"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
  const char* name;
  bool dotted;
  std::string text;
  int width;
  std::string shown;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class Field : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Field, CutsToWidthAndPads) {
  const FieldCase& c = GetParam();
  EngineFixture f;
  // The marker is placed before the field is drawn, so a field that pads one cell too far
  // overwrites it.
  put_cell(f.ctx, 4, 20 + c.width, 'X', 0x0700);
  if (c.dotted)
    put_dotted_field(f.ctx, 4, 20, c.width, 0x3000, c.text);
  else
    put_field(f.ctx, 4, 20, c.width, 0x3000, c.text);
  EXPECT_EQ(row_text(f, 4, 20, c.width), c.shown);
  for (int i = 0; i < c.width; ++i) EXPECT_EQ(f.attr_at(4, 20 + i), 0x30);
  EXPECT_EQ(f.char_at(4, 20 + c.width), 'X');  // the cell after the field is left alone
}

// Width 4 cuts Example to Exam and fills Hi up with two blanks. The dotted form differs only in
// its filling: width 5 gives Hi followed by three dots.
INSTANTIATE_TEST_SUITE_P(Cases, Field,
                         ::testing::Values(FieldCase{"LongTextCut", false, "Example", 4, "Exam"},
                                           FieldCase{"ShortTextPadded", false, "Hi", 4, "Hi  "},
                                           FieldCase{"EmptyTextAllBlank", false, "", 3, "   "},
                                           FieldCase{"DottedPadsWithDots", true, "Hi", 5, "Hi..."},
                                           FieldCase{"DottedLongTextCut", true, "Example", 4,
                                                     "Exam"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The view has an explicit length of 5, so CD is really in it and only the check for zero keeps it
// off the screen.
TEST(PutText, StopsAtTheTerminatingZero) {
  EngineFixture f;
  put_text(f.ctx, 0, 0, 0x1E00, std::string_view("AB\0CD", 5));
  EXPECT_EQ(row_text(f, 0, 0, 4), "AB  ");
  EXPECT_EQ(f.attr_at(0, 1), 0x1E);
  EXPECT_EQ(f.attr_at(0, 2), 0x07);
}

// Column 79 of row 0 is at offset 158 and the next cell at 160 is row 1, column 0. Text is not cut
// at the right edge, so callers must limit its length themselves.
TEST(PutText, RunsOnIntoTheNextRowLikeVideoMemory) {
  EngineFixture f;
  put_text(f.ctx, 0, 79, 0x0700, "AB");
  EXPECT_EQ(f.char_at(0, 79), 'A');
  EXPECT_EQ(f.char_at(1, 0), 'B');
}

// Only two cells are left from row 24, column 78, so six of the eight letters are dropped. The
// put_cell calls name rows 25 and -1, and fill_blank asks for 200 cells where 10 remain; the fill
// must still reach the last cell.
TEST(PutText, NeverWritesPastTheEndOfVideoMemory) {
  EngineFixture f;
  put_text(f.ctx, 24, 78, 0x0700, "ABCDEFGH");
  EXPECT_EQ(row_text(f, 24, 78, 2), "AB");
  put_cell(f.ctx, 25, 0, 'Z', 0x0700);
  put_cell(f.ctx, -1, 5, 'Z', 0x0700);
  fill_blank(f.ctx, 24, 70, 200, 0x7000);
  EXPECT_EQ(f.attr_at(24, 79), 0x70);
}

// The brackets with their inner blanks add four cells to the four letters, which makes 8 in total.
// The text begins at column 32, so its hot letter is the third cell, and column 38 stays
// untouched. Note that the column is passed before the row here, unlike in put_text.
TEST(PutButton, BracketsAndBlanksInTheNormalColour) {
  EngineFixture f;
  put_button(f.ctx, 0x4F00, 0x1700, "~Okay", 30, 20, true);
  EXPECT_EQ(row_text(f, 20, 30, 8), "< Okay >");
  EXPECT_EQ(row_attrs(f, 20, 30, 8), "nnHnnnnn");
  EXPECT_EQ(f.char_at(20, 38), ' ');
  EXPECT_EQ(f.attr_at(20, 38), 0x07);
}

// Without brackets the text starts at column 30 itself. Its six letters end at column 35, so
// column 36 must keep the attribute 0x07.
TEST(PutButton, WithoutBracketsOnlyTheText) {
  EngineFixture f;
  put_button(f.ctx, 0x4F00, 0x1700, "Can~cel", 30, 20, false);
  EXPECT_EQ(row_text(f, 20, 30, 7), "Cancel ");
  EXPECT_EQ(row_attrs(f, 20, 30, 6), "nnnHnn");
  EXPECT_EQ(f.attr_at(20, 36), 0x07);
}

TEST(Recolour, KeepsTheCharacters) {
  EngineFixture f;
  put_text(f.ctx, 2, 5, 0x0700, "Words");
  // The count is 3 from column 6, so columns 6 to 8 change while 5 and 9 on either side keep their
  // colour.
  recolour(f.ctx, 2, 6, 3, 0x7000);
  EXPECT_EQ(row_text(f, 2, 5, 5), "Words");
  EXPECT_EQ(f.attr_at(2, 5), 0x07);
  EXPECT_EQ(f.attr_at(2, 6), 0x70);
  EXPECT_EQ(f.attr_at(2, 8), 0x70);
  EXPECT_EQ(f.attr_at(2, 9), 0x07);
}

// The corners are inclusive: rows 5 and 9 and columns 10 and 20 belong to the frame. The whole
// screen is compared, so a change to the interior, to the outside or to any character fails too.
TEST(Recolour, FrameChangesTheBorderCellsOnly) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  recolour_frame(f.ctx, 5, 10, 9, 20, 0x4E00);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool inside = row >= 5 && row <= 9 && col >= 10 && col <= 20;
      const bool border = inside && (row == 5 || row == 9 || col == 10 || col == 20);
      const size_t at = row * 160 + col * 2;
      EXPECT_EQ(f.machine.video_ram[at], before[at]);
      EXPECT_EQ(f.machine.video_ram[at + 1], border ? 0x4E : before[at + 1]) << row << "," << col;
    }
}

struct BoxCase {
  int style;
  std::array<uint8_t, 8> chars;  // tl tr br bl left right top bottom
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "style " << c.style; }

class DrawBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DrawBox, StyleCharactersOnTheFrameInteriorUntouched) {
  const BoxCase& c = GetParam();
  EngineFixture f;
  // Placed inside the coming frame to show that draw_box does not clear its interior; a window
  // that needs an empty inside has to call clear_window first.
  put_text(f.ctx, 6, 11, 0x0700, "keep");
  draw_box(f.ctx, 5, 10, 9, 20, c.style, 0x1F00);
  EXPECT_EQ(f.char_at(5, 10), c.chars[0]);
  EXPECT_EQ(f.char_at(5, 20), c.chars[1]);
  EXPECT_EQ(f.char_at(9, 20), c.chars[2]);
  EXPECT_EQ(f.char_at(9, 10), c.chars[3]);
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(f.char_at(row, 10), c.chars[4]);
    EXPECT_EQ(f.char_at(row, 20), c.chars[5]);
  }
  for (int col = 11; col <= 19; ++col) {
    EXPECT_EQ(f.char_at(5, col), c.chars[6]);
    EXPECT_EQ(f.char_at(9, col), c.chars[7]);
    EXPECT_EQ(f.attr_at(9, col), 0x1F);
  }
  EXPECT_EQ(row_text(f, 6, 11, 4), "keep");
  EXPECT_EQ(f.attr_at(7, 15), 0x07);
  EXPECT_EQ(f.char_at(4, 10), ' ');
  EXPECT_EQ(f.char_at(9, 21), ' ');
}

// Styles 4 and 5 use different characters for top and bottom, and style 5 also for left and right,
// so a case lists the four sides separately instead of one character for each direction.
INSTANTIATE_TEST_SUITE_P(
    Styles, DrawBox,
    ::testing::Values(BoxCase{0, {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xB3, 0xC4, 0xC4}},
                      BoxCase{1, {0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xBA, 0xCD, 0xCD}},
                      BoxCase{2, {0xD6, 0xB7, 0xBD, 0xD3, 0xBA, 0xBA, 0xC4, 0xC4}},
                      BoxCase{3, {0xD5, 0xB8, 0xBE, 0xD4, 0xB3, 0xB3, 0xCD, 0xCD}},
                      BoxCase{4, {0xDA, 0xBF, 0xBE, 0xD4, 0xB3, 0xB3, 0xC4, 0xCD}},
                      BoxCase{5, {0xDA, 0xB7, 0xBC, 0xD4, 0xB3, 0xBA, 0xC4, 0xCD}},
                      // An unknown style draws the single line.
                      BoxCase{9, {0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xB3, 0xC4, 0xC4}}),
    [](const auto& info) { return "Style" + std::to_string(info.param.style); });

struct ExtentCase {
  int bottom, right, shadow_bottom, shadow_right;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.bottom << "," << c.right; }

class ShadowExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ShadowExtent, OneRowBelowTwoColumnsRightWithinTheScreen) {
  const ExtentCase& c = GetParam();
  const CursorPosition far = shadow_extent(c.bottom, c.right);
  EXPECT_EQ(far.row, c.shadow_bottom);
  EXPECT_EQ(far.col, c.shadow_right);
}

// Rows and columns are limited independently. From 24,50 the row stays at 24 while the column
// still moves on to 52; from 23,78 the column would be 80 and stops at 79; 12,77 reaches 79
// without being cut.
INSTANTIATE_TEST_SUITE_P(Cases, ShadowExtent,
                         ::testing::Values(ExtentCase{24, 79, 24, 79}, ExtentCase{10, 40, 11, 42},
                                           ExtentCase{23, 78, 24, 79}, ExtentCase{12, 77, 13, 79},
                                           ExtentCase{24, 50, 24, 52}));

// The window covers rows 5 to 10 and columns 10 to 30, so the far corner is 11,32. The shadow
// starts one row below the top and two columns in from the left: row 11 from column 12, and
// columns 31 and 32 from row 6. The two parts meet at the lower right corner.
TEST(DrawShadow, BlanksBelowAndRightInAttributeZero) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  const CursorPosition far = shadow_extent(10, 30);
  draw_shadow(f.ctx, 5, 10, 10, 30, far.row, far.col);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool below = row == 11 && col >= 12 && col <= 32;
      const bool right = row >= 6 && row <= 10 && col >= 31 && col <= 32;
      const size_t at = row * 160 + col * 2;
      if (below || right) {
        EXPECT_EQ(f.machine.video_ram[at], ' ') << row << "," << col;
        EXPECT_EQ(f.machine.video_ram[at + 1], 0) << row << "," << col;
      } else {
        EXPECT_EQ(f.machine.video_ram[at], before[at]) << row << "," << col;
        EXPECT_EQ(f.machine.video_ram[at + 1], before[at + 1]) << row << "," << col;
      }
    }
}

// The far corner equals the corner of the window, which leaves no cell for a shadow. The window's
// own cells must not be darkened instead.
TEST(DrawShadow, WindowInTheCornerCastsNone) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  const CursorPosition far = shadow_extent(24, 79);
  draw_shadow(f.ctx, 15, 50, 24, 79, far.row, far.col);
  EXPECT_EQ(f.machine.video_ram, before);
}

// Both corners count, so the first case has 12 - 7 + 1 = 6 rows and 73 - 8 + 1 = 66 columns, and 6
// * 66 * 2 = 792 bytes.
TEST(RectBytes, RowsTimesColumnsTimesTwo) {
  EXPECT_EQ(rect_bytes(7, 8, 12, 73), 792);
  EXPECT_EQ(rect_bytes(0, 0, 24, 79), 4000);
  EXPECT_EQ(rect_bytes(3, 3, 3, 3), 2);
}

TEST(SaveRect, PacksRowsOneAfterAnother) {
  EngineFixture f;
  fill_pattern(f);
  std::vector<uint8_t> buffer(rect_bytes(7, 8, 12, 73), 0xEE);
  save_rect(f.ctx, buffer.data(), 7, 8, 12, 73);
  const int width = 73 - 8 + 1;
  for (int row = 7; row <= 12; ++row)
    for (int col = 8; col <= 73; ++col) {
      // Rows follow one another without a gap at the width of the rectangle, not of the screen:
      // row 8, column 8 is at (1 * 66 + 0) * 2 = byte 132.
      const size_t at = ((row - 7) * width + (col - 8)) * 2;
      EXPECT_EQ(buffer[at], f.char_at(row, col));
      EXPECT_EQ(buffer[at + 1], f.attr_at(row, col));
    }
}

// The saved rectangle reaches to the shadow's far corner, here 13,62, and not just to the window's
// 12,60. Were only the window saved, its shadow would stay behind on the screen. The save has to
// come before the first drawing call.
TEST(SaveRect, RestoreBringsBackWhatAWindowCovered) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  const CursorPosition far = shadow_extent(12, 60);
  std::vector<uint8_t> buffer(rect_bytes(4, 20, far.row, far.col));
  save_rect(f.ctx, buffer.data(), 4, 20, far.row, far.col);
  clear_window(f.ctx, 4, 20, 12, 60, 0x1F00);
  draw_box(f.ctx, 4, 20, 12, 60, 1, 0x1F00);
  draw_shadow(f.ctx, 4, 20, 12, 60, far.row, far.col);
  put_hot_text(f.ctx, 8, 30, 0x1F00, 0x1E00, "~Okay");
  // Without this check, the final comparison would also pass if nothing had been drawn.
  ASSERT_NE(f.machine.video_ram, before);
  restore_rect(f.ctx, buffer.data(), 4, 20, far.row, far.col);
  EXPECT_EQ(f.machine.video_ram, before);
}

TEST(SaveRect, CellsOffTheScreenAreSkippedNotWrapped) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  // Four rows by four columns take 32 bytes, although only the four cells at rows 23 and 24,
  // columns 78 and 79 are on the screen. The other places keep their room in the buffer, so the
  // visible cells stay at their usual offsets.
  std::vector<uint8_t> buffer(rect_bytes(23, 78, 26, 81), 0xEE);
  save_rect(f.ctx, buffer.data(), 23, 78, 26, 81);
  EXPECT_EQ(buffer[0], f.char_at(23, 78));
  EXPECT_EQ(buffer[4], 0xEE);  // column 80 is not row 24's first cell
  clear_screen(f.ctx, 0x0700);
  restore_rect(f.ctx, buffer.data(), 23, 78, 26, 81);
  EXPECT_EQ(f.char_at(24, 79), before[24 * 160 + 79 * 2]);
  // Column 80 of row 23 would be this cell if offsets simply ran on. It stays blank because the
  // restore skips what is off the screen, too.
  EXPECT_EQ(f.char_at(24, 0), ' ');
}

TEST(Windows, ClearScreenBlanksEveryCellInTheAttribute) {
  EngineFixture f;
  fill_pattern(f);
  clear_screen(f.ctx, 0x1700);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      // ASSERT stops at the first wrong cell; with EXPECT a broken clear could report up to 2000
      // of them.
      ASSERT_EQ(f.char_at(row, col), ' ');
      ASSERT_EQ(f.attr_at(row, col), 0x17);
    }
}

TEST(Windows, ClearWindowLeavesTheRestAlone) {
  EngineFixture f;
  fill_pattern(f);
  const auto before = f.machine.video_ram;
  // The corners are inclusive, so rows 2 to 4 and columns 3 to 5 are cleared. The last two checks
  // look just above and just to the right of the window.
  clear_window(f.ctx, 2, 3, 4, 5, 0x7000);
  EXPECT_EQ(f.char_at(3, 4), ' ');
  EXPECT_EQ(f.attr_at(2, 3), 0x70);
  EXPECT_EQ(f.attr_at(4, 5), 0x70);
  EXPECT_EQ(f.char_at(1, 3), before[1 * 160 + 3 * 2]);
  EXPECT_EQ(f.char_at(3, 6), before[3 * 160 + 6 * 2]);
}

// A row is filled with the letter of its number, so a letter tells which row it came from.
// Scrolling rows 5 to 9 up by 2 brings row 7 to row 5 and frees rows 8 and 9, while column 9
// outside the window keeps its letter. The second scroll moves the whole screen down by one, so
// what was at row 5 is found at row 6.
TEST(Windows, ScrollUpAndDownMoveRowsAndColourTheFreedOnes) {
  EngineFixture f;
  for (int row = 0; row < 25; ++row)
    put_text(f.ctx, row, 0, 0x0700, std::string(80, 'a' + row % 26));
  scroll_up(f.ctx, 2, 5, 10, 9, 20, 0x1E00);
  EXPECT_EQ(f.char_at(5, 10), 'a' + 7);
  EXPECT_EQ(f.char_at(7, 20), 'a' + 9);
  EXPECT_EQ(f.char_at(8, 15), ' ');
  EXPECT_EQ(f.attr_at(9, 15), 0x1E);
  EXPECT_EQ(f.char_at(5, 9), 'a' + 5);
  scroll_down(f.ctx, 1, 0, 0, 24, 79, 0x0700);
  EXPECT_EQ(f.char_at(0, 0), ' ');
  EXPECT_EQ(f.char_at(1, 0), 'a');
  EXPECT_EQ(f.char_at(6, 10), 'a' + 7);
}

// For ends at rows 2 and 12, the end rows are blank and the rows next to them hold 0xB2. The track
// runs from row 4 to 10 with the thumb in the middle at row 7.
TEST(ScrollBarGlyph, EndsThumbAndTrack) {
  EngineFixture f;
  scroll_bar_glyph(f.ctx, 2, 12, 79, 0x3000);
  EXPECT_EQ(f.char_at(2, 79), ' ');
  EXPECT_EQ(f.char_at(3, 79), 0xB2);
  EXPECT_EQ(f.char_at(11, 79), 0xB2);
  EXPECT_EQ(f.char_at(12, 79), ' ');
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(f.char_at(row, 79), row == 7 ? 0x12 : 0xB0) << row;
  EXPECT_EQ(f.attr_at(7, 79), 0x30);
}

struct DetectDisplayCase {
  const char* name;
  pc::DisplayKind kind;
  int start_mode;  // the BIOS mode found; -1: the display's own
  uint16_t flags;
  int text_mode;
  uint16_t segment;
};
void PrintTo(const DetectDisplayCase& c, std::ostream* os) { *os << c.name; }

class DetectDisplay : public ::testing::TestWithParam<DetectDisplayCase> {};

TEST_P(DetectDisplay, ClassColourAndTextModeFromTheBiosAnswers) {
  const DetectDisplayCase& c = GetParam();
  EngineFixture f(c.kind);
  // Set before detection, because detect_display has to judge by the mode it finds.
  if (c.start_mode >= 0) f.machine.video_mode = c.start_mode;
  detect_display(f.ctx);
  EXPECT_EQ(f.ctx.screen.DisplayFlags, c.flags);
  EXPECT_EQ(f.ctx.screen.text_mode, c.text_mode);
  EXPECT_EQ(f.ctx.screen.video_segment, c.segment);
  // Detection must not switch the mode. A machine found in mode 0x12 stays there, and text_mode
  // only records the mode to use for text.
  EXPECT_EQ(f.machine.video_mode, c.start_mode >= 0 ? c.start_mode : c.text_mode);
}

// The segment follows the text mode and not the adapter: 0xB000 goes with mode 7 and 0xB800 with
// modes 2 and 3. The monochrome EGA thus has 0xB000 normally, but 0xB800 when it is found in a
// graphics mode.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DetectDisplay,
    ::testing::Values(
        DetectDisplayCase{"Mda", pc::DisplayKind::mda, -1, kDisplayMda, 7, 0xB000},
        DetectDisplayCase{"Cga", pc::DisplayKind::cga, -1, kDisplayCga | kDisplayNotMda, 3, 0xB800},
        DetectDisplayCase{"Ega", pc::DisplayKind::ega, -1, kDisplayEga | kDisplayNotMda | kDisplayColour,
                    3, 0xB800},
        DetectDisplayCase{"EgaMono", pc::DisplayKind::ega_mono, -1, kDisplayEga | kDisplayNotMda, 7,
                    0xB000},
        DetectDisplayCase{"Vga", pc::DisplayKind::vga, -1, kDisplayVga | kDisplayNotMda | kDisplayColour,
                    3, 0xB800},
        DetectDisplayCase{"VgaMono", pc::DisplayKind::vga_mono, -1, kDisplayVga | kDisplayNotMda, 7,
                    0xB000},
        // A colour VGA left in mode 7 is used in mode 7, without colour.
        DetectDisplayCase{"VgaInMode7", pc::DisplayKind::vga, 7, kDisplayVga | kDisplayNotMda, 7, 0xB000},
        DetectDisplayCase{"CgaInMode2", pc::DisplayKind::cga, 2, kDisplayCga | kDisplayNotMda, 2, 0xB800},
        // Found in a graphics mode: mode 3 where the adapter has it, else 2.
        DetectDisplayCase{"VgaInGraphics", pc::DisplayKind::vga, 0x12,
                    kDisplayVga | kDisplayNotMda | kDisplayColour, 3, 0xB800},
        DetectDisplayCase{"EgaMonoInGraphics", pc::DisplayKind::ega_mono, 0x0F,
                    kDisplayEga | kDisplayNotMda, 2, 0xB800}),
    [](const auto& info) { return std::string(info.param.name); });

// The two rows have different colours, so taking the cursor's own row would give 0x4F00 and fail.
TEST(DetectDisplay, DosScreenColoursFromTheRowAboveTheCursor) {
  EngineFixture f;
  put_cell(f.ctx, 4, 0, 'C', 0x1E00);
  put_cell(f.ctx, 5, 0, '>', 0x4F00);
  f.machine.cursor_row = 5;
  detect_display(f.ctx);
  EXPECT_EQ(f.ctx.screen.dos_screen_attr, 0x1E00);
}

// There is no row above row 0, so the cursor's own row has to serve instead of reading in front of
// video memory.
TEST(DetectDisplay, DosScreenColoursFromRowZeroWhenTheCursorIsThere) {
  EngineFixture f;
  put_cell(f.ctx, 0, 0, 'C', 0x2A00);
  f.machine.cursor_row = 0;
  detect_display(f.ctx);
  EXPECT_EQ(f.ctx.screen.dos_screen_attr, 0x2A00);
}

struct BlinkCase {
  const char* name;
  pc::DisplayKind kind;
  // Says whether blink_off and blink_on have an effect on this display; on the monochrome ones
  // they leave the state as it is.
  bool switches;
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class Blink : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(Blink, OffAndOnExceptOnMonochromeText) {
  const BlinkCase& c = GetParam();
  EngineFixture f(c.kind);
  detect_display(f.ctx);
  ASSERT_TRUE(f.machine.blink);
  blink_off(f.ctx);
  EXPECT_EQ(f.machine.blink, !c.switches);
  // Set directly, since on a monochrome display blink_off has left blinking on, and blink_on would
  // then seem to work.
  f.machine.blink = false;
  blink_on(f.ctx);
  EXPECT_EQ(f.machine.blink, c.switches);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Blink,
                         ::testing::Values(BlinkCase{"Mda", pc::DisplayKind::mda, false},
                                           BlinkCase{"Cga", pc::DisplayKind::cga, true},
                                           BlinkCase{"Ega", pc::DisplayKind::ega, true},
                                           BlinkCase{"EgaMono", pc::DisplayKind::ega_mono, false},
                                           BlinkCase{"Vga", pc::DisplayKind::vga, true},
                                           BlinkCase{"VgaMono", pc::DisplayKind::vga_mono, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 25 is the first one below the 25 visible rows, which are numbered from 0. restore_cursor is
// given no position, so hide_cursor must have kept the old one as well as returned it.
TEST(Cursor, HideParksBelowTheScreenAndRestoreBringsItBack) {
  EngineFixture f;
  set_cursor(f.ctx, 12, 40);
  const CursorPosition was = hide_cursor(f.ctx);
  EXPECT_EQ(was.row, 12);
  EXPECT_EQ(was.col, 40);
  EXPECT_EQ(get_cursor(f.ctx).row, 25);
  EXPECT_EQ(get_cursor(f.ctx).col, 0);
  EXPECT_FALSE(pc::cursor_shown(f.machine));
  restore_cursor(f.ctx);
  EXPECT_EQ(get_cursor(f.ctx).row, 12);
  EXPECT_EQ(get_cursor(f.ctx).col, 40);
}

struct BlockCursorCase {
  const char* name;
  pc::DisplayKind kind;
  uint8_t block_end;
};
void PrintTo(const BlockCursorCase& c, std::ostream* os) { *os << c.name; }

class BlockCursor : public ::testing::TestWithParam<BlockCursorCase> {};

TEST_P(BlockCursor, FullBlockThenTheFirstShapeBack) {
  const BlockCursorCase& c = GetParam();
  EngineFixture f(c.kind);
  detect_display(f.ctx);
  block_cursor(f.ctx, false);  // nothing remembered yet: no change
  const uint8_t start = f.machine.cursor_start, end = f.machine.cursor_end;
  EXPECT_EQ(start, c.kind == pc::DisplayKind::mda ? 11 : 6);
  block_cursor(f.ctx, true);
  EXPECT_EQ(f.machine.cursor_start, 0);
  EXPECT_EQ(f.machine.cursor_end, c.block_end);
  block_cursor(f.ctx, true);  // the block is not taken for the shape to restore
  block_cursor(f.ctx, false);
  EXPECT_EQ(f.machine.cursor_start, start);
  EXPECT_EQ(f.machine.cursor_end, end);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlockCursor,
                         ::testing::Values(BlockCursorCase{"Mode3", pc::DisplayKind::vga, 7},
                                           BlockCursorCase{"Mode7", pc::DisplayKind::mda, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx
