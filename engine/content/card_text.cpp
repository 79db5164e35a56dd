#include "engine/content/card_text.h"

#include <algorithm>
#include <cstring>

#include "engine/content/content_state.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/messages.h"

namespace htx {

namespace {

constexpr uint8_t kCodeOpener = 10;
constexpr int kMoreMessage = 548;
constexpr int kCellBytes = 2;
constexpr int kRowBytes = pc::kTextCols * kCellBytes;

bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }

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

uint16_t kind_colour(Context& ctx, int kind) {
  switch (kind) {
    case 'D': return colour(ctx, kDoorLink);
    case 'N': return colour(ctx, kNoteLink);
    case 'G': return colour(ctx, kGraphicLink);
    case 'A':
    case 'U': return colour(ctx, kActionLink);
    case 'L': return colour(ctx, kLabel);
    case 'H': return colour(ctx, kTextHilite);
    case 'I': return colour(ctx, kInputLinkInactive);
    case 'O': return colour(ctx, kOutputLink);
    default: return 0;
  }
}

// The letter that says how a code is shown, 0 for an unknown code.
int display_kind(uint16_t code) {
  const int low = code & 0xFF;
  const int high = code >> 8;
  if (!is_upper_letter(low)) return 0;
  const int kind = (high != 0 && high != 'K') ? high : low;
  switch (kind) {
    case 'D': case 'N': case 'G': case 'A': case 'U': case 'L': case 'H': case 'I': case 'O':
      return kind;
    default:
      return 0;
  }
}

int target_bytes(uint8_t kind) {
  switch (kind) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    default: return -1;
  }
}

struct ComposeRow {
  uint8_t* cells;  // text_width cells
  int width;
};

// Composes one card line into `row`; adds its links unless add_mode is 0
// (1 append, 2 insert by line).
void compose_line(Context& ctx, LinkList& links, const uint8_t* p, size_t length, int line, int section,
                  size_t line_offset, ComposeRow row, int add_mode) {
  DocumentState& doc = *ctx.document;
  const bool marking = ctx.content.marking;
  const uint16_t normal = colour(ctx, kNormalText);
  uint16_t current = normal;
  int k = 0;
  auto put = [&](uint8_t ch) {
    if (k < row.width) {
      row.cells[k * 2] = ch;
      row.cells[k * 2 + 1] = uint8_t(current >> 8);
    }
    ++k;
  };
  size_t i = 0;
  while (i < length) {
    const uint8_t b = p[i];
    if (b != kCodeOpener) {
      put(b);
      ++i;
      continue;
    }
    if (i + 2 >= length) break;  // a code cut short ends the line
    const uint16_t code = uint16_t(p[i + 1] << 8 | p[i + 2]);
    const size_t code_at = i + 1;
    if (code == 0) {
      if (i + 3 < length) put(p[i + 3]);
      i += 4;
      continue;
    }
    int kind = display_kind(code);
    if (kind == 0 && !marking) break;  // an unknown code hides the rest of the line
    LinkCode lc;
    lc.code = code;
    size_t j = i + 3;
    size_t text_at = 0;
    size_t text_len = 0;
    int shown = 0;  // cells the node covers
    bool field = false;
    if (code == 'L' || code == 'H') {
      if (j >= length) break;
      text_len = p[j];
      text_at = j + 1;
      j = text_at + text_len;
    } else if (code == 'I' || code == 'O') {
      if (j + 4 > length) break;
      lc.field = uint16_t(p[j + 1] << 8 | p[j + 2]);
      lc.width = p[j + 3];
      j += 4;
      field = true;
    } else {
      if (j >= length) break;
      lc.target_kind = p[j];
      const int extra = target_bytes(lc.target_kind);
      if (extra < 0 || j + 1 + size_t(extra) >= length) break;
      const uint8_t* t = p + j + 1;
      switch (lc.target_kind) {
        case 1: lc.line = uint16_t(t[0] << 8 | t[1]); break;
        case 2: lc.label = t[0]; break;
        case 3: std::memcpy(lc.ref_bytes, t, 3); break;
        case 4: std::memcpy(lc.ref_bytes, t, 3); lc.line = uint16_t(t[3] << 8 | t[4]); break;
        case 5: std::memcpy(lc.ref_bytes, t, 3); lc.label = t[3]; break;
        default: break;
      }
      j += 1 + size_t(extra);
      text_len = p[j];
      text_at = j + 1;
      j = text_at + text_len;
    }
    if (j > length) break;  // the text runs past the line: a damaged code
    if (kind == 0) kind = 'D';
    current = marking ? normal : kind_colour(ctx, kind);
    const int first = k;
    if (field) {
      // Until fields hold values an input or output field shows as empty:
      // its width in blanks.
      shown = lc.width;
      for (int c = 0; c < lc.width; ++c) put(' ');
    } else {
      shown = int(text_len);
      for (size_t c = 0; c < text_len; ++c) put(p[text_at + c]);
    }
    const bool selectable = kind != 'L' && kind != 'H' && kind != 'O';
    if (selectable && add_mode != 0 && first < row.width && shown > 0) {
      LinkNode node;
      node.line = int16_t(line);
      node.first_column = int16_t(doc.text_left + first);
      node.last_column = int16_t(doc.text_left + std::min(first + shown, row.width) - 1);
      node.kind = int16_t(kind == 'I' ? kLinkInputField : kLinkPlain);
      node.colour = current;
      node.position = {int16_t(section), uint16_t(line_offset + code_at)};
      node.code = lc;
      if (node.kind == kLinkPlain) {
        for (size_t c = 0; c < text_len; ++c) {
          int ch = p[text_at + c];
          if (ch >= 'a' && ch <= 'z') ch -= 32;
          if (is_upper_letter(ch) || (ch >= '0' && ch <= '9')) {
            node.hot_letter = uint16_t(ch);
            break;
          }
        }
      }
      add_link(links, node, add_mode == 2 ? line : -1);
    }
    current = normal;
    i = j;
  }
  const uint8_t fill = uint8_t(current >> 8);
  for (; k < row.width; ++k) {
    row.cells[k * 2] = ' ';
    row.cells[k * 2 + 1] = fill;
  }
}

