// Screen cells as HTML: code page 437 characters as Unicode, escaped, in
// spans whose class names the attribute ("a1F": white on blue), with links
// laid over the columns they cover. The style sheet gives every attribute
// its colours from the PC's 16-colour palette, bright backgrounds as the
// reader shows them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tools/export/screen_capture.h"

namespace htx::exporting {

// An element laid over cells `first` to `last` (columns of `rows`, from 0)
// of one row: `open` is its start tag, `close` its end tag.
struct CellOverlay {
  int row = 0;
  int first = 0;
  int last = 0;
  std::string open;
  std::string close;
};

// Appends the rows, each ending in a line feed; `row_start` may add markup
// (anchors) at the start of a row. Overlays must be in row, column order and
// must not overlap.
void append_cell_rows(std::string& out, const CellRows& rows, std::span<const CellOverlay> overlays,
                      const std::function<void(int row, std::string& out)>& row_start = {});

// A code page 437 text as escaped HTML text (attribute values too).
void append_escaped(std::string& out, std::string_view cp437);
std::string escaped(std::string_view cp437);
// A UTF-8 text escaped for HTML.
void append_escaped_utf8(std::string& out, std::string_view utf8);

// The style sheet: page layout and one class per attribute.
std::string style_sheet();

// "#AA5500": the colour of palette entry 0 to 15.
std::string palette_colour(int index);

}  // namespace htx::exporting
