#include "platform/kit/pixel_runs.h"

#include <algorithm>

namespace htx::kit {

namespace {

// Lays runs of one colour from the lower-left corner rightwards and upwards.
class RunPainter {
 public:
  RunPainter(Surface& surface, int x, int y, int width)
      : surface_(surface), left_(x), width_(width), column_(0), row_(y) {}

  void run(uint8_t colour, int length) {
    while (length > 0 && !finished()) {
      const int n = std::min(length, width_ - column_);
      surface_.fill_row(left_ + column_, row_, n, colour);
      column_ += n;
      length -= n;
      if (column_ == width_) {
        column_ = 0;
        --row_;
      }
    }
  }
  // Rows only go up: once above the top nothing more can show.
  bool finished() const { return row_ < 0; }

 private:
  Surface& surface_;
  int left_;
  int width_;
  int column_;
  int row_;
};

}  // namespace

PictureStatus draw_pixel_runs(std::span<const uint8_t> file, Surface& surface, int x, int y,
                              int width) {
  if (width < 1) return PictureStatus::refused;
  RunPainter painter(surface, x, y, width);
  size_t i = 0;
  for (; i + 2 <= file.size() && !painter.finished(); i += 2) painter.run(file[i], file[i + 1]);
  return painter.finished() || file.size() % 2 == 0 ? PictureStatus::drawn
                                                    : PictureStatus::damaged;
}

PictureStatus draw_packed_pixel_runs(std::span<const uint8_t> file, Surface& surface, int x,
                                     int y, int width) {
  if (width < 1) return PictureStatus::refused;
  RunPainter painter(surface, x, y, width);
  size_t i = 0;
  for (; i + 3 <= file.size() && !painter.finished(); i += 3) {
    painter.run(file[i] >> 4, file[i + 1]);
    painter.run(file[i] & 0x0F, file[i + 2]);
  }
  return painter.finished() || file.size() % 3 == 0 ? PictureStatus::drawn
                                                    : PictureStatus::damaged;
}

}  // namespace htx::kit
