#include "platform/backends/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"

namespace htx::term {
namespace {

// What SGR sequences leave a terminal drawing with, kept as the colour codes
// themselves ("38;2;255;255;85", "93") and the flags.
struct Pen {
  std::string foreground, background;
  bool bold = false, underline = false, blink = false, reverse = false, hidden = false;
  bool operator==(const Pen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pen& p) {
  return os << "fg[" << p.foreground << "] bg[" << p.background << "]" << (p.bold ? " bold" : "")
            << (p.underline ? " underline" : "") << (p.blink ? " blink" : "")
            << (p.reverse ? " reverse" : "") << (p.hidden ? " hidden" : "");
}

// Applies the parameters of one SGR sequence ("0;5;38;5;16;48;5;248").
void apply_sgr(Pen& pen, const std::string& params) {
  std::vector<int> n;
  std::stringstream in(params);
  std::string part;
  while (std::getline(in, part, ';')) n.push_back(part.empty() ? 0 : std::stoi(part));
  if (n.empty()) n.push_back(0);
  for (size_t i = 0; i < n.size(); ++i) {
    const int v = n[i];
    auto extended = [&](std::string& plane) {
      std::string code = std::to_string(v);
      const size_t count = i + 1 < n.size() && n[i + 1] == 2 ? 4 : 2;
      for (size_t k = 1; k <= count && i + k < n.size(); ++k) code += ";" + std::to_string(n[i + k]);
      i += count;
      plane = code;
    };
    if (v == 0) pen = Pen{};
    else if (v == 1) pen.bold = true;
    else if (v == 22) pen.bold = false;
    else if (v == 4) pen.underline = true;
    else if (v == 24) pen.underline = false;
    else if (v == 5) pen.blink = true;
    else if (v == 25) pen.blink = false;
    else if (v == 7) pen.reverse = true;
    else if (v == 27) pen.reverse = false;
    else if (v == 8) pen.hidden = true;
    else if (v == 28) pen.hidden = false;
    else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) pen.foreground = std::to_string(v);
    else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) pen.background = std::to_string(v);
    else if (v == 38) extended(pen.foreground);
    else if (v == 48) extended(pen.background);
    else ADD_FAILURE() << "unexpected SGR parameter " << v;
  }
}

// The pen a complete SGR sequence (ESC [ ... m) gives from any state.
Pen pen_of(const std::string& sequence) {
  Pen pen;
  apply_sgr(pen, sequence.substr(2, sequence.size() - 3));
  return pen;
}

// Just enough of a terminal to replay what the renderer sends: cursor
// positioning (absolute, and down), erase, SGR, cursor on/off and shape, synchronized updates,
// and UTF-8 characters written with autowrap off.
struct MiniTerminal {
  struct Cell {
    char32_t ch = U' ';
    Pen pen;
  };
  std::vector<std::vector<Cell>> cells =
      std::vector<std::vector<Cell>>(pc::kTextRows, std::vector<Cell>(pc::kTextCols));
  int row = 0, col = 0;
  bool cursor_visible = true;
  int cursor_shape = 0;
  bool synchronized = false;  // inside a synchronized update
  Pen pen;

  void replay(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        ASSERT_LT(end, bytes.size());
        const std::string params = bytes.substr(i + 2, end - i - 2);
        const char final_byte = bytes[end];
        if (final_byte == 'H') {
          int r = 1, c = 1;
          if (!params.empty()) std::sscanf(params.c_str(), "%d;%d", &r, &c);
          row = r - 1;
          col = c - 1;
        } else if (final_byte == 'B') {
          row = std::min(row + (params.empty() ? 1 : std::stoi(params)), pc::kTextRows - 1);
        } else if (final_byte == 'J') {
          ASSERT_EQ(params, "2");
          for (auto& line : cells)
            for (auto& cell : line) cell = Cell{U' ', pen};
        } else if (final_byte == 'm') {
          apply_sgr(pen, params);
        } else if (final_byte == 'q' && params.size() == 2 && params[1] == ' ') {
          cursor_shape = params[0] - '0';
        } else if (params == "?2026" && (final_byte == 'h' || final_byte == 'l')) {
          synchronized = final_byte == 'h';
        } else if (params == "?25" && (final_byte == 'h' || final_byte == 'l')) {
          cursor_visible = final_byte == 'h';
        } else {
          ADD_FAILURE() << "unexpected sequence " << params << final_byte;
        }
        i = end + 1;
        continue;
      }
      ASSERT_NE(bytes[i], '\0') << "a NUL reached the terminal";
      size_t pos = i;
      const auto cp = pc::decode_utf8(bytes, pos);
      ASSERT_TRUE(cp.has_value());
      i = pos;
      ASSERT_GE(row, 0);
      ASSERT_LT(row, pc::kTextRows);
      ASSERT_LT(col, pc::kTextCols);
      cells[row][col] = Cell{*cp, pen};
      if (col < pc::kTextCols - 1) ++col;  // autowrap is off
    }
  }
};

