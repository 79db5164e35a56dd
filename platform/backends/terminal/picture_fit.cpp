#include "platform/backends/terminal/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace htx::term {

PictureFit fit_picture(int term_cols, int term_rows, CellPixels cell) {
  const int64_t cw = cell.width > 0 && cell.height > 0 ? cell.width : 1;
  const int64_t ch = cell.width > 0 && cell.height > 0 ? cell.height : 2;
  PictureFit fit;
  fit.cols = std::max(term_cols, 1);
  // 4:3 in pixels: rows * ch * 4 = cols * cw * 3.
  int64_t rows = fit.cols * cw * 3 / (ch * 4);
  if (rows <= term_rows) {
    fit.rows = int(std::max<int64_t>(rows, 1));
    return fit;
  }
  fit.rows = std::max(term_rows, 1);
  fit.cols = int(std::clamp<int64_t>(fit.rows * ch * 4 / (cw * 3), 1, fit.cols));
  return fit;
}

std::optional<Pixel> pixel_at_cell(const PictureFit& fit, int width, int height, int col, int row) {
  const int c = col - fit.col;
  const int r = row - fit.row;
  if (c < 0 || r < 0 || c >= fit.cols || r >= fit.rows || width <= 0 || height <= 0)
    return std::nullopt;
  // The middle of the cell: (c + 1/2) of cols across the picture's width.
  const int x = int((int64_t(2 * c + 1) * width) / (2 * int64_t(fit.cols)));
  const int y = int((int64_t(2 * r + 1) * height) / (2 * int64_t(fit.rows)));
  return Pixel{std::min(x, width - 1), std::min(y, height - 1)};
}

Pixel terminal_cell_of(const PictureFit& fit, int grid_cols, int grid_rows, int col, int row) {
  const int c = grid_cols > 0 ? int(int64_t(col) * fit.cols / grid_cols) : 0;
  const int r = grid_rows > 0 ? int(int64_t(row) * fit.rows / grid_rows) : 0;
  return Pixel{fit.col + std::clamp(c, 0, fit.cols - 1), fit.row + std::clamp(r, 0, fit.rows - 1)};
}

}  // namespace htx::term
