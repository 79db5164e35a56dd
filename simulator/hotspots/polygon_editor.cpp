// The polygon editor over a graphics screen: corners clicked one by one,
// Enter closes the polygon. Every line is drawn by exclusive or, so that the
// rubber band from the last corner to the pointer, and the edges taken back
// by the right button, leave the picture as it was.
#include <optional>
#include <vector>

#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/shell/timer.h"
#include "engine/ui/input.h"
#include "simulator/hotspots/editor_run.h"
#include "simulator/hotspots/editor_signals.h"
#include "simulator/hotspots/hotspot_editors.h"
#include "simulator/hotspots/hotspot_record.h"
#include "simulator/hotspots/hotspot_screens.h"
#include "simulator/hotspots/xor_line.h"

namespace htx {
namespace {

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

class PolygonEditor {
 public:
  PolygonEditor(Context& ctx, HotspotLog& log, uint16_t draw_setting)
      : ctx_(ctx), log_(log), colour_(uint8_t(draw_setting)) {
    kit::set_colour(ctx.machine.graphics, draw_setting);
  }

  void run() {
    pointer_ = where();
    for (;;) {
      const uint16_t key = poll_editor_turn(ctx_);
      if (run_ended(ctx_)) return;
      if (key != 0) {
        if (!on_key(key)) return;
        continue;
      }
      const MouseButtons m = mouse_read(ctx_);
      if (m.buttons & 1) {
        if (mouse_wait_release(ctx_) == Outcome::run_ended) return;
        if (left_click(where())) return;
        continue;
      }
      if (m.buttons & 2) {
        if (mouse_wait_release(ctx_) == Outcome::run_ended) return;
        remove_corner();
        continue;
      }
      if (drawing() && !(Point{m.x, m.y} == pointer_)) move_band({m.x, m.y});
    }
  }

 private:
  Context& ctx_;
  HotspotLog& log_;
  uint8_t colour_;
  std::vector<Point> corners_;  // of the polygon being drawn
  std::vector<int> values_;     // the closed polygons: count, then the corners
  int polygons_ = 0;
  bool space_pressed_ = false;  // since the last polygon was closed
  bool drew_ = false;           // anything was drawn on the picture
  Point pointer_{0, 0};         // where the rubber band ends

  bool drawing() const { return !corners_.empty(); }
  // Where the pointer stands now (after a release: where it was released).
  Point where() const { return {ctx_.machine.mouse.x, ctx_.machine.mouse.y}; }

  void line(Point a, Point b) {
    mouse_show(ctx_, false);
    xor_line(ctx_.machine.graphics, a.x, a.y, b.x, b.y, colour_);
    drew_ = true;
  }
  void band() { line(corners_.back(), pointer_); }
  void shown() { pc::present(ctx_.machine); }

  void move_band(Point to) {
    band();
    pointer_ = to;
    band();
    shown();
  }

  // True when the editor is done (the goto point was set and saved).
  bool left_click(Point at) {
    if (!drawing()) {
      if (polygons_ > 0 && !space_pressed_) {
        save(GotoPoint{at.x, at.y});
        return true;
      }
      if (polygons_ >= kMostHotspotShapes || !fits(3)) {
        beep(ctx_);
        return false;
      }
      add_corner(at);
      return false;
    }
    if (int(corners_.size()) >= kMostPolygonCorners || !fits(corners_.size() + 4)) {
      beep(ctx_);
      return false;
    }
    band();
    line(corners_.back(), at);
    add_corner(at);
    return false;
  }

  // The corner taken, the rubber band now starting from it.
  void add_corner(Point at) {
    corners_.push_back(at);
    pointer_ = at;
    band();
    shown();
  }

  // Whether the closed polygons and `more` values of the open one still fit.
  bool fits(size_t more) const { return hotspot_values_fit(3 + values_.size() + more); }

  void remove_corner() {
    if (!drawing()) return;
    band();
    if (corners_.size() >= 2) line(corners_[corners_.size() - 2], corners_.back());
    corners_.pop_back();
    pointer_ = where();
    if (drawing()) band();
    shown();
  }

  void close_polygon() {
    if (corners_.size() < 3) return beep(ctx_);
    band();
    line(corners_.back(), corners_.front());
    values_.push_back(int(corners_.size()));
    for (const Point& p : corners_) values_.insert(values_.end(), {p.x, p.y});
    corners_.clear();
    ++polygons_;
    space_pressed_ = false;
    shown();
  }

  // False when the editor is done.
  bool on_key(uint16_t key) {
    if (key == keys::kEnter || key == keys::kKpEnter) {
      if (drawing()) {
        close_polygon();
        return true;
      }
      if (polygons_ > 0) save(std::nullopt);
      return false;
    }
    if (key == keys::kSpace) {
      if (drawing() || polygons_ == 0) return true;
      if (polygons_ >= kMostHotspotShapes) {
        beep(ctx_);
        return true;
      }
      space_pressed_ = true;
      signal_ready(ctx_);
      return true;
    }
    if (key == keys::kEsc) {
      signal_cancelled(ctx_);
      if (drew_) repaint_screen(ctx_);
      return false;
    }
    if (key == keys::kF1) start_over();
    return true;
  }

  void start_over() {
    mouse_show(ctx_, false);
    cover_picture_with_text_screen(ctx_);
    if (show_hotspot_instructions(ctx_, HotspotEditorKind::polygons) == Outcome::run_ended) return;
    repaint_screen(ctx_);
    kit::set_colour(ctx_.machine.graphics, colour_);
    corners_.clear();
    values_.clear();
    polygons_ = 0;
    space_pressed_ = false;
    drew_ = false;
  }

  void save(std::optional<GotoPoint> go_to) {
    const kit::Graphics& g = ctx_.machine.graphics;
    save_hotspot(ctx_, log_, g.mode ? g.mode->width : 0, g.mode ? g.mode->height : 0, polygons_, values_, go_to);
  }
};

}  // namespace

void edit_polygon_hotspot(Context& ctx, HotspotLog& log, uint16_t draw_setting) {
  run_hotspot_editor(ctx, [&] { PolygonEditor(ctx, log, draw_setting).run(); });
}

}  // namespace htx
