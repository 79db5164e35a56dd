#include "platform/backends/terminal/screen_renderer.h"

#include <cstring>

#include "platform/pc/cp437.h"

namespace htx::term {

namespace {

constexpr int kRowBytes = pc::kTextCols * 2;

// Gaps of unchanged cells up to this long are written over again instead of
// moving the cursor past them, when that is shorter.
constexpr int kMaxRewrittenGap = 3;

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";

GlyphTable make_cp437_glyphs() {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    // 00h is a blank on the PC's screen; a terminal must never get a NUL.
    const char32_t code_point = byte == 0 ? U' ' : pc::cp437_to_unicode(static_cast<uint8_t>(byte));
    std::string utf8;
    pc::append_utf8(utf8, code_point);
    table.length[byte] = static_cast<uint8_t>(utf8.size());
    utf8.copy(table.bytes[byte].data(), utf8.size());
    // The PC's symbols in 01h-1Fh and 7Fh are Unicode symbols that some
    // terminals and fonts draw as wide emoji.
    table.uncertain_width[byte] = (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
  }
  return table;
}

}  // namespace

const GlyphTable& cp437_glyphs() {
  static const GlyphTable table = make_cp437_glyphs();
  return table;
}

ScreenRenderer::ScreenRenderer(ColourDepth depth, const GlyphTable& glyphs)
    : depth_(depth), glyphs_(glyphs) {}

void ScreenRenderer::invalidate() {
  valid_ = false;
  at_right_edge_ = false;
  pen_ = -1;
  term_row_ = term_col_ = -1;
  cursor_on_ = -1;
  cursor_shape_ = -1;
}

void ScreenRenderer::move_to(int row, int col, std::string& out) {
  if (row == term_row_ && col == term_col_ && !at_right_edge_) return;
  // Straight down in the same column: the scroll bar's cells after a
  // scroll. Sure even at the right edge, where only the column is known.
  if (col == term_col_ && term_row_ >= 0 && row > term_row_) {
    out += "\x1b[";
    if (row - term_row_ > 1) out += std::to_string(row - term_row_);
    out += 'B';
    term_row_ = row;
    at_right_edge_ = false;
    return;
  }
  at_right_edge_ = false;
  out += "\x1b[";
  if (row != 0 || col != 0) {
    out += std::to_string(row + 1);
    if (col != 0) {
      out += ';';
      out += std::to_string(col + 1);
    }
  }
  out += 'H';
  term_row_ = row;
  term_col_ = col;
}

void ScreenRenderer::put_cell(int row, int col, uint8_t ch, uint8_t attr, const Frame& frame,
                              std::string& out) {
  move_to(row, col, out);
  if (attr != pen_) {
    auto look_of = [&](uint8_t a) {
      return frame.monochrome ? mono_look(a, frame.blink) : colour_look(a, frame.blink);
    };
    // The pen's attribute was drawn under this frame's blink and adapter
    // (a change of either redraws everything from a reset), so only the
    // difference needs sending.
    if (pen_ >= 0 && pen_ <= 0xFF) append_look_change(out, look_of(static_cast<uint8_t>(pen_)), look_of(attr), depth_);
    else append_look_sgr(out, look_of(attr), depth_);
    pen_ = attr;
  }
  out.append(glyphs_.bytes[ch].data(), glyphs_.length[ch]);
  // After the last column the terminal may wait to wrap: its row and column
  // are known then, but only a move straight down may start from there.
  if (glyphs_.uncertain_width[ch]) {
    term_row_ = term_col_ = -1;
  } else if (col + 1 >= pc::kTextCols) {
    term_row_ = row;
    term_col_ = col;
    at_right_edge_ = true;
  } else {
    term_col_ = col + 1;
  }
}

void ScreenRenderer::render(const Frame& frame, std::string& out) {
  const size_t start = out.size();
  std::memcpy(composed_.data(), frame.cells, composed_.size());
  const bool full =
      !valid_ || frame.blink != shadow_blink_ || frame.monochrome != shadow_monochrome_;
  bool cursor_hidden_for_drawing = false;
  auto hide_cursor_while_drawing = [&] {
    if (cursor_hidden_for_drawing) return;
    cursor_hidden_for_drawing = true;
    if (cursor_on_ != 0) {
      out += "\x1b[?25l";
      cursor_on_ = 0;
    }
  };

  row_unknown_.fill(false);
  if (full) {
    hide_cursor_while_drawing();
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = 0x07 | 0x100;  // reset colours: matches no attribute
    term_row_ = term_col_ = 0;
    at_right_edge_ = false;
  } else if (scrolling_ && std::memcmp(composed_.data(), shadow_.data(), composed_.size()) != 0) {
    // Only a frame that changed can have moved (an idle poll presents too).
    scroll_if_shifted(out, hide_cursor_while_drawing);
  }
  for (int row = 0; row < pc::kTextRows; ++row) {
    const uint8_t* now = composed_.data() + row * kRowBytes;
    const uint8_t* before = shadow_.data() + row * kRowBytes;
    const bool whole = full || row_unknown_[row];
    if (!whole && std::memcmp(now, before, kRowBytes) == 0) continue;
    for (int col = 0; col < pc::kTextCols; ++col) {
      if (!whole && now[col * 2] == before[col * 2] && now[col * 2 + 1] == before[col * 2 + 1])
        continue;
      hide_cursor_while_drawing();
      // Bridge a short gap of unchanged cells by writing them again when they
      // are plain and in the current colours: cheaper than a cursor move.
      if (term_row_ == row && term_col_ >= 0 && term_col_ < col &&
          col - term_col_ <= kMaxRewrittenGap) {
        bool cheap = !whole;
        for (int c = term_col_; c < col && cheap; ++c)
          cheap = now[c * 2 + 1] == pen_ && glyphs_.length[now[c * 2]] == 1;
        if (cheap)
          for (int c = term_col_; c < col; ++c) put_cell(row, c, now[c * 2], now[c * 2 + 1], frame, out);
      }
      put_cell(row, col, now[col * 2], now[col * 2 + 1], frame, out);
    }
  }
  shadow_ = composed_;
  shadow_blink_ = frame.blink;
  shadow_monochrome_ = frame.monochrome;
  valid_ = true;

  const bool cursor_on = frame.cursor_visible && frame.cursor_row >= 0 &&
                         frame.cursor_row < pc::kTextRows && frame.cursor_col >= 0 &&
                         frame.cursor_col < pc::kTextCols;
  if (cursor_on) {
    move_to(frame.cursor_row, frame.cursor_col, out);
    // The PC's cursor blinks: a blinking block or a blinking underline.
    const int shape = frame.cursor_block ? 1 : 3;
    if (shape != cursor_shape_) {
      out += "\x1b[" + std::to_string(shape) + " q";
      cursor_shape_ = shape;
    }
    if (cursor_on_ != 1) {
      out += "\x1b[?25h";
      cursor_on_ = 1;
    }
  } else if (cursor_on_ != 0) {
    out += "\x1b[?25l";
    cursor_on_ = 0;
  }
  // Synchronized output: a terminal that knows it shows the frame at once,
  // never half drawn; others ignore the private mode.
  if (out.size() > start) {
    out.insert(start, kSyncBegin);
    out += kSyncEnd;
  }
}

}  // namespace htx::term
