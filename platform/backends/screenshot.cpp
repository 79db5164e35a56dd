#include "platform/backends/screenshot.h"

#include <errno.h>

#include <cstdio>

#include "platform/backends/text_font.h"
#include "platform/kit/png_writer.h"

namespace htx {

void screenshot_image(const pc::Machine& machine, const kit::GlyphTable* font, pc::RgbImage& image) {
  pc::rasterise(pc::visible_screen(machine), font, pc::BlinkPhase{}, image);
}

bool ScreenshotWriter::write(const pc::Machine& machine, const std::string& path,
                             std::string& error) {
  if (!font_tried_) {
    font_tried_ = true;
    kit::GlyphTable table;
    int missing = 0;
    if (load_text_font(font_file_, table, missing, font_error_)) font_ = std::move(table);
  }
  // A graphics screen needs no font; a text screen cannot be drawn without.
  if (!font_ && !pc::visible_screen(machine).graphics) {
    error = "cannot write the screenshot " + path + ": " + font_error_;
    return false;
  }
  pc::RgbImage image;
  screenshot_image(machine, font_ ? &*font_ : nullptr, image);
  if (kit::write_png_rgb(path, image.rgb, image.width, image.height, error)) return true;
  error = "cannot write the screenshot " + error;
  return false;
}

void write_screenshot_or_fail(pc::Machine& machine, ScreenshotWriter& writer,
                              const std::string& path) {
  std::string error;
  if (writer.write(machine, path, error)) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
  machine.host_failed = true;
}

}  // namespace htx
