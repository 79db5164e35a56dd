#include "platform/backends/window/window_frame.h"

#include <algorithm>

namespace htx::window {

pc::BlinkPhase blink_phase_at(int64_t ms) {
  constexpr int64_t kCursorMs = 16 * 1000 / 70;
  constexpr int64_t kCharacterMs = 32 * 1000 / 70;
  pc::BlinkPhase phase;
  phase.cursor_shown = (ms / kCursorMs) % 2 == 0;
  phase.characters_shown = (ms / kCharacterMs) % 2 == 0;
  return phase;
}

bool WindowFrame::Shown::operator==(const Shown& o) const {
  return cells == o.cells && pixels == o.pixels && palette == o.palette && mode == o.mode &&
         window_w == o.window_w && window_h == o.window_h && cursor_visible == o.cursor_visible &&
         cursor_row == o.cursor_row && cursor_col == o.cursor_col &&
         cursor_start == o.cursor_start && cursor_end == o.cursor_end && blink == o.blink &&
         phase.cursor_shown == o.phase.cursor_shown &&
         phase.characters_shown == o.phase.characters_shown;
}

bool WindowFrame::open(SDL_Window* window, std::string& error) {
  window_ = window;
  // Software drawing first: a PC screen scaled by whole multiples is cheap
  // to draw, and an OpenGL driver (Mesa's llvmpipe among them) may crash in
  // its own threads when the window is destroyed under a frame in flight,
  // where the software path only earns X errors the window watch ignores.
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void WindowFrame::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

int WindowFrame::width_for(const pc::Machine& m) const {
  int w = 0, h = 0;
  pc::raster_size(pc::visible_screen(m), font_.height, w, h);
  return w;
}

int WindowFrame::height_for(const pc::Machine& m) const {
  int w = 0, h = 0;
  pc::raster_size(pc::visible_screen(m), font_.height, w, h);
  return h;
}

void WindowFrame::capture(const pc::ScreenView& view, int64_t ms, Shown& out) const {
  out.cells.assign(view.cells.begin(), view.cells.end());
  out.mode = view.mode;
  out.blink = view.blink;
  out.cursor_visible = view.cursor_visible;
  out.cursor_row = view.cursor_row;
  out.cursor_col = view.cursor_col;
  out.cursor_start = view.cursor_start;
  out.cursor_end = view.cursor_end;
  SDL_GetRendererOutputSize(renderer_, &out.window_w, &out.window_h);
  if (view.graphics) {
    out.pixels.assign(view.pixels.begin(), view.pixels.end());
    const auto* bytes = reinterpret_cast<const uint8_t*>(view.palette.data());
    out.palette.assign(bytes, bytes + view.palette.size() * sizeof(pc::PaletteEntry));
  } else {
    out.pixels.clear();
    out.palette.clear();
  }
  // A phase counts only where something on the screen blinks.
  const pc::BlinkPhase now = blink_phase_at(ms);
  out.phase = pc::BlinkPhase{};
  if (!view.graphics && view.cursor_visible) out.phase.cursor_shown = now.cursor_shown;
  bool blinking = false;
  if (!view.graphics && view.blink)
    for (size_t i = 1; i < view.cells.size() && !blinking; i += 2) blinking = view.cells[i] & 0x80;
  if (blinking) out.phase.characters_shown = now.characters_shown;
}

void WindowFrame::show(const pc::Machine& m, int fixed_scale, int64_t ms) {
  if (!renderer_) return;
  const pc::ScreenView view = pc::visible_screen(m);
  capture(view, ms, next_);
  if (drawn_ && next_ == shown_) return;
  std::swap(shown_, next_);
  draw(view, shown_.phase, fixed_scale);
  drawn_ = true;
}

void WindowFrame::draw(const pc::ScreenView& view, const pc::BlinkPhase& phase, int fixed_scale) {
  pc::rasterise(view, &font_, phase, image_);
  if (!texture_ || texture_w_ != image_.width || texture_h_ != image_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image_.width, image_.height);
    texture_w_ = image_.width;
    texture_h_ = image_.height;
  }
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, image_.rgb.data(), image_.width * 3);
  layout_ = fit_screen(image_.width, image_.height, shown_.window_w, shown_.window_h, fixed_scale);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect to{layout_.x, layout_.y, layout_.width, layout_.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

}  // namespace htx::window
