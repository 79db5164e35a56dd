// A text card as the reader shows it, kept as cells: every line of its text,
// between the frame's sides, composed by the reader's own card drawing (colours, link, label, hilite
// and field codes, the "More" marker), with the links it found, and the
// screen rows above and below the card window (bars, frame, titles).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/content/card_line.h"

#include "engine/content/link_list.h"
#include "tools/export/card_facts.h"

namespace htx {
struct Context;
}

namespace htx::exporting {

// Rows of character and attribute cells.
struct CellRows {
  int width = 0;
  int rows = 0;
  int first_row = 0;     // the screen row of the first (the card window's first for text)
  int first_column = 0;  // the screen column of the first cell
  std::vector<uint8_t> cells;  // rows * width pairs

  uint8_t char_at(int r, int c) const { return cells[(size_t(r) * size_t(width) + size_t(c)) * 2]; }
  uint8_t attr_at(int r, int c) const { return cells[(size_t(r) * size_t(width) + size_t(c)) * 2 + 1]; }
  void resize(int w, int h) {
    width = w;
    rows = h;
    cells.assign(size_t(w) * size_t(h) * 2, 0);
  }
};

struct TextCapture {
  // Every line, as wide as the screen with the frame's sides beside it; at
  // least as many rows as the card window.
  CellRows text;
  std::vector<LinkNode> links;  // line = row of `text`, columns on the screen
  CellRows above, below;        // the screen outside the card window
};

// Composes the current text card (header read, document open). The bars
// are drawn afresh while the document's redraw_all is set, else only the
// card title changes. False with last_error set when a section cannot be
// read.
// `on_line` sees each decoded line (the words for the search page).
using DecodedLineFn = std::function<void(int index, const CardLine& decoded)>;
bool capture_text_card(Context& ctx, const CardFacts& facts, TextCapture& out, const DecodedLineFn& on_line = {});

// The rows `first` to `last` of the machine's text screen.
void copy_screen_rows(const Context& ctx, int first, int last, CellRows& out);

}  // namespace htx::exporting
