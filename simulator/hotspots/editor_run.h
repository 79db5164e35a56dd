// What both hotspot editors do around their own drawing: the pointer's
// place kept and given back, the ready signal on entry, the start of each
// turn of their loop, and the save of a finished hotspot.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace htx {

struct Context;
struct HotspotLog;

// Runs one editor: keeps the pointer's place, signals that drawing may
// start, runs `edit`, then hides the pointer and puts it back where it was
// (unless the input ended meanwhile).
void run_hotspot_editor(Context& ctx, const std::function<void()>& edit);

// The start of each turn: the pointer shown, then a key polled (0: none).
// The caller looks at run_ended before anything else.
uint16_t poll_editor_turn(Context& ctx);

// Where the author clicked to give the hotspot its goto point.
struct GotoPoint {
  int x, y;
};

// Saves a finished hotspot of `count` shapes on a screen of width x height
// (cells or pixels): the pointer hidden, the description asked, the record
// appended to the log (hotspot_log.h).
void save_hotspot(Context& ctx, HotspotLog& log, int width, int height, int count, std::vector<int> values,
                  std::optional<GotoPoint> go_to);

}  // namespace htx
