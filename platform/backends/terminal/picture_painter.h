// Turns a graphics screen (the visible page through its palette, and the
// text written at the mode's cells) into the bytes that show it on a
// terminal, through libchafa: an image in kitty's protocol or in sixels, or
// a mosaic of coloured block symbols. Text over the picture is drawn as
// characters on top, so that it stays readable in every form.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/backends/terminal/colour.h"
#include "platform/backends/terminal/picture_fit.h"
#include "platform/backends/terminal/picture_form.h"
#include "platform/pc/screen_view.h"

namespace htx::term {

struct ChafaLibrary;

class PicturePainter {
 public:
  // Whether libchafa could be opened; a painter is made only then.
  static bool available();

  // `ascii_only`: the terminal's character set is not UTF-8, so symbols
  // are ASCII characters and the text over the picture is shown as ASCII.
  PicturePainter(PictureForm form, ColourDepth depth, bool ascii_only);
  ~PicturePainter();
  PicturePainter(const PicturePainter&) = delete;
  PicturePainter& operator=(const PicturePainter&) = delete;

  PictureForm form() const { return form_; }

  // Appends what shows `view` (a graphics screen) in `fit`; `cell` is the
  // size of a terminal cell in pixels where known (images are made to it).
  void paint(const pc::ScreenView& view, const PictureFit& fit, CellPixels cell, std::string& out);

  // Appends what takes the picture away before the text screen is drawn
  // again: kitty's images stay until deleted; sixels and symbols are cells
  // that the full redraw clears.
  void append_removal(std::string& out) const;

 private:
  struct Overlay;
  struct Chafa;
  void paint_symbols(const pc::ScreenView& view, const PictureFit& fit, const Overlay& overlay,
                     std::string& out);
  void paint_image(const pc::ScreenView& view, const PictureFit& fit, CellPixels cell,
                   const Overlay& overlay, std::string& out);

  PictureForm form_;
  ColourDepth depth_;
  bool ascii_only_;
  const ChafaLibrary* lib_;
  std::unique_ptr<Chafa> chafa_;
};

}  // namespace htx::term
