#include "engine/content/hotspot_marker.h"

namespace htx {

namespace {

constexpr uint8_t kMarkerChar = '?';
constexpr uint8_t kMarkerAttr = 0xF0;

size_t cell_offset(int col, int row) { return size_t(row * 80 + col) * 2; }

bool on_screen(const HotspotScreen& screen, int x, int y) {
  return x >= 0 && y >= 0 && x <= screen.max_x && y <= screen.max_y;
}

void remove_marker(HotspotMarker& marker, const HotspotScreen& screen, kit::Graphics& graphics,
                   std::span<uint8_t> video_ram) {
  if (!marker.shown) return;
  if (screen.ansi_active) {
    const size_t at = cell_offset(marker.x, marker.y);
    if (at + 1 < video_ram.size()) {
      video_ram[at] = marker.cell_char;
      video_ram[at + 1] = marker.cell_attr;
    }
  } else if (screen.graphics_active) {
    kit::restore_image16(graphics, marker.image);
  }
  marker.shown = false;
}

void draw_cross(kit::Graphics& g, int x, int y) {
  const uint8_t colour = g.colour;
  const int px = g.x, py = g.y;
  kit::set_colour(g, 0);
  kit::fill_rect(g, x + 6, x + 8, y, y + 15);
  kit::fill_rect(g, x, x + 15, y + 6, y + 8);
  kit::set_colour(g, 15);
  kit::move_to(g, x + 7, y + 1);
  kit::draw_to(g, x + 7, y + 14);
  kit::move_to(g, x + 1, y + 7);
  kit::draw_to(g, x + 14, y + 7);
  kit::set_colour(g, colour);  // the author's drawing state is not the marker's
  kit::move_to(g, px, py);
}

}  // namespace

bool step_hotspot(HotspotState& state, int direction, int index, bool mouse_present,
                  const HotspotScreen& screen, kit::Graphics& graphics,
                  std::span<uint8_t> video_ram) {
  if (mouse_present) return false;
  HotspotMarker& marker = state.marker;
  if (direction != 0) remove_marker(marker, screen, graphics, video_ram);
  if (direction == -2) return false;
  const int target = step_target(state, direction, index);
  if (target < 0) return false;
  state.current = target;
  const HotspotNode& node = state.list[size_t(target)];
  marker.x = node.goto_x;
  marker.y = node.goto_y;
  marker.shown = false;
  if (!on_screen(screen, marker.x, marker.y)) return false;
  if (screen.ansi_active && (node.flags & kHotspotAnsi)) {
    const size_t at = cell_offset(marker.x, marker.y);
    if (at + 1 >= video_ram.size()) return false;
    marker.cell_char = video_ram[at];
    marker.cell_attr = video_ram[at + 1];
    video_ram[at] = kMarkerChar;
    video_ram[at + 1] = kMarkerAttr;
    marker.shown = true;
  } else if (screen.graphics_active && graphics.active()) {
    marker.image = kit::save_image16(graphics, marker.x, marker.y);
    draw_cross(graphics, marker.x, marker.y);
    marker.shown = true;
  }
  return marker.shown;
}

}  // namespace htx
