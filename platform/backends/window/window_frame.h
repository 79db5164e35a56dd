// What the window shows: the screen drawn at scale 1 by the same
// rasteriser a screenshot uses, put in a texture and scaled by a whole
// multiple (nearest neighbour) into the middle of the window, black around
// it. A frame is drawn only when the screen, the blink phase or the window
// changed, so an idle reader draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/window/window_layout.h"
#include "platform/kit/font.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_raster.h"

namespace htx::window {

// The blink phases at a moment: as on the VGA, the cursor turns on or off
// every 16 of its 70 frames a second, blinking characters every 32.
pc::BlinkPhase blink_phase_at(int64_t ms);

class WindowFrame {
 public:
  explicit WindowFrame(kit::GlyphTable font) : font_(std::move(font)) {}
  ~WindowFrame() = default;  // the host closes it, unless the window is gone
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  bool open(SDL_Window* window, std::string& error);
  void close();

  // The screen's size at scale 1.
  int width_for(const pc::Machine& m) const;
  int height_for(const pc::Machine& m) const;
  int font_height() const { return font_.height; }

  // Draws and presents when anything shown changed; `ms` the time since the
  // start, for the blink phases.
  void show(const pc::Machine& m, int fixed_scale, int64_t ms);
  // The next show draws whatever happens (the window was uncovered, resized).
  void invalidate() { drawn_ = false; }

  // The screen pixel under a window position, with the last frame's layout.
  bool screen_pixel(int window_x, int window_y, int& x, int& y) const {
    return window::screen_pixel(layout_, window_x, window_y, x, y);
  }

 private:
  // Everything a frame is drawn from, to tell whether a new one is needed.
  struct Shown {
    std::vector<uint8_t> cells;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;
    int mode = -1;
    int window_w = 0, window_h = 0;
    bool cursor_visible = false;
    int cursor_row = 0, cursor_col = 0;
    uint8_t cursor_start = 0, cursor_end = 0;
    bool blink = false;
    pc::BlinkPhase phase;
    bool operator==(const Shown&) const;
  };
  void capture(const pc::ScreenView& view, int64_t ms, Shown& out) const;
  void draw(const pc::ScreenView& view, const pc::BlinkPhase& phase, int fixed_scale);

  kit::GlyphTable font_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  pc::RgbImage image_;
  Layout layout_;
  Shown shown_;
  Shown next_;
  bool drawn_ = false;
};

}  // namespace htx::window
