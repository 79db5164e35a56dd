// The rectangle editor over an ANSI screen: each rectangle is pressed at its
// top-left cell, dragged and released at its bottom-right cell; the cells it
// covers are marked while it is drawn and taken back from the screen as the
// editor found it.
#include <optional>
#include <utility>
#include <vector>

#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/input.h"
#include "simulator/hotspots/editor_run.h"
#include "simulator/hotspots/editor_signals.h"
#include "simulator/hotspots/hotspot_editors.h"
#include "simulator/hotspots/hotspot_record.h"
#include "simulator/hotspots/hotspot_screens.h"

namespace htx {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint8_t kMarkCharacter = 0x0A;

struct CellRect {
  int left, top, right, bottom;
  bool holds(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

class RectangleEditor {
 public:
  RectangleEditor(Context& ctx, HotspotLog& log, uint16_t draw_setting)
      : ctx_(ctx), log_(log), mark_attr_(mark_attribute(draw_setting)),
        found_(ctx.content.pictures.ansi_cells) {}

  void run() {
    for (;;) {
      const uint16_t key = poll_editor_turn(ctx_);
      if (run_ended(ctx_)) return;
      // Keys are ignored while the button is held.
      if (key != 0 && !drawing_) {
        if (!on_key(key)) return;
        continue;
      }
      const MouseButtons m = mouse_read(ctx_);
      if (drawing_) {
        drag(m);
        continue;
      }
      if (m.buttons & 1) {
        if (press(m)) return;
        continue;
      }
      if (m.buttons & 2) {
        if (mouse_wait_release(ctx_) == Outcome::run_ended) return;
        remove_last();
      }
    }
  }

 private:
  Context& ctx_;
  HotspotLog& log_;
  uint16_t mark_attr_;
  // The screen as the ANSI display drew it: what marked cells go back to.
  const AnsiCells found_;
  std::vector<CellRect> rects_;
  bool drawing_ = false;
  bool just_finished_ = false;  // a rectangle was finished and Space not pressed since
  CellRect current_{};

  static uint16_t mark_attribute(uint16_t draw_setting) {
    const uint16_t colour = draw_setting >= 1 && draw_setting <= 15 ? draw_setting : 0x0F;
    return uint16_t(colour << 8);
  }

  void restore_cell(int col, int row) {
    const size_t at = (size_t(row) * kColumns + col) * 2;
    put_cell(ctx_, row, col, found_[at], uint16_t(found_[at + 1] << 8));
  }

  // Marks the cells of `now`, restoring those of `before` it no longer covers.
  void show_change(const CellRect* before, const CellRect* now) {
    mouse_show(ctx_, false);
    if (before) {
      for (int row = before->top; row <= before->bottom; ++row)
        for (int col = before->left; col <= before->right; ++col)
          if (!now || !now->holds(col, row)) restore_cell(col, row);
    }
    if (now) {
      for (int row = now->top; row <= now->bottom; ++row)
        for (int col = now->left; col <= now->right; ++col) put_cell(ctx_, row, col, kMarkCharacter, mark_attr_);
    }
    pc::present(ctx_.machine);
  }

  static bool on_screen(int col, int row) { return col >= 0 && col < kColumns && row >= 0 && row < kRows; }

  void drag(const MouseButtons& m) {
    const bool released = !(m.buttons & 1);
    if (on_screen(m.x, m.y) && !(m.x == current_.right && m.y == current_.bottom)) {
      if (m.x < current_.left || m.y < current_.top) {
        // Left of or above its start: the rectangle is given up.
        show_change(&current_, nullptr);
        drawing_ = false;
        if (!released) (void)mouse_wait_release(ctx_);
        return;
      }
      const CellRect before = current_;
      current_.right = m.x;
      current_.bottom = m.y;
      show_change(&before, &current_);
    }
    if (released) {  // the cell it was released on is its bottom-right corner
      drawing_ = false;
      just_finished_ = true;
      rects_.push_back(current_);
    }
  }

  // A press: the goto point (and the save) after a finished rectangle, else
  // a new rectangle. True when the editor is done.
  bool press(const MouseButtons& m) {
    if (just_finished_ && !rects_.empty()) {
      if (mouse_wait_release(ctx_) == Outcome::run_ended) return true;
      save(GotoPoint{m.x, m.y});
      return true;
    }
    const size_t values = 3 + (rects_.size() + 1) * 4;
    if (int(rects_.size()) >= kMostHotspotShapes || !hotspot_values_fit(values) || !on_screen(m.x, m.y)) {
      beep(ctx_);
      return mouse_wait_release(ctx_) == Outcome::run_ended;
    }
    current_ = {m.x, m.y, m.x, m.y};
    drawing_ = true;
    show_change(nullptr, &current_);
    return false;
  }

  void remove_last() {
    if (rects_.empty()) return;
    const CellRect last = rects_.back();
    rects_.pop_back();
    show_change(&last, nullptr);
  }

  void restore_screen() {
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) restore_cell(col, row);
    pc::present(ctx_.machine);
  }

  // False when the editor is done.
  bool on_key(uint16_t key) {
    if (key == keys::kSpace) {
      if (just_finished_) {
        just_finished_ = false;
        signal_ready(ctx_);
      }
      return true;
    }
    if (key == keys::kEnter || key == keys::kKpEnter) {
      if (!rects_.empty()) save(std::nullopt);
      return false;
    }
    if (key == keys::kEsc) {
      signal_cancelled(ctx_);
      if (!rects_.empty()) restore_screen();
      return false;
    }
    if (key == keys::kF1) {
      if (show_hotspot_instructions(ctx_, HotspotEditorKind::rectangles) == Outcome::run_ended) return false;
      restore_screen();
      rects_.clear();
      just_finished_ = false;
    }
    return true;
  }

  void save(std::optional<GotoPoint> go_to) {
    std::vector<int> values;
    for (const CellRect& r : rects_) values.insert(values.end(), {r.left, r.top, r.right, r.bottom});
    save_hotspot(ctx_, log_, kColumns, kRows, int(rects_.size()), std::move(values), go_to);
  }
};

}  // namespace

void edit_rectangle_hotspot(Context& ctx, HotspotLog& log, uint16_t draw_setting) {
  run_hotspot_editor(ctx, [&] { RectangleEditor(ctx, log, draw_setting).run(); });
}

}  // namespace htx
