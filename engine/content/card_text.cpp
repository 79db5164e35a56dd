#include "engine/content/card_text.h"

#include <algorithm>

#include "engine/content/card_line.h"
#include "engine/content/card_row.h"
#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/messages.h"

namespace htx {

namespace {

constexpr int kMoreMessage = 548;
constexpr int kCellBytes = 2;

// Where the next line to draw lies: a text slot and an offset in it.
struct LineCursor {
  int slot = kNone;
  size_t offset = 0;
  int line = 0;
};

// Reads section `section` into `slot`; false with last_error set.
bool read_section_into(Context& ctx, int section, int slot) {
  if (!load_section(ctx, section) || !decode_section(ctx, 0, section, slot)) {
    if (ctx.last_error == 0) ctx.last_error = 8;
    return false;
  }
  return true;
}

// Steps over the lines of the slot before `line`.
void step_to(const DocumentState& doc, LineCursor& at, int line) {
  const uint8_t* data = doc.text_slot[size_t(at.slot)].data();
  const size_t length = doc.slot_length[size_t(at.slot)];
  at.offset = 0;
  at.line = doc.slot_first_line[size_t(at.slot)];
  while (at.line < line && at.offset < length) {
    at.offset += 1 + size_t(data[at.offset]);
    ++at.line;
  }
}

// Positions the cursor on `line`: 1 ready, 0 no such line, -1 read failure.
int seek_line(Context& ctx, LineCursor& at, int line, int direction) {
  DocumentState& doc = *ctx.document;
  int slot = slot_of_line(doc, line);
  if (slot == kNone) {
    const int section = section_of_line(doc, line);
    if (section == kNone) return 0;
    slot = 0;
    if (direction > 0 && doc.slot_section[0] == section - 1) slot = 1;
    if (direction < 0 && doc.slot_section[0] == section + 1 && doc.slot_section[0] >= 0) slot = 1;
    if (!read_section_into(ctx, section, slot)) return -1;
  }
  at.slot = slot;
  step_to(doc, at, line);
  return 1;
}

// Moves the cursor on to the next section when its slot is used up:
// 1 ready, 0 the card ends, -1 read failure.
int ensure_line(Context& ctx, LineCursor& at) {
  DocumentState& doc = *ctx.document;
  if (at.line >= doc.line_count) return 0;
  if (at.line <= doc.slot_last_line[size_t(at.slot)]) return 1;
  int slot = slot_of_line(doc, at.line);
  if (slot == kNone) {
    const int section = section_of_line(doc, at.line);
    if (section == kNone) return 0;
    slot = 1 - at.slot;
    if (!read_section_into(ctx, section, slot)) return -1;
  }
  at.slot = slot;
  step_to(doc, at, at.line);
  return 1;
}

void remove_more_marker(LinkList& links) {
  for (size_t i = 0; i < links.nodes.size();) {
    if (links.nodes[i].kind != kLinkMore) {
      ++i;
      continue;
    }
    if (links.selected == int(i)) links.selected = -1;
    else if (links.selected > int(i)) --links.selected;
    links.nodes.erase(links.nodes.begin() + long(i));
  }
}

bool has_more_marker(const LinkList& links) {
  return std::any_of(links.nodes.begin(), links.nodes.end(),
                     [](const LinkNode& n) { return n.kind == kLinkMore; });
}

void write_more_marker(Context& ctx) {
  const DocumentState& doc = *ctx.document;
  const int right = text_right_column(doc);
  const std::string_view text = msg_text(ctx, kMoreMessage);
  put_text(ctx, doc.text_bottom, right - 5, colour(ctx, kMoreFlag), text.substr(0, 6));
}

}  // namespace

bool card_text_scrolls(const DocumentState& doc) {
  return all_cards_scroll(doc) || (doc.card_flags & kCardScrolls);
}

int text_right_column(const DocumentState& doc) {
  return (doc.text_right == 79 && (doc.card_flags & kCardScrolls)) ? 78 : doc.text_right;
}

int draw_card_text(Context& ctx, int mode) {
  DocumentState& doc = *ctx.document;
  LinkList& links = ctx.content.links;
  const int right = text_right_column(doc);
  const int width = right - doc.text_left + 1;
  const int rows = doc.text_rows;
  if (width <= 0 || rows <= 0) return 0;
  const uint16_t normal = colour(ctx, kNormalText);

  int first_line = doc.top_line;
  int first_row = doc.rows_above;
  int count = rows;
  int direction = 0;  // which slot to prefer and which way the thumb moves
  bool rebuild = true;
  bool one_line = false;
  int new_top = doc.top_line;

  switch (mode) {
    case kDrawWindow:
      break;
    case kDrawKeepLinks:
      rebuild = false;
      break;
    case kDrawLineDown:
      if (doc.top_line + rows >= doc.line_count) return 0;
      new_top = doc.top_line + 1;
      first_line = new_top + rows - 1;
      first_row = doc.text_bottom;
      count = 1;
      direction = 1;
      one_line = true;
      break;
    case kDrawLineUp:
      if (doc.top_line <= 0) return 0;
      new_top = doc.top_line - 1;
      first_line = new_top;
      count = 1;
      direction = -1;
      one_line = true;
      break;
    case kDrawPageDown:
      // A card shorter than the window has no page further on, nor does the
      // last page: both are left as they are.
      new_top = std::max(0, std::min(doc.top_line + rows, doc.line_count - rows));
      if (new_top >= doc.line_count || new_top <= doc.top_line) return 0;
      direction = 1;
      break;
    case kDrawPageUp:
      if (doc.top_line <= 0) return 0;
      new_top = std::max(doc.top_line - rows, 0);
      direction = -1;
      break;
    case kDrawLastPage:
      new_top = std::max(doc.line_count - rows, 0);
      if (new_top == doc.top_line) return 0;
      direction = 1;
      break;
    case kDrawFirstPage:
      if (doc.top_line <= 0) return 0;
      new_top = 0;
      direction = -1;
      break;
    default: {
      if (mode < kDrawOneLine) return 0;
      const int n = mode - kDrawOneLine;
      if (n < doc.top_line || n >= doc.top_line + rows) return 0;
      first_line = n;
      first_row = doc.rows_above + n - doc.top_line;
      count = 1;
      rebuild = false;
      one_line = true;
      break;
    }
  }
  if (!one_line) first_line = new_top;

  // Find the first line before anything on screen changes, so that a read
  // failure leaves the window as it was.
  LineCursor at;
  int found = first_line < doc.line_count ? seek_line(ctx, at, first_line, direction) : 0;
  if (found < 0) return -1;
  if (found == 0 && !one_line) {
    if (mode == kDrawWindow || mode == kDrawKeepLinks) {
      new_top = first_line = 0;
      found = doc.line_count > 0 ? seek_line(ctx, at, 0, 0) : 0;
      if (found < 0) return -1;
    } else {
      return 0;
    }
  }
  if (found == 0 && one_line) {
    if (mode >= kDrawOneLine) return 0;
  }

  if (mode == kDrawLineDown) {
    scroll_up(ctx, 1, doc.rows_above, doc.text_left, doc.text_bottom, right, normal);
    doc.top_line = int16_t(new_top);
    drop_links(links, new_top - 1);
  } else if (mode == kDrawLineUp) {
    scroll_down(ctx, 1, doc.rows_above, doc.text_left, doc.text_bottom, right, normal);
    doc.top_line = int16_t(new_top);
    drop_links(links, new_top + rows);
  }
  const RowLinks adding = !rebuild ? RowLinks::None
                                    : (mode == kDrawLineUp ? RowLinks::InsertByLine : RowLinks::Append);
  // A whole window is composed with a list of its own, so that a section
  // failing half-way leaves the card's position, links and screen as they
  // were.
  const bool whole = !one_line;
  LinkList fresh;
  fresh.capacity_limit = links.capacity_limit;
  LinkList& target = whole && rebuild ? fresh : links;

  // The rows are composed one after another, `width` cells each, then put
  // on the screen as one rectangle.
  uint8_t* buffer = ctx.buffers.screen_save.data();
  const size_t row_bytes = size_t(width) * kCellBytes;
  CardLine decoded;
  const LineReading reading{ctx.content.marking};
  for (int r = 0; r < count; ++r) {
    RowCells row{buffer + size_t(r) * row_bytes, width};
    const int line = first_line + r;
    int ready = found > 0 ? ensure_line(ctx, at) : 0;
    if (ready < 0) return -1;
    if (ready == 0 || line >= doc.line_count) {
      compose_blank_row(ctx, row);
      continue;
    }
    const uint8_t* data = doc.text_slot[size_t(at.slot)].data();
    const size_t slot_length = doc.slot_length[size_t(at.slot)];
    size_t length = 0;
    if (at.offset < slot_length) length = std::min<size_t>(data[at.offset], slot_length - at.offset - 1);
    decode_card_line({data + std::min(at.offset + 1, slot_length), length}, decoded, reading);
    compose_card_row(ctx, decoded, {line, doc.slot_section[size_t(at.slot)], at.offset + 1}, row, target,
                     adding);
    at.offset += 1 + length;
    ++at.line;
  }
  if (whole) {
    doc.top_line = int16_t(new_top);
    if (rebuild) links.nodes = std::move(fresh.nodes), links.selected = -1;
  }
  restore_rect(ctx, buffer, first_row, doc.text_left, first_row + count - 1, right);

  // The "More" marker stands at the bottom right while the end of a card
  // with a more reference is in the window.
  const bool end_shown = doc.top_line + rows >= doc.line_count;
  const bool wants_more = end_shown && card_has_more_ref(doc);
  if (rebuild) {
    if (!wants_more) {
      remove_more_marker(links);
    } else if (!has_more_marker(links)) {
      LinkNode node;
      node.line = doc.line_count;
      node.first_column = int16_t(right - 5);
      node.last_column = int16_t(right);
      node.kind = kLinkMore;
      node.colour = colour(ctx, kMoreFlag);
      add_link(links, node, -1);
    }
  }
  if (wants_more && has_more_marker(links) && first_row + count - 1 >= doc.text_bottom)
    write_more_marker(ctx);
  else if (wants_more && has_more_marker(links) && mode == kDrawLineUp)
    write_more_marker(ctx);

  if (card_text_scrolls(doc) && mode < kDrawOneLine) draw_scroll_bar(ctx, direction);
  return 1;
}

}  // namespace htx
