// Hotspots: clickable areas of a picture (convex polygons in pixels) or of
// an ANSI screen (character rectangles), defined by HOTSPOT records while a
// picture card's list runs and emptied when the next card is shown. Each
// leads to a card or to a body of records right after its own record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/document/card_ref.h"
#include "platform/kit/graphics.h"

namespace htx {

constexpr uint8_t kHotspotAnsi = 0x01;       // a text-mode hotspot on an ANSI screen
constexpr uint8_t kHotspotToCard = 0x02;     // leads to a card, else a body follows
constexpr uint8_t kHotspotHasKey = 0x04;
constexpr int kMostCorners = 24;

struct HotspotNode {
  uint8_t flags = 0;
  int shape_count = 0;
  int goto_x = 0;  // pixels, or column and row on an ANSI screen
  int goto_y = 0;
  CardRef target;           // kHotspotToCard
  uint8_t key = 0;          // kHotspotHasKey
  std::vector<uint8_t> shapes;  // the record's shape bytes, kept with the node
  size_t body_offset = 0;   // where the body starts in the card's list
};

// What is on the screen, as the hotspot tests need it.
struct HotspotScreen {
  bool graphics_active = false;
  bool ansi_active = false;
  int max_x = 79;  // the screen's largest coordinates (pixels in graphics)
  int max_y = 24;
};

struct HotspotMarker {
  bool shown = false;
  int x = 0;
  int y = 0;
  kit::Image16 image;                   // under the marker on a picture
  uint8_t cell_char = 0, cell_attr = 0;  // under it on an ANSI screen
};

struct HotspotState {
  std::vector<HotspotNode> list;
  int current = -1;  // index into list, -1 none
  bool over = false;  // the mouse was over a hotspot at the last test
  HotspotMarker marker;
};

// The HOTSPOT record (header included). Adds the hotspot when it was made
// for this screen's size and kind; `body_offset` is where the record after
// it starts. Returns whether a body follows (to be passed over), whether or
// not the hotspot applies; false too for a record too short to read.
bool define_hotspot(HotspotState& state, std::span<const uint8_t> record, size_t body_offset,
                    const HotspotScreen& screen);

void clear_hotspots(HotspotState& state);
inline bool any_hotspots(const HotspotState& state) { return !state.list.empty(); }

// Whether (x, y) lies on a hotspot; the first that it does becomes current.
// A polygon of more than 24 corners ends the whole test without a hit.
bool hotspot_at(HotspotState& state, int x, int y, const HotspotScreen& screen);

// The first hotspot whose key is `key` becomes current.
bool hotspot_by_key(HotspotState& state, uint8_t key);

// What following the current hotspot means.
struct HotspotAction {
  enum Kind { none, card, body } kind = none;
  CardRef target;
  size_t body_offset = 0;
};
HotspotAction hotspot_action(const HotspotState& state);

// The index of the hotspot a marker step lands on: direction 0 from the
// head `index` times, +1 the next, -1 the previous; leaving the list (or no
// current one) lands on the head.
int step_target(const HotspotState& state, int direction, int index);

}  // namespace htx
