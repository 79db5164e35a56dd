#include "engine/content/link_list.h"

#include <new>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

bool overlaps(const LinkNode& a, const LinkNode& b) {
  return a.first_column <= b.last_column && a.last_column >= b.first_column;
}

int count(const LinkList& list) { return int(list.nodes.size()); }

}  // namespace

int add_link(LinkList& list, const LinkNode& node, int line) {
  if (list.nodes.size() >= list.capacity_limit) return -1;
  size_t at = list.nodes.size();
  if (line != -1) {
    at = 0;
    while (at < list.nodes.size() && list.nodes[at].line <= line) ++at;
  }
  try {
    list.nodes.insert(list.nodes.begin() + long(at), node);
  } catch (const std::bad_alloc&) {
    return -1;  // drawn, but not selectable
  }
  if (list.selected >= int(at)) ++list.selected;
  return int(at);
}

void drop_links(LinkList& list, int line) {
  if (line == -1) {
    list.nodes.clear();
    list.selected = -1;
    return;
  }
  if (const LinkNode* sel = list.selection(); sel && sel->line == line) list.selected = -1;
  size_t kept = 0;
  int new_selected = -1;
  for (size_t i = 0; i < list.nodes.size(); ++i) {
    if (list.nodes[i].line == line) continue;
    if (int(i) == list.selected) new_selected = int(kept);
    list.nodes[kept++] = list.nodes[i];
  }
  list.nodes.resize(kept);
  list.selected = new_selected;
}

int next_link(const DocumentState& doc, const LinkList& list, bool vertical) {
  const int n = count(list);
  if (list.selected < 0) return n > 0 ? 0 : -1;
  const int sel = list.selected;
  if (!vertical) return sel + 1 < n ? sel + 1 : -1;
  const LinkNode& from = list.nodes[size_t(sel)];
  int i = sel + 1;
  while (i < n && list.nodes[size_t(i)].line == from.line) ++i;
  if (i >= n) {
    if (doc.top_line + doc.text_rows < doc.line_count) return -1;  // the loop scrolls
    return sel + 1 < n ? sel + 1 : -1;
  }
  for (int j = i; j < n; ++j)
    if (overlaps(list.nodes[size_t(j)], from)) return j;
  return i;
}

int previous_link(const DocumentState& doc, const LinkList& list, bool vertical) {
  const int n = count(list);
  if (list.selected < 0) return n > 0 ? n - 1 : -1;
  const int sel = list.selected;
  if (!vertical) return sel - 1;
  const LinkNode& from = list.nodes[size_t(sel)];
  int j = sel - 1;
  while (j >= 0 && list.nodes[size_t(j)].line == from.line) --j;
  if (j < 0) {
    if (doc.top_line > 0) return -1;
    return sel - 1;
  }
  for (int k = j; k >= 0; --k)
    if (overlaps(list.nodes[size_t(k)], from)) return k;
  return j;
}

int link_by_letter(const LinkList& list, uint16_t letter) {
  const int n = count(list);
  if (letter == 0) return -1;
  for (int i = list.selected + 1; i < n; ++i)
    if (list.nodes[size_t(i)].hot_letter == letter) return i;
  for (int i = 0; i < n; ++i)
    if (list.nodes[size_t(i)].hot_letter == letter) return i;
  return -1;
}

int link_at(const DocumentState& doc, const LinkList& list, int row, int col) {
  const int line = doc.top_line + row - doc.rows_above;
  for (int i = 0; i < count(list); ++i) {
    const LinkNode& node = list.nodes[size_t(i)];
    const bool on_row = node.kind == kLinkMore ? row == doc.text_bottom : node.line == line;
    if (on_row && col >= node.first_column && col <= node.last_column) return i;
  }
  return -1;
}

bool parse_card_ref(const uint8_t* bytes, CardRef& ref) {
  if (bytes[0] & 0x80) return false;
  ref = decode_card_ref(bytes);
  return ref.valid();
}

LinkDestination link_target(const LinkNode& node) {
  LinkDestination out;
  out.code = node.code.code;
  out.kind = node.code.target_kind;
  switch (out.kind) {
    case 1:
      out.line = node.code.line;
      break;
    case 2:
      out.label = node.code.label;
      break;
    case 3:
    case 4:
    case 5:
      out.ref_valid = parse_card_ref(node.code.ref_bytes, out.ref);
      out.line = out.kind == 4 ? node.code.line : 0;
      out.label = out.kind == 5 ? node.code.label : 0;
      break;
    default:
      break;
  }
  return out;
}

void paint_link(Context& ctx, const LinkNode& node, bool selected) {
  const DocumentState& doc = *ctx.document;
  const int row = node.kind == kLinkMore ? doc.text_bottom : doc.rows_above + node.line - doc.top_line;
  if (row < doc.rows_above || row > doc.text_bottom) return;
  const int cells = node.last_column - node.first_column + 1;
  if (cells <= 0) return;
  recolour(ctx, row, node.first_column, cells, selected ? colour(ctx, kSelectionBar) : node.colour);
}

void select_link(Context& ctx, int index) {
  LinkList& list = ctx.content.links;
  if (index >= count(list)) index = -1;
  if (const LinkNode* old = list.selection()) paint_link(ctx, *old, false);
  list.selected = index;
  if (const LinkNode* now = list.selection()) paint_link(ctx, *now, true);
}

}  // namespace htx