void blank_row(Context& ctx, ComposeRow row) {
  const uint8_t attr = uint8_t(colour(ctx, kNormalText) >> 8);
  for (int k = 0; k < row.width; ++k) {
    row.cells[k * 2] = ' ';
    row.cells[k * 2 + 1] = attr;
  }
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
  return (doc.doc_flags_b & kFlagBScrollAll) || (doc.card_flags & kCardScrolls);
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
  const int add_mode = !rebuild ? 0 : (mode == kDrawLineUp ? 2 : 1);
  // A whole window is composed with a list of its own, so that a section
  // failing half-way leaves the card's position, links and screen as they
  // were.
  const bool whole = !one_line;
  LinkList fresh;
  fresh.capacity_limit = links.capacity_limit;
  LinkList& target = whole && rebuild ? fresh : links;

  uint8_t* buffer = ctx.buffers.screen_save.data();
  for (int r = 0; r < count; ++r) {
    ComposeRow row{buffer + size_t(r) * kRowBytes, width};
    const int line = first_line + r;
    int ready = found > 0 ? ensure_line(ctx, at) : 0;
    if (ready < 0) return -1;
    if (ready == 0 || line >= doc.line_count) {
      blank_row(ctx, row);
      continue;
    }
    const uint8_t* data = doc.text_slot[size_t(at.slot)].data();
    const size_t slot_length = doc.slot_length[size_t(at.slot)];
    size_t length = 0;
    const uint8_t* bytes = data;
    if (at.offset < slot_length) {
      length = std::min<size_t>(data[at.offset], slot_length - at.offset - 1);
      bytes = data + at.offset + 1;
    }
    compose_line(ctx, target, bytes, length, line, doc.slot_section[size_t(at.slot)], at.offset + 1, row,
                 add_mode);
    at.offset += 1 + length;
    ++at.line;
  }
  if (whole) {
    doc.top_line = int16_t(new_top);
    if (rebuild) links.nodes = std::move(fresh.nodes), links.selected = -1;
  }
  for (int r = 0; r < count; ++r) {
    uint8_t* video = ctx.machine.video_ram.data() + size_t(first_row + r) * kRowBytes +
                     size_t(doc.text_left) * kCellBytes;
    std::memcpy(video, buffer + size_t(r) * kRowBytes, size_t(width) * kCellBytes);
  }

  // The "More" marker stands at the bottom right while the end of a card
  // with a more reference is in the window.
  const bool end_shown = doc.top_line + rows >= doc.line_count;
  const bool wants_more = end_shown && (doc.card_flags & (1u << (kCardFirstRefBit + 1)));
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

int scroll_up_arrow_row(const DocumentState& doc) { return doc.rows_above + 1; }
int scroll_down_arrow_row(const DocumentState& doc) { return doc.text_bottom - 1; }

void draw_scroll_bar(Context& ctx, int direction) {
  const DocumentState& doc = *ctx.document;
  ContentState& cs = ctx.content;
  const uint16_t attr = colour(ctx, kFrameAndScrollbar);
  const int top = doc.rows_above;
  const int bottom = doc.text_bottom;
  if (bottom - top < 3) return;  // no room for arrows and a thumb
  if (direction == 0) {
    cs.thumb_row = -1;
    for (int row = top; row <= bottom; ++row) {
      uint8_t ch = 0xB0;
      if (row == top || row == bottom) ch = 0xF0;
      else if (row == top + 1) ch = 0x18;
      else if (row == bottom - 1) ch = 0x19;
      put_cell(ctx, row, 79, ch, attr);
    }
  }
  const int b = doc.top_line;
  const int r = doc.text_rows;
  const int n = doc.line_count;
  const int last = b + r - 1;
  int row;
  if (last >= n - 1) {
    row = bottom - 2;
  } else if (b == 0) {
    row = top + 2;
  } else {
    const int h = r - 4;
    if (direction >= 0) {
      const int p = std::max(1, 100 * b / n);
      row = p * h / 100 + top + 2;
    } else {
      const int p = std::max(1, 100 * (n - last) / n);
      row = bottom - 2 - p * h / 100;
    }
    if (row >= bottom - 2) row = bottom - 3;
    else if (row <= top + 2) row = top + 3;
  }
  if (row < top + 2) row = top + 2;  // a window of five rows or fewer
  if (row != cs.thumb_row) {
    if (cs.thumb_row >= 0) put_cell(ctx, cs.thumb_row, 79, 0xB0, attr);
    put_cell(ctx, row, 79, 0xB2, attr);
    cs.thumb_row = row;
  }
}

int scroll_bar_hit(Context& ctx, int row, int col) {
  const DocumentState& doc = *ctx.document;
  if (col < 79 || doc.card_type != kTextCard || !card_text_scrolls(doc)) return 0;
  const int top = doc.rows_above;
  if (row == top) return kDrawFirstPage;
  if (row == top + 1) return kDrawLineUp;
  if (row == top + doc.text_rows - 2) return kDrawLineDown;
  if (row == top + doc.text_rows - 1) return kDrawLastPage;
  const int thumb = ctx.content.thumb_row;
  if (thumb < 0) return 0;
  if (row > top + 1 && row < thumb) return kDrawPageUp;
  if (row > thumb && row < top + doc.text_rows - 2) return kDrawPageDown;
  return 0;
}

}  // namespace htx
