// A graphics screen on the terminal: which form it takes (decided at the
// first picture, asking the terminal only then), when it must be drawn
// again (a new frame, palette or text over it; a resize; the terminal
// back from someone else), and where a click on it lands in pixels.
// The cell renderer knows nothing of it: what a picture sends bypasses the
// cell diff, and leaving it makes the renderer draw every cell again.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/terminal/colour.h"
#include "platform/backends/terminal/picture_fit.h"
#include "platform/backends/terminal/picture_form.h"
#include "platform/backends/terminal/picture_painter.h"
#include "platform/pc/screen_view.h"

namespace htx::term {

class PictureScreen {
 public:
  // `ask_sixel` asks the terminal whether it shows sixels (true when it
  // answered so); called at most once, at the first picture, and only when
  // the environment does not tell.
  PictureScreen(PictureSetting setting, EnvLookup env, std::function<bool()> ask_sixel,
                ColourDepth depth, bool ascii_only);
  ~PictureScreen();

  // Whether this screen is shown as a picture (a graphics screen, and
  // pictures not switched off). Decides the form on the first call that
  // meets a graphics screen.
  bool takes(const pc::ScreenView& view);

  // Appends what brings the terminal to `view` in a terminal of `cols` x
  // `rows` cells; nothing when it already shows exactly that.
  void show(const pc::ScreenView& view, int cols, int rows, CellPixels cell, std::string& out);

  // The terminal shows text again: appends what takes the picture away
  // (the caller then draws every cell). Nothing when no picture is shown.
  void leave(std::string& out);

  // What the terminal shows is unknown (resize, another program had it):
  // the next show draws the picture whole.
  void invalidate() { drawn_ = false; }

  bool shown() const { return shown_; }
  std::optional<PictureForm> form() const { return form_; }

  // The pixel of the shown picture under a terminal cell; nothing beside it.
  std::optional<Pixel> pixel_at(int col, int row) const;

 private:
  bool same_as_drawn(const pc::ScreenView& view, const PictureFit& fit) const;
  void remember(const pc::ScreenView& view, const PictureFit& fit);

  PictureSetting setting_;
  EnvLookup env_;
  std::function<bool()> ask_sixel_;
  ColourDepth depth_;
  bool ascii_only_;
  std::optional<PictureForm> form_;
  std::unique_ptr<PicturePainter> painter_;
  bool shown_ = false;  // the terminal shows a picture (of some frame)
  bool drawn_ = false;  // ... and it is the one remembered below
  PictureFit fit_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> cells_;
  std::array<pc::PaletteEntry, 256> palette_{};
};

}  // namespace htx::term
