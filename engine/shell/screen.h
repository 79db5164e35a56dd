// Text-screen primitives: display detection and the drawing vocabulary of
// every text-mode screen (cells, strings, hot-key strings, fields, buttons,
// boxes, shadows, save and restore of rectangles), writing straight into the
// machine's video memory. Attributes are passed as words (attribute << 8) so
// that a cell is the attribute word OR-ed with the character. No primitive
// clips or allocates: callers keep within the screen. A string that runs past
// the end of a row goes on into the next one, as in video memory; a cell that
// would lie outside video memory is not written (nor, for a saved rectangle,
// a cell beyond column 79 or row 24).
#pragma once

#include <cstdint>
#include <string_view>

namespace htx {

struct Context;

// DisplayFlags bits.
constexpr uint16_t kDisplayMda = 0x01;
constexpr uint16_t kDisplayCga = 0x02;
constexpr uint16_t kDisplayEga = 0x04;
constexpr uint16_t kDisplayVga = 0x08;
constexpr uint16_t kDisplayNotMda = 0x10;
constexpr uint16_t kDisplayColour = 0x20;

struct ScreenState {
  uint16_t DisplayFlags = 0;
  int text_mode = 3;
  uint16_t video_segment = 0xB800;    // B000h for mode 7, else B800h
  uint16_t dos_screen_attr = 0x0700;  // attribute << 8
  int saved_cursor_row = 0;           // where hide_cursor found the cursor
  int saved_cursor_col = 0;
  bool cursor_shape_saved = false;    // block_cursor remembered the shape
  uint8_t saved_cursor_start = 0;
  uint8_t saved_cursor_end = 0;
  // Set once the program has taken the screen over from DOS; before that
  // (the version text, running out of memory) the way out leaves it alone.
  bool owned = false;
};

struct CursorPosition {
  int row;
  int col;
};

// Display set-up.
void detect_display(Context& ctx);
void blink_off(Context& ctx);
void blink_on(Context& ctx);

// Cursor.
void set_cursor(Context& ctx, int row, int col);
CursorPosition get_cursor(Context& ctx);
CursorPosition hide_cursor(Context& ctx);
void restore_cursor(Context& ctx);
void block_cursor(Context& ctx, bool on);

// Cells and strings. A string ends at its terminating zero or at the end of
// the view, whichever comes first.
void put_cell(Context& ctx, int row, int col, uint8_t ch, uint16_t attr);
void put_text(Context& ctx, int row, int col, uint16_t attr, std::string_view text);
void put_text_far(Context& ctx, int row, int col, uint16_t attr, std::string_view text);
void put_hot_text(Context& ctx, int row, int col, uint16_t normal, uint16_t hot,
                  std::string_view text);
// `row_width`: the buffer's row length in cells.
void put_hot_text_buffer(uint8_t* buffer, int row_width, int row, int col, uint16_t normal,
                         uint16_t hot, std::string_view text);
void put_field(Context& ctx, int row, int col, int width, uint16_t attr, std::string_view text);
void put_field_far(Context& ctx, int row, int col, int width, uint16_t attr,
                   std::string_view text);
void put_dotted_field(Context& ctx, int row, int col, int width, uint16_t attr,
                      std::string_view text);
void put_button(Context& ctx, uint16_t hot, uint16_t normal, std::string_view text, int col,
                int row, bool with_brackets);
void fill_blank(Context& ctx, int row, int col, int count, uint16_t attr);
void recolour(Context& ctx, int row, int col, int count, uint16_t attr);
void recolour_frame(Context& ctx, int top, int left, int bottom, int right, uint16_t attr);

// Windows.
void clear_screen(Context& ctx, uint16_t attr);
void clear_window(Context& ctx, int top, int left, int bottom, int right, uint16_t attr);
void scroll_up(Context& ctx, int lines, int top, int left, int bottom, int right, uint16_t attr);
void scroll_down(Context& ctx, int lines, int top, int left, int bottom, int right,
                 uint16_t attr);
void draw_box(Context& ctx, int top, int left, int bottom, int right, int style, uint16_t attr);
int rect_bytes(int top, int left, int bottom, int right);
void save_rect(Context& ctx, uint8_t* buffer, int top, int left, int bottom, int right);
void restore_rect(Context& ctx, const uint8_t* buffer, int top, int left, int bottom, int right);
CursorPosition shadow_extent(int bottom, int right);
void draw_shadow(Context& ctx, int top, int left, int bottom, int right, int shadow_bottom,
                 int shadow_right);
void scroll_bar_glyph(Context& ctx, int top, int bottom, int col, uint16_t attr);

}  // namespace htx
