// Full-screen displays: pictures in a graphics mode with their fades,
// boxes and text drawn over them, ANSI screens, the repainting of either
// after a dialog covered it, and the return to the text screen. The
// records that ask for them (GRAPHIC, TRYMODE, GBOX, GTEXT, ANSI) come
// here through the action interpreter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/content/ansi_screen.h"
#include "engine/content/hotspots.h"
#include "platform/kit/palette.h"

namespace htx {

struct Context;

// What is remembered of the last picture or ANSI screen shown, to draw it
// again.
struct CurrentPicture {
  std::string file;  // a DOS path
  int format = 0;
  int option = 2;
  int x = 0;
  int y = 0;
  int width = 0;
};

struct PictureState {
  CurrentPicture current;
  AnsiCells ansi_cells{};  // the ANSI screen shown, for repainting
  bool palette_kept = false;
  kit::Palette kept_palette{};
};

// Picture formats of GRAPHIC.
constexpr int kPixelRuns = 0;
constexpr int kPackedPixelRuns = 1;
constexpr int kPcxPicture = 2;
constexpr int kGifPicture = 3;
constexpr int kShowWithItsPalette = 2;
constexpr int kShowKeepingPalette = 3;
// A fade setting of this value (the code of OFF) switches the fade off.
constexpr int kFadeOff = 60;

// Fades the screen out (unless `fade` is kFadeOff; 0 means the FADEOUT
// setting) and sets `mode` if it differs from the current one.
void switch_mode_with_fade(Context& ctx, int fade, int mode);
// Shows the picture file named in current_file_name at (x, y).
bool show_picture(Context& ctx, int format, int option, int x, int y, int width);
// The whole file named in current_file_name (a picture, an ANSI screen, an
// animation); false when it cannot be read or is larger than `largest`.
bool read_named_file(Context& ctx, std::vector<uint8_t>& out, size_t largest);
// Interprets the file named in current_file_name as an ANSI screen.
bool show_ansi_file(Context& ctx);
// Draws the current picture or ANSI screen again.
void repaint_screen(Context& ctx);
// The text screen for a menu or dialog over a picture, which
// repaint_screen brings back afterwards (what is remembered of the picture
// stays).
void cover_picture_with_text_screen(Context& ctx);
// Back to the text screen before a text card; true when the screen changed
// (or a redraw of everything was already due).
bool leave_graphics(Context& ctx);

// What the hotspot tests see of the screen now: which kind is shown and the
// kit's largest coordinates (columns and rows on a text screen).
HotspotScreen hotspot_screen(const Context& ctx);

// The performers. Those returning bool return false when the run ends.
bool perform_graphic_record(Context& ctx, std::span<const uint8_t> record);
bool perform_ansi_record(Context& ctx, std::span<const uint8_t> record);
void perform_try_mode_record(Context& ctx, std::span<const uint8_t> record);
void perform_graphic_box_record(Context& ctx, std::span<const uint8_t> record);
void perform_graphic_text_record(Context& ctx, std::span<const uint8_t> record);

}  // namespace htx
