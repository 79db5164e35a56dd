// Turns the machine's text screen into the bytes a terminal needs. It keeps a
// copy of what the terminal shows, so that after the first frame only the
// cells that changed are sent.
//
// Written by hand rather than through curses: curses can only reach the
// colours its terminfo entry describes, so the exact VGA colours in 24-bit
// (which terminals announce through COLORTERM, not terminfo) are out of its
// reach, and the byte stream must be countable for the output benchmark. The
// sequences used (cursor position, SGR colour, cursor on/off, erase) are the
// ECMA-48/xterm ones every UTF-8 colour terminal understands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backends/terminal/colour.h"
#include "platform/pc/machine.h"

namespace htx::term {

// One frame as the user should see it.
struct Frame {
  const uint8_t* cells = nullptr;  // kVideoBytes of character/attribute pairs
  bool blink = true;               // attribute bit 7 blinks (else bright background)
  bool monochrome = false;         // attributes of the monochrome adapter (mode 7)
  bool cursor_visible = false;
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_block = false;       // a full block rather than an underline
  // No mouse pointer: in a terminal the pointer is the terminal's own.
};

// UTF-8 forms of the 256 code page 437 characters.
struct GlyphTable {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
  // A character the terminal might not draw one cell wide: the renderer
  // places the cursor again after it rather than trusting where it went.
  std::array<bool, 256> uncertain_width{};
};

// The table for code page 437, with 00h drawn as a blank.
const GlyphTable& cp437_glyphs();
// One ASCII look-alike per byte, for a terminal whose character set is not
// UTF-8: lines as - | +, shades and blocks as : % #, arrows as ^ v < >.
const GlyphTable& ascii_glyphs();

class ScreenRenderer {
 public:
  explicit ScreenRenderer(ColourDepth depth, const GlyphTable& glyphs = cp437_glyphs());

  // What the terminal shows is no longer known (start, resize, after another
  // program had it): the next frame clears and draws every cell.
  void invalidate();

  // Appends to `out` what brings the terminal from the last frame to this one.
  void render(const Frame& frame, std::string& out);

  // The terminal has a scroll region and scrolls it (terminfo csr, indn,
  // rin): a frame that is the last one shifted by some rows (a card
  // scrolled) moves those rows on the terminal, and only what is new is
  // drawn.
  void set_scrolling(bool on) { scrolling_ = on; }

  ColourDepth depth() const { return depth_; }

 private:
  void move_to(int row, int col, std::string& out);
  void put_cell(int row, int col, uint8_t ch, uint8_t attr, const Frame& frame, std::string& out);
  // Scrolls the terminal (and the copy of what it shows) when that saves
  // drawing; rows it leaves blank are marked to be drawn whole.
  void scroll_if_shifted(std::string& out, const std::function<void()>& before_drawing);

  ColourDepth depth_;
  const GlyphTable& glyphs_;
  std::array<uint8_t, pc::kVideoBytes> shadow_{};
  std::array<uint8_t, pc::kVideoBytes> composed_{};
  std::array<bool, pc::kTextRows> row_unknown_{};  // drawn whole this frame
  bool scrolling_ = false;
  bool valid_ = false;
  bool shadow_blink_ = true;
  bool shadow_monochrome_ = false;
  int pen_ = -1;        // attribute the terminal draws with now; -1 unknown
  int term_row_ = -1;   // where the terminal's cursor is; -1 unknown
  int term_col_ = -1;
  bool at_right_edge_ = false;  // written at the last column: only a move down is sure
  int cursor_on_ = -1;  // cursor shown (1), hidden (0), unknown (-1)
  int cursor_shape_ = -1;  // the DECSCUSR number last sent; -1 unknown
};

}  // namespace htx::term
