#include "engine/content/hotspots.h"

#include "platform/kit/polygon.h"

namespace htx {

namespace {

int be16(std::span<const uint8_t> b, size_t at) { return b[at] << 8 | b[at + 1]; }
int signed_be16(std::span<const uint8_t> b, size_t at) { return int16_t(be16(b, at)); }

constexpr size_t kShapesAfterGoto = 13;

// A graphics hotspot's polygons. Returns 1 hit, 0 no hit, -1 a polygon of
// too many corners, which ends the whole test.
int polygons_hit(const HotspotNode& node, int x, int y) {
  std::span<const uint8_t> shapes(node.shapes);
  size_t pos = 0;
  std::vector<kit::Point> corners;
  for (int s = 0; s < node.shape_count; ++s) {
    if (pos >= shapes.size()) return 0;
    const int n = shapes[pos++];
    if (n > kMostCorners) return -1;
    if (shapes.size() - pos < size_t(n) * 4) return 0;
    corners.clear();
    for (int c = 0; c < n; ++c, pos += 4)
      corners.push_back({signed_be16(shapes, pos), signed_be16(shapes, pos + 2)});
    if (kit::inside_convex_polygon(corners, x, y)) return 1;
  }
  return 0;
}

bool rectangles_hit(const HotspotNode& node, int x, int y) {
  const auto& r = node.shapes;
  for (int s = 0; s < node.shape_count && size_t(s) * 4 + 4 <= r.size(); ++s) {
    const uint8_t* rect = &r[size_t(s) * 4];
    if (rect[0] <= x && x <= rect[2] && rect[1] <= y && y <= rect[3]) return true;
  }
  return false;
}

}  // namespace

bool define_hotspot(HotspotState& state, std::span<const uint8_t> record, size_t body_offset,
                    const HotspotScreen& screen) {
  if (record.size() < kShapesAfterGoto) return false;
  HotspotNode node;
  node.flags = record[3];
  const bool body_follows = (node.flags & kHotspotToCard) == 0;
  const bool ansi = node.flags & kHotspotAnsi;
  const bool this_size = be16(record, 4) == screen.max_x + 1 && be16(record, 6) == screen.max_y + 1;
  const bool this_kind = ansi ? screen.ansi_active && !screen.graphics_active
                              : screen.graphics_active && !screen.ansi_active;
  if (!this_size || !this_kind) return body_follows;
  node.shape_count = record[8];
  node.goto_x = signed_be16(record, 9);
  node.goto_y = signed_be16(record, 11);
  size_t pos = kShapesAfterGoto;
  if (node.flags & kHotspotToCard) {
    if (record.size() < pos + kCardRefBytes) return body_follows;
    node.target = decode_card_ref(record.data() + pos);
    pos += kCardRefBytes;
  } else {
    node.body_offset = body_offset;
  }
  if (node.flags & kHotspotHasKey) {
    if (record.size() < pos + 1) return body_follows;
    node.key = record[pos++];
  }
  node.shapes.assign(record.begin() + long(pos), record.end());
  state.list.push_back(std::move(node));
  return body_follows;
}

void clear_hotspots(HotspotState& state) {
  state.list.clear();
  state.current = -1;
  state.over = false;
  state.marker = HotspotMarker{};
}

bool hotspot_at(HotspotState& state, int x, int y, const HotspotScreen& screen) {
  for (size_t i = 0; i < state.list.size(); ++i) {
    const HotspotNode& node = state.list[i];
    bool hit = false;
    if (node.flags & kHotspotAnsi) {
      hit = screen.ansi_active && rectangles_hit(node, x, y);
    } else if (screen.graphics_active) {
      const int result = polygons_hit(node, x, y);
      if (result < 0) return false;
      hit = result == 1;
    }
    if (hit) {
      state.current = int(i);
      return true;
    }
  }
  return false;
}

bool hotspot_by_key(HotspotState& state, uint8_t key) {
  for (size_t i = 0; i < state.list.size(); ++i) {
    if ((state.list[i].flags & kHotspotHasKey) && state.list[i].key == key) {
      state.current = int(i);
      return true;
    }
  }
  return false;
}

HotspotAction hotspot_action(const HotspotState& state) {
  HotspotAction action;
  if (state.current < 0 || size_t(state.current) >= state.list.size()) return action;
  const HotspotNode& node = state.list[size_t(state.current)];
  if (node.flags & kHotspotToCard) {
    action.kind = HotspotAction::card;
    action.target = node.target;
  } else {
    action.kind = HotspotAction::body;
    action.body_offset = node.body_offset;
  }
  return action;
}

int step_target(const HotspotState& state, int direction, int index) {
  const int count = int(state.list.size());
  if (count == 0) return -1;
  int at = state.current;
  if (direction == 0) {
    at = 0;
    for (int i = 0; i < index; ++i) at = at + 1 < count ? at + 1 : 0;
  } else if (at < 0 || at >= count) {
    at = 0;
  } else if (direction > 0) {
    at = at + 1 < count ? at + 1 : 0;
  } else {
    at = at > 0 ? at - 1 : 0;
  }
  return at;
}

}  // namespace htx
