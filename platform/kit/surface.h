// A page of indexed pixels as the drawing operations and picture decoders
// see it. Every write is clipped here, so nothing a damaged picture says can
// reach outside the page; text written at cells is kept beside the pixels
// and forgotten where pixels are drawn over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace htx::kit {

struct TextCell {
  uint8_t ch = 0;    // 0: nothing written here
  uint8_t attr = 0;  // the colour the character was drawn in
};
static_assert(sizeof(TextCell) == 2, "cells are read as character/attribute byte pairs");

// The characters written at text cells of one page.
class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int columns, int rows, int cell_width, int cell_height);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const TextCell& at(int col, int row) const { return cells_[size_t(row) * columns_ + col]; }
  // Character/attribute pairs row by row, as text video memory holds them.
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(cells_.data()), cells_.size() * 2};
  }
  void set(int col, int row, TextCell cell);
  void clear();
  // Pixels were drawn over x0..x1, y0..y1 (inclusive): the cells there no
  // longer show their character.
  void cover(int x0, int y0, int x1, int y1);

 private:
  int columns_ = 0;
  int rows_ = 0;
  int cell_width_ = 8;
  int cell_height_ = 8;
  bool any_ = false;  // a character is written somewhere
  std::vector<TextCell> cells_;
};

class Surface {
 public:
  Surface(uint8_t* pixels, int width, int height, int colours, CellGrid* cells = nullptr)
      : pixels_(pixels), width_(width), height_(height),
        mask_(uint8_t(colours >= 256 ? 0xFF : colours - 1)), cells_(cells) {}

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t mask() const { return mask_; }

  uint8_t get(int x, int y) const {
    return inside(x, y) ? pixels_[size_t(y) * width_ + x] : 0;
  }
  void put(int x, int y, uint8_t colour);
  // `count` pixels of one colour from (x, y) rightwards, clipped.
  void fill_row(int x, int y, int count, uint8_t colour);
  // `count` pixels from `src` from (x, y) rightwards, clipped.
  void put_row(int x, int y, const uint8_t* src, int count);
  // The rectangle x0..x1 by y0..y1, inclusive and clipped.
  void fill_rect(int x0, int y0, int x1, int y1, uint8_t colour);

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

 private:
  uint8_t* pixels_;
  int width_;
  int height_;
  uint8_t mask_;
  CellGrid* cells_;
};

}  // namespace htx::kit