Pen pen_for(uint8_t attr, bool blink, ColourDepth depth, bool monochrome = false) {
  std::string s;
  if (monochrome) append_mono_attribute_sgr(s, attr, blink, depth);
  else append_attribute_sgr(s, attr, blink, depth);
  return pen_of(s);
}

void expect_shows(const MiniTerminal& t, const std::array<uint8_t, pc::kVideoBytes>& ram, bool blink,
                  ColourDepth depth, bool monochrome = false) {
  for (int r = 0; r < pc::kTextRows; ++r)
    for (int c = 0; c < pc::kTextCols; ++c) {
      const uint8_t ch = ram[(r * pc::kTextCols + c) * 2];
      const uint8_t attr = ram[(r * pc::kTextCols + c) * 2 + 1];
      const char32_t want = ch == 0 ? U' ' : pc::cp437_to_unicode(ch);
      ASSERT_EQ(t.cells[r][c].ch, want) << "row " << r << " col " << c;
      ASSERT_EQ(t.cells[r][c].pen, pen_for(attr, blink, depth, monochrome))
          << "row " << r << " col " << c;
    }
}

class ScreenRendererTest : public testing::Test {
 protected:
  ScreenRendererTest() {
    for (int i = 0; i < pc::kVideoBytes; i += 2) {
      ram[i] = ' ';
      ram[i + 1] = 0x07;
    }
  }
  std::string render(ScreenRenderer& r) {
    Frame f;
    f.cells = ram.data();
    f.blink = blink;
    f.cursor_visible = cursor_visible;
    f.cursor_row = cursor_row;
    f.cursor_col = cursor_col;
    f.cursor_block = cursor_block;
    f.monochrome = monochrome;
    std::string out;
    r.render(f, out);
    return out;
  }
  void fill_varied_screen() {
    for (int i = 0; i < pc::kTextRows * pc::kTextCols; ++i) {
      ram[i * 2] = static_cast<uint8_t>('A' + i % 26);
      ram[i * 2 + 1] = static_cast<uint8_t>(0x10 + (i / 7) % 0x70);
    }
  }
  void set(int row, int col, uint8_t ch, uint8_t attr) {
    ram[(row * pc::kTextCols + col) * 2] = ch;
    ram[(row * pc::kTextCols + col) * 2 + 1] = attr;
  }

  std::array<uint8_t, pc::kVideoBytes> ram{};
  bool blink = true;
  bool cursor_visible = false;
  int cursor_row = 0, cursor_col = 0;
  bool cursor_block = false;
  bool monochrome = false;
};

TEST_F(ScreenRendererTest, RandomChangesAlwaysLeaveTheTerminalShowingTheFrame) {
  for (ColourDepth depth : {ColourDepth::truecolor, ColourDepth::indexed256, ColourDepth::ansi16,
                            ColourDepth::ansi8, ColourDepth::monochrome}) {
    ScreenRenderer renderer(depth);
    MiniTerminal term;
    std::mt19937 rng(1234);
    blink = true;
    monochrome = false;
    fill_varied_screen();
    for (int frame = 0; frame < 60; ++frame) {
      const int edits = static_cast<int>(rng() % 40);
      for (int e = 0; e < edits; ++e) {
        const int cell = static_cast<int>(rng() % (pc::kTextRows * pc::kTextCols));
        const int run = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < run && cell + k < pc::kTextRows * pc::kTextCols; ++k) {
          ram[(cell + k) * 2] = static_cast<uint8_t>(rng());
          if (rng() % 3 == 0) ram[(cell + k) * 2 + 1] = static_cast<uint8_t>(rng());
        }
      }
      if (frame == 20) blink = false;
      if (frame == 40) monochrome = true;
      term.replay(render(renderer));
      ASSERT_FALSE(term.synchronized) << "a frame left the terminal holding its output";
      expect_shows(term, ram, blink, depth, monochrome);
    }
  }
}

TEST_F(ScreenRendererTest, OneChangedRowCostsASmallFractionOfAFullFrame) {
  ScreenRenderer renderer(ColourDepth::truecolor);
  fill_varied_screen();
  const size_t full = render(renderer).size();
  for (int col = 0; col < pc::kTextCols; ++col) set(12, col, 'z', 0x1F);
  const size_t one_row = render(renderer).size();
  EXPECT_GT(one_row, 0u);
  EXPECT_LT(one_row * 10, full) << "full " << full << " one row " << one_row;
}

TEST_F(ScreenRendererTest, AnUnchangedFrameSendsNothing) {
  ScreenRenderer renderer(ColourDepth::indexed256);
  fill_varied_screen();
  render(renderer);
  EXPECT_EQ(render(renderer), "");
}

TEST_F(ScreenRendererTest, ASingleCellSendsOnlyThatCell) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  render(renderer);
  set(3, 10, 'X', 0x07);
  EXPECT_EQ(render(renderer), "\x1b[?2026h\x1b[4;11HX\x1b[?2026l");
}

