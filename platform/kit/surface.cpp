#include "platform/kit/surface.h"

#include <algorithm>

namespace htx::kit {

CellGrid::CellGrid(int columns, int rows, int cell_width, int cell_height)
    : columns_(columns), rows_(rows), cell_width_(cell_width), cell_height_(cell_height),
      cells_(size_t(columns) * rows) {}

void CellGrid::set(int col, int row, TextCell cell) {
  if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return;
  cells_[size_t(row) * columns_ + col] = cell;
  any_ = any_ || cell.ch != 0;
}

void CellGrid::clear() {
  std::fill(cells_.begin(), cells_.end(), TextCell{});
  any_ = false;
}

void CellGrid::cover(int x0, int y0, int x1, int y1) {
  if (!any_ || x1 < x0 || y1 < y0) return;
  const int c0 = std::max(0, x0 / cell_width_);
  const int c1 = std::min(columns_ - 1, x1 / cell_width_);
  const int r0 = std::max(0, y0 / cell_height_);
  const int r1 = std::min(rows_ - 1, y1 / cell_height_);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) cells_[size_t(r) * columns_ + c] = TextCell{};
}

void Surface::put(int x, int y, uint8_t colour) {
  if (!inside(x, y)) return;
  pixels_[size_t(y) * width_ + x] = colour & mask_;
  if (cells_) cells_->cover(x, y, x, y);
}

void Surface::fill_row(int x, int y, int count, uint8_t colour) {
  if (y < 0 || y >= height_ || count <= 0) return;
  const int x0 = std::max(x, 0);
  const int x1 = int(std::min<long>(long(x) + count, width_));
  if (x0 >= x1) return;
  std::fill(pixels_ + size_t(y) * width_ + x0, pixels_ + size_t(y) * width_ + x1,
            uint8_t(colour & mask_));
  if (cells_) cells_->cover(x0, y, x1 - 1, y);
}

void Surface::put_row(int x, int y, const uint8_t* src, int count) {
  if (y < 0 || y >= height_ || count <= 0) return;
  const int x0 = std::max(x, 0);
  const int x1 = int(std::min<long>(long(x) + count, width_));
  if (x0 >= x1) return;
  uint8_t* out = pixels_ + size_t(y) * width_;
  const uint8_t* in = src + (x0 - x);
  if (mask_ == 0xFF) {
    std::copy(in, in + (x1 - x0), out + x0);
  } else {
    for (int i = x0; i < x1; ++i) out[i] = *in++ & mask_;
  }
  if (cells_) cells_->cover(x0, y, x1 - 1, y);
}

void Surface::fill_rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    fill_row(x0, y, x1 - x0 + 1, colour);
}

}  // namespace htx::kit
