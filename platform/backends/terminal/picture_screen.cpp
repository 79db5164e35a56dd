#include "platform/backends/terminal/picture_screen.h"

#include <algorithm>
#include <cstring>

namespace htx::term {

namespace {

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";

bool same_palette(std::span<const pc::PaletteEntry> a, const std::array<pc::PaletteEntry, 256>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
  return true;
}

}  // namespace

PictureScreen::PictureScreen(PictureSetting setting, EnvLookup env, std::function<bool()> ask_sixel,
                             ColourDepth depth, bool ascii_only)
    : setting_(setting), env_(std::move(env)), ask_sixel_(std::move(ask_sixel)), depth_(depth),
      ascii_only_(ascii_only) {}

PictureScreen::~PictureScreen() = default;

bool PictureScreen::takes(const pc::ScreenView& view) {
  if (!view.graphics) return false;
  if (!form_) {
    const PictureFormChoice choice = choose_picture_form(setting_, env_);
    form_ = choice.form;
    // Without libchafa a picture shows as the text over it, as with off.
    if (*form_ != PictureForm::off && !PicturePainter::available()) form_ = PictureForm::off;
    if (*form_ != PictureForm::off && choice.ask_terminal && ask_sixel_ && ask_sixel_())
      form_ = PictureForm::sixel;
    if (*form_ != PictureForm::off)
      painter_ = std::make_unique<PicturePainter>(*form_, depth_, ascii_only_);
  }
  return *form_ != PictureForm::off;
}

void PictureScreen::show(const pc::ScreenView& view, int cols, int rows, CellPixels cell,
                         std::string& out) {
  if (!painter_) return;
  // A sixel image that reaches the last row scrolls the whole screen in
  // some terminals: it keeps that row free.
  const int usable_rows = *form_ == PictureForm::sixel ? std::max(rows - 1, 1) : rows;
  const PictureFit fit = fit_picture(cols, usable_rows, cell);
  if (drawn_ && same_as_drawn(view, fit)) return;
  out += kSyncBegin;
  // Symbols draw every cell of the picture; what lies beside it, and text
  // that was over an image, is cleared first.
  if (!drawn_ || *form_ != PictureForm::symbols || !(fit == fit_)) {
    painter_->append_removal(out);
    out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  }
  painter_->paint(view, fit, cell, out);
  out += kSyncEnd;
  remember(view, fit);
  shown_ = drawn_ = true;
}

void PictureScreen::leave(std::string& out) {
  if (!shown_) return;
  if (painter_) painter_->append_removal(out);
  shown_ = drawn_ = false;
}

std::optional<Pixel> PictureScreen::pixel_at(int col, int row) const {
  if (!shown_) return std::nullopt;
  return pixel_at_cell(fit_, width_, height_, col, row);
}

bool PictureScreen::same_as_drawn(const pc::ScreenView& view, const PictureFit& fit) const {
  return fit == fit_ && view.width == width_ && view.height == height_ &&
         view.pixels.size() == pixels_.size() && view.cells.size() == cells_.size() &&
         std::equal(view.pixels.begin(), view.pixels.end(), pixels_.begin()) &&
         std::equal(view.cells.begin(), view.cells.end(), cells_.begin()) &&
         same_palette(view.palette, palette_);
}

void PictureScreen::remember(const pc::ScreenView& view, const PictureFit& fit) {
  fit_ = fit;
  width_ = view.width;
  height_ = view.height;
  pixels_.assign(view.pixels.begin(), view.pixels.end());
  cells_.assign(view.cells.begin(), view.cells.end());
  for (size_t i = 0; i < palette_.size() && i < view.palette.size(); ++i) palette_[i] = view.palette[i];
}

}  // namespace htx::term