TEST_F(ScreenRendererTest, InvalidateRedrawsEverything) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  fill_varied_screen();
  const size_t full = render(renderer).size();
  renderer.invalidate();
  EXPECT_EQ(render(renderer).size(), full);
}

TEST_F(ScreenRendererTest, SwitchingBlinkOffRedrawsWithBrightBackgrounds) {
  ScreenRenderer renderer(ColourDepth::truecolor);
  MiniTerminal term;
  set(0, 0, 'B', 0x9E);
  term.replay(render(renderer));
  EXPECT_EQ(term.cells[0][0].pen, pen_for(0x9E, true, ColourDepth::truecolor));
  blink = false;
  term.replay(render(renderer));
  EXPECT_EQ(term.cells[0][0].pen, pen_of("\x1b[0;38;2;255;255;85;48;2;85;85;255m"));
}

TEST_F(ScreenRendererTest, CursorShownAtItsPlaceOrHidden) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  MiniTerminal term;
  cursor_visible = true;
  cursor_row = 12;
  cursor_col = 40;
  term.replay(render(renderer));
  EXPECT_TRUE(term.cursor_visible);
  EXPECT_EQ(term.row, 12);
  EXPECT_EQ(term.col, 40);
  set(0, 0, 'Q', 0x07);  // drawing elsewhere leaves the cursor where it belongs
  term.replay(render(renderer));
  EXPECT_TRUE(term.cursor_visible);
  EXPECT_EQ(term.row, 12);
  EXPECT_EQ(term.col, 40);
  cursor_visible = false;
  term.replay(render(renderer));
  EXPECT_FALSE(term.cursor_visible);
}

TEST_F(ScreenRendererTest, CursorShapeFollowsBlockOrUnderline) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  MiniTerminal term;
  cursor_visible = true;
  term.replay(render(renderer));
  EXPECT_EQ(term.cursor_shape, 3);  // blinking underline
  cursor_block = true;
  term.replay(render(renderer));
  EXPECT_EQ(term.cursor_shape, 1);  // blinking block
  EXPECT_EQ(render(renderer), "");  // unchanged: nothing sent again
}

TEST_F(ScreenRendererTest, MonochromeModeShowsLooksNotColours) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  MiniTerminal term;
  set(0, 0, 'U', 0x01);
  term.replay(render(renderer));
  EXPECT_EQ(term.cells[0][0].pen, pen_of("\x1b[0;34;40m"));  // colour: blue
  monochrome = true;
  term.replay(render(renderer));
  EXPECT_EQ(term.cells[0][0].pen, pen_of("\x1b[0;4;37;40m"));  // mono: underlined
}

// For a terminal whose character set is not UTF-8: one printable ASCII
// byte per cell, lines and corners of boxes kept apart, shades apart from
// the solid block, so a box and a scroll bar still read as such.
TEST_F(ScreenRendererTest, AsciiStandInsAreOnePrintableByteEach) {
  const GlyphTable& ascii = ascii_glyphs();
  for (int byte = 0; byte < 256; ++byte) {
    ASSERT_EQ(ascii.length[byte], 1) << byte;
    const char c = ascii.bytes[byte][0];
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(c, byte);
    }
  }
  const struct {
    uint8_t cp437;
    char shown;
  } looks[] = {{0xC4, '-'}, {0xCD, '-'}, {0xB3, '|'}, {0xBA, '|'}, {0xDA, '+'}, {0xC9, '+'},
               {0xCE, '+'}, {0xB0, ':'}, {0xB2, '#'}, {0xDB, '#'}, {0x18, '^'}, {0x19, 'v'},
               {0x1E, '^'}, {0x1F, 'v'}, {0x10, '>'}, {0x11, '<'}, {0x81, 'u'}, {0xE1, 's'},
               {0x00, ' '}, {0xFF, ' '}};
  for (const auto& l : looks) EXPECT_EQ(ascii.bytes[l.cp437][0], l.shown) << int(l.cp437);

  ScreenRenderer renderer(ColourDepth::ansi16, ascii);
  for (int i = 0; i < 256; ++i) set(i / 64, i % 64, static_cast<uint8_t>(i), 0x07);
  const std::string out = render(renderer);
  for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(ScreenRendererTest, EveryCodePage437CharacterArrivesAsItsGlyph) {
  ScreenRenderer renderer(ColourDepth::ansi16);
  MiniTerminal term;
  for (int i = 0; i < 256; ++i) set(i / 64, i % 64, static_cast<uint8_t>(i), 0x07);
  term.replay(render(renderer));
  expect_shows(term, ram, blink, ColourDepth::ansi16);
  EXPECT_EQ(term.cells[0][1].ch, U'\u263A');   // ☺
  EXPECT_EQ(term.cells[3][0x30].ch, U'\u2261');  // F0h ≡
  EXPECT_EQ(term.cells[0][0].ch, U' ');         // 00h a blank
}

}  // namespace
}  // namespace htx::term
