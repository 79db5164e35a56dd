// The links on screen: one node per selectable thing in the text window
// (links, input fields, the "More" marker), kept in line order, with the
// selection bar's place among them and the rules that move it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/content/card_line.h"
#include "engine/document/card_ref.h"

namespace htx {

struct Context;
struct DocumentState;

constexpr int kLinkPlain = 0;
constexpr int kLinkInputField = 1;
constexpr int kLinkMore = 2;

// Where a link's code lies in the card text: its section and the offset of
// the two code bytes in the decoded section.
struct CodePosition {
  int16_t section = -1;
  uint16_t offset = 0;
  bool operator==(const CodePosition&) const = default;
};

struct LinkNode {
  int16_t line = 0;  // card line index (the "More" marker: line_count)
  int16_t first_column = 0;
  int16_t last_column = 0;
  int16_t kind = kLinkPlain;
  uint16_t hot_letter = 0;  // upper-case first letter or digit of the text, 0 none
  uint16_t colour = 0;      // attribute word when not selected
  CodePosition position;
  LinkCode code;
};

// A decoded target, as follow_link and the reading loop use it.
struct LinkDestination {
  uint16_t code = 0;
  int kind = 0;
  CardRef ref;
  bool ref_valid = false;
  int label = 0;  // as stored: the label's number minus 1
  int line = 0;
};

struct LinkList {
  std::vector<LinkNode> nodes;  // line order; columns in order within a line
  int selected = -1;            // index into nodes, -1 none
  // A limit on the nodes the list will take (tests: a node that cannot be
  // allocated); the default takes what memory gives.
  size_t capacity_limit = SIZE_MAX;

  const LinkNode* selection() const { return selected >= 0 ? &nodes[size_t(selected)] : nullptr; }
};

// Line -1 appends; otherwise the node goes before the first node whose line
// is greater. Returns the node's index, -1 when it could not be taken.
int add_link(LinkList& list, const LinkNode& node, int line);
// Line -1 empties the list; otherwise frees the nodes of that line (the
// selection first, when it is one of them).
void drop_links(LinkList& list, int line);

// The index the selection bar moves to, -1 for none.
int next_link(const DocumentState& doc, const LinkList& list, bool vertical);
int previous_link(const DocumentState& doc, const LinkList& list, bool vertical);
int link_by_letter(const LinkList& list, uint16_t letter);
int link_at(const DocumentState& doc, const LinkList& list, int row, int col);

LinkDestination link_target(const LinkNode& node);
bool parse_card_ref(const uint8_t* bytes, CardRef& ref);

// Recolours the node's cells: the selection bar colour, or its own.
void paint_link(Context& ctx, const LinkNode& node, bool selected);
// Moves the selection to `index` (-1: none), repainting old and new.
void select_link(Context& ctx, int index);

}  // namespace htx
