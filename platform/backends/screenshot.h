// Screenshots: the screen as a PNG, drawn exactly as the window draws it at
// scale 1 (text modes with the window's font), for users who want a picture
// of what they saw and for tests that hold the window to it.
#pragma once

#include <optional>
#include <string>

#include "platform/kit/font.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_raster.h"

namespace htx {

// The screen at scale 1, both blink phases visible (so a blinking word and
// the cursor are always in the picture).
void screenshot_image(const pc::Machine& machine, const kit::GlyphTable* font, pc::RgbImage& image);

class ScreenshotWriter {
 public:
  // `font_file` is the --font (empty: the console font). It is read at the
  // first screenshot, so a run that takes none needs no font.
  explicit ScreenshotWriter(std::string font_file) : font_file_(std::move(font_file)) {}

  // False with one line in `error` when the font cannot be read or the file
  // cannot be written.
  bool write(const pc::Machine& machine, const std::string& path, std::string& error);

 private:
  std::string font_file_;
  std::optional<kit::GlyphTable> font_;
  std::string font_error_;
  bool font_tried_ = false;
};

// Writes a screenshot and, when it cannot, says so on standard error after
// the program's name and marks the run as ended by a host error.
void write_screenshot_or_fail(pc::Machine& machine, ScreenshotWriter& writer,
                              const std::string& path);

}  // namespace htx
