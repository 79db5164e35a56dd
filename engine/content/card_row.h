// Composing one decoded card line into a row of screen cells, in the colours
// of its runs, and the link nodes of its selectable runs.
#pragma once

#include <cstdint>

#include "engine/content/card_line.h"
#include "engine/content/link_list.h"

namespace htx {

struct Context;

// Where a row's cells go: `width` cells of character and attribute.
struct RowCells {
  uint8_t* cells;
  int width;
};

// Which link nodes composing adds to the list.
enum class RowLinks : uint8_t {
  None,          // redrawing: the list keeps what it has
  Append,        // after every node
  InsertByLine,  // in line order (a line scrolled in at the top)
};

// Where the line lies: its card line index and, for link positions, its
// section and the offset of its first byte in the decoded section.
struct RowSource {
  int line = 0;
  int section = 0;
  size_t line_offset = 0;
};

void compose_card_row(Context& ctx, const CardLine& decoded, RowSource source, RowCells row,
                      LinkList& links, RowLinks adding);

// A row of blanks in "Normal text" (below the card's last line).
void compose_blank_row(Context& ctx, RowCells row);

}  // namespace htx
