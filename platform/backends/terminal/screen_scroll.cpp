// Scrolling instead of redrawing: when the new frame is the last one moved
// up or down by some rows (a card scrolled by a line or a page), the rows
// are moved on the terminal inside a scroll region and only what is really
// new is drawn afterwards by the cell diff. Over a slow link that is the
// difference between a few dozen bytes and two thousand per line.
#include <cstring>

#include "platform/backends/terminal/screen_renderer.h"

namespace htx::term {
namespace {

constexpr int kRows = pc::kTextRows;
constexpr int kCols = pc::kTextCols;
constexpr int kRowBytes = kCols * 2;

// Cells of a row that may still differ after the move (the scroll bar's
// thumb, a border's label) for the row to count as moved.
constexpr int kMaxStrayCells = 4;

// What the scroll sequences cost against the cells they save: a move must
// save at least this many cells to be worth it.
constexpr int kMinSavedCells = 24;

int differing_cells(const uint8_t* a, const uint8_t* b) {
  int count = 0;
  for (int col = 0; col < kCols; ++col)
    count += a[col * 2] != b[col * 2] || a[col * 2 + 1] != b[col * 2 + 1];
  return count;
}

struct Shift {
  int first = 0;  // rows of the new frame that come from moved rows
  int last = -1;
  int by = 0;     // > 0: the old row `r + by` is the new row `r` (moved up)
  int saved = 0;
};

// The best run of rows that the new frame took from the old one `by` rows
// further down (by > 0) or up (by < 0).
Shift best_run(const uint8_t* now, const uint8_t* before, int by) {
  Shift best, run;
  run.by = best.by = by;
  for (int row = 0; row <= kRows; ++row) {
    const int from = row + by;
    bool moved = row < kRows && from >= 0 && from < kRows;
    int saved = 0;
    if (moved) {
      const int after = differing_cells(now + row * kRowBytes, before + from * kRowBytes);
      moved = after <= kMaxStrayCells;
      saved = differing_cells(now + row * kRowBytes, before + row * kRowBytes) - after;
    }
    if (moved) {
      if (run.last < run.first) run.first = row;
      run.last = row;
      run.saved += saved;
      continue;
    }
    if (run.last >= run.first && run.saved > best.saved) best = run;
    run = Shift{row + 1, row, by, 0};
  }
  return best;
}

}  // namespace

void ScreenRenderer::scroll_if_shifted(std::string& out, const std::function<void()>& before_drawing) {
  const uint8_t* now = composed_.data();
  Shift best;
  for (int by = -(kRows - 1); by < kRows; ++by) {
    if (by == 0) continue;
    const Shift run = best_run(now, shadow_.data(), by);
    if (run.saved > best.saved) best = run;
  }
  if (best.saved < kMinSavedCells) return;

  // The region holds the moved rows and the rows they came from; the rows
  // the move leaves behind are blank on the terminal and drawn whole.
  const int up = best.by > 0 ? best.by : 0;
  const int down = best.by < 0 ? -best.by : 0;
  const int top = best.first - down;
  const int bottom = best.last + up;
  before_drawing();
  out += "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
  out += "\x1b[" + std::to_string(up ? up : down) + (up ? "S" : "T");
  out += "\x1b[r";  // the whole screen again; the cursor goes home
  term_row_ = term_col_ = 0;
  at_right_edge_ = false;

  uint8_t* rows = shadow_.data();
  if (up) {
    std::memmove(rows + top * kRowBytes, rows + (top + up) * kRowBytes,
                 static_cast<size_t>(bottom - top + 1 - up) * kRowBytes);
    for (int row = bottom - up + 1; row <= bottom; ++row) row_unknown_[row] = true;
  } else {
    std::memmove(rows + (top + down) * kRowBytes, rows + top * kRowBytes,
                 static_cast<size_t>(bottom - top + 1 - down) * kRowBytes);
    for (int row = top; row < top + down; ++row) row_unknown_[row] = true;
  }
}

}  // namespace htx::term
