// Where a graphics screen lies on the terminal: the PC's screen is 4:3
// whatever its mode, so the picture takes the largest block of terminal
// cells of that shape, from the top-left corner where the text screen
// starts too. Clicks come back as the pixel under the middle of the cell,
// and text written at the mode's cells lands on the terminal cell over the
// same place of the picture.
#pragma once

#include <optional>

namespace htx::term {

struct CellPixels {
  int width = 0;   // one terminal cell in screen pixels; 0 when unknown
  int height = 0;
};

struct PictureFit {
  int col = 0;   // top-left terminal cell
  int row = 0;
  int cols = 0;  // terminal cells the picture covers
  int rows = 0;
  bool operator==(const PictureFit&) const = default;
};

// The cells' shape is taken from `cell` when the terminal reports it,
// otherwise as twice as high as wide, as most fonts are.
PictureFit fit_picture(int term_cols, int term_rows, CellPixels cell);

struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};

// The picture's pixel under the centre of a terminal cell; nothing for a
// cell beside the picture.
std::optional<Pixel> pixel_at_cell(const PictureFit& fit, int width, int height, int col, int row);

// The terminal cell that shows the mode's text cell (col, row) of a grid
// `grid_cols` x `grid_rows`.
Pixel terminal_cell_of(const PictureFit& fit, int grid_cols, int grid_rows, int col, int row);

}  // namespace htx::term
