#include "engine/loop/reading_loop.h"

#include <cctype>

#include "engine/actions/actions.h"
#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/actions/picture_card.h"
#include "engine/content/field_entry.h"
#include "engine/content/hotspot_marker.h"
#include "engine/content/pictures.h"
#include "engine/content/hit_hilite.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_state.h"
#include "engine/loop/commands.h"
#include "engine/loop/key_commands.h"
#include "engine/loop/navigator.h"
#include "engine/shell/music.h"
#include "engine/shell/timer.h"
#include "engine/ui/dialog.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "engine/ui/copying.h"
#include "engine/ui/printing.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

// How long a held scroll arrow waits before it repeats, in clock ticks.
constexpr uint32_t kArrowRepeatDelay = 3;

// The scroll bar's column, where a held arrow keeps the pointer.
constexpr int kScrollBarColumn = 79;

class ReadingLoop final : public ActionHandler {
 public:
  explicit ReadingLoop(Context& ctx)
      : ctx_(ctx), doc_(*ctx.document), services_(ctx.services), nav_(ctx, *this) {}

  Outcome run(int start_line, int label) {
    if (!nav_.enter_first_card(start_line, label)) return finish();
    if (ctx_.input.mouse_state == -1 && mouse_init(ctx_)) {
      pc::mouse_move(ctx_.machine, 40, 12);
    }
    // A screen opened from here that met the end of the input has returned
    // at once; the loop returns too, without another turn.
    while (!done_ && !run_ended(ctx_)) idle_turn();
    return finish();
  }

  // Codes from action lists, events and hot areas.
  void carry_out(const ActionResult& result) override {
    switch (result.code) {
      case ActionCode::kJump: return nav_.jump(result.target);
      case ActionCode::kHome: return nav_.go_home();
      case ActionCode::kQuit: done_ = true; return;
      case ActionCode::kPrint: return print();
      case ActionCode::kEvent: return run_event(result.target);
      default:
        if (const auto command = command_for_action(result.code)) dispatch(*command);
        return;
    }
  }

 private:
  Context& ctx_;
  DocumentState& doc_;
  const ProgramServices& services_;
  Navigator nav_;
  bool done_ = false;
  Command ended_by_ = Command::kNone;  // the command that ended the loop
  bool shift_seen_ = false;
  bool covering_ = false;  // a menu or dialog covers the picture

  LinkList& links() { return ctx_.content.links; }
  bool text_card() const { return doc_.card_type == kTextCard; }
  bool picture_card() const { return doc_.card_type == kPictureCard; }
  HotspotState& hotspots() { return ctx_.content.hotspots; }

  Outcome finish() {
    stop_music(ctx_);  // background music ends with the reading
    if (run_ended(ctx_)) return Outcome::run_ended;  // the screen stays as it stood
    if (services_.reading_ended) services_.reading_ended(ctx_, ended_by_);
    mouse_show(ctx_, false);
    if (picture_card()) leave_graphics(ctx_);
    drop_links(links(), -1);
    return Outcome::done;
  }

  void refuse() { beep(ctx_); }

  // Marking starts on Shift alone, as it goes down.
  bool shift_pressed_alone() {
    const bool shift = shift_down(ctx_);
    const bool pressed = shift && !shift_seen_;
    shift_seen_ = shift;
    if (pressed && text_card()) mark_text(0);
    return pressed && text_card();
  }

  // --- the idle turn --------------------------------------------------

  void idle_turn() {
    // A search hit waits for its card to be shown.
    show_pending_hilite(ctx_);
    // One request, whoever raised it: F1 here, or F1 in a dialog, entry
    // field or help button of a document that keeps F1 for its help card.
    if (ctx_.dialog.document_f1_request) {
      ctx_.dialog.document_f1_request = false;
      nav_.go_to_ref(doc_.help_ref);
    }
    if (const LinkNode* sel = links().selection(); sel && text_card()) paint_link(ctx_, *sel, true);
    if (nav_.pending()) {
      nav_.carry_out_pending();
      if (nav_.failed()) done_ = true;
      if (done_ || run_ended(ctx_)) return;
      // The card a search hit led to is drawn: its line is hilited under
      // the selection.
      show_pending_hilite(ctx_);
      if (const LinkNode* sel = links().selection(); sel && text_card()) paint_link(ctx_, *sel, true);
    }
    if (!show_pending_error()) return;

    // A change of video mode left the mouse driver to be set up again: a
    // picture card entered from a text card takes clicks from its first turn.
    if (ctx_.actions.mouse_reset_pending) {
      ctx_.actions.mouse_reset_pending = false;
      if (ctx_.input.mouse_state == -1) mouse_init(ctx_);
    }
    mouse_show(ctx_, true);
    poll_music(ctx_);
    const uint16_t key = key_poll(ctx_);
    if (run_ended(ctx_)) return;
    if (key == 0) {
      if (shift_pressed_alone()) return;
      if (ctx_.input.mouse_state == 1) handle_mouse();
      // Looking at the mouse waited for input too: a Shift that went down
      // meanwhile is seen now, before a release can follow it unseen. (Not
      // when a key came: the Shift is that key's, as the next turn reads.)
      if (!pc::bios_key_ready(ctx_.machine)) (void)shift_pressed_alone();
      return;
    }
    shift_seen_ = shift_down(ctx_);
    mouse_show(ctx_, false);
    handle_key(key);
  }

  // Shows an error raised since the last turn, once; false when it is
  // fatal and ends the loop, or the input ended on its box.
  bool show_pending_error() {
    if (ctx_.last_error == 0) return true;
    const int error = ctx_.last_error;
    ctx_.last_error = 0;
    if (error < 0) {
      ctx_.last_error = int16_t(error);
      done_ = true;
      return false;
    }
    // In a graphics mode there is no room for a box: the error is dropped.
    if (pc::is_text_mode(ctx_.machine.video_mode) &&
        msg_box(ctx_, error, {}) == Outcome::run_ended)
      return false;
    ctx_.current_file_name.clear();
    ctx_.error_text.clear();
    return true;
  }

  static ActionResult hot_area_result(const HotArea& area) {
    return {ActionCode(area.command), CardRef{area.target_topic, uint8_t(area.target_card)}};
  }

  void handle_key(uint16_t key) {
    if (services_.own_key && services_.own_key(ctx_, key)) return;
    for (int i = 0; i < doc_.hot_area_count; ++i) {
      const HotArea& area = doc_.hot_areas[size_t(i)];
      if (hot_area_key_matches(area.key, key, letter_keys_off(doc_)))
        return carry_out(hot_area_result(area));
    }
    if (services_.key_table_head) {
      if (const std::optional<Command> command = services_.key_table_head(ctx_, key)) {
        if (*command != Command::kNone) dispatch(*command);
        return;
      }
    }
    // A terminal that cannot report Shift alone still reports it with an
    // arrow: that starts marking as the Shift press would have.
    if (shift_seen_ && text_card() && !printing_disabled(doc_) && is_movement_key(key)) return mark_text(key);
    if (const Command command = key_command(key, uses_key_table_b(doc_)); command != Command::kNone)
      return dispatch(command);
    // Ctrl-C, which no key table takes, copies the card's text.
    if (key == keys::kCtrlC && text_card()) {
      if (!copy_card_text(ctx_)) refuse();
      return;
    }
    // Keys the document left alone may be the terminal's own (Ctrl-Z, Ctrl-L).
    if (pc::host_key(ctx_.machine, key)) return;
    if (letter_keys_off(doc_)) return;
    int ch = key & 0xFF;
    if (!std::isalnum(ch)) return;
    ch = std::toupper(ch);
    if (picture_card()) {
      if (hotspot_by_key(hotspots(), uint8_t(ch))) follow_hotspot();
      return;
    }
    if (!text_card()) return;
    const int found = link_by_letter(links(), uint16_t(ch));
    if (found >= 0) select_link(ctx_, found);
  }

  // --- the mouse ------------------------------------------------------

  void handle_mouse() {
    const MouseButtons m = mouse_read(ctx_);
    if (m.buttons & 2) {
      if (mouse_wait_release(ctx_) == Outcome::run_ended) return;
      return dispatch(Command::kReturn);
    }
    if (!(m.buttons & 1)) {
      if (picture_card()) track_hotspot_pointer(m.x, m.y);
      return;
    }
    const int bar = text_card() ? scroll_bar_hit(ctx_, m.y, m.x) : 0;
    if (bar == kDrawLineDown || bar == kDrawLineUp) return hold_scroll_arrow(bar, m.y);
    if (mouse_wait_release(ctx_) == Outcome::run_ended) return;
    if (bar != 0) {
      scroll(bar);
      return;
    }
    for (int i = 0; i < doc_.hot_area_count; ++i) {
      const HotArea& area = doc_.hot_areas[size_t(i)];
      if (m.y == area.row && m.x >= area.first_column && m.x <= area.last_column)
        return carry_out(hot_area_result(area));
    }
    if (picture_card()) {
      if (hotspot_at(hotspots(), m.x, m.y, hotspot_screen(ctx_))) follow_hotspot();
      return;
    }
    if (!text_card()) return;
    const int hit = link_at(doc_, links(), m.y, m.x);
    if (hit < 0) return;
    select_link(ctx_, hit);
    follow();
  }

  // A press on a scroll arrow scrolls at once, again after a short delay,
  // then every tick while the button stays down.
  void hold_scroll_arrow(int mode, int row) {
    // The end of the input while the button is down is seen by the loop.
    if (scroll(mode) <= 0) return (void)mouse_wait_release(ctx_);
    uint32_t next = pc::clock_ticks(ctx_.machine) + kArrowRepeatDelay;
    // The driver keeps the pointer on the arrow's cell until the button
    // is let go: its limits narrowed to that cell, and widened again after.
    kit::Graphics& g = ctx_.machine.graphics;
    struct LimitsKept {
      kit::Graphics& g;
      kit::MouseLimits before;
      ~LimitsKept() { g.mouse_limits = before; }
    } kept{g, g.mouse_limits};
    kit::set_mouse_limits(g, kScrollBarColumn, kScrollBarColumn, row, row);
    pc::mouse_move(ctx_.machine, ctx_.machine.mouse.x, ctx_.machine.mouse.y);
    for (;;) {
      const MouseButtons m = mouse_read(ctx_);
      if (!(m.buttons & 1)) return;
      // A long wait between two looks at the button still gives a line for
      // every tick that passed.
      for (const uint32_t now = pc::clock_ticks(ctx_.machine); now >= next; ++next) {
        if (scroll(mode) <= 0) return (void)mouse_wait_release(ctx_);
      }
    }
  }

  // --- commands -------------------------------------------------------

  // A scroll of the text window; the selection follows when it was lost.
  int scroll(int mode) {
    // A card without the scroll flag (its own or the document's) always
    // shows its top.
    if (!text_card() || !card_text_scrolls(doc_)) return 0;
    const int result = draw_card_text(ctx_, mode);
    if (result <= 0) return result;
    const int count = int(links().nodes.size());
    if (mode == kDrawLineDown || mode == kDrawLineUp) {
      if (links().selected < 0 && count > 0) {
        links().selected = -1;
        select_link(ctx_, mode == kDrawLineDown ? 0 : count - 1);
      }
    } else {
      links().selected = -1;
      select_link(ctx_, count > 0 ? 0 : -1);
    }
    return result;
  }

  void move_selection(int index, int scroll_mode, bool scroll_when_none) {
    if (!text_card()) return;
    if (index >= 0) return select_link(ctx_, index);
    if (scroll_when_none) scroll(scroll_mode);
  }

  // The keys that move a text card's selection move the marker over a
  // picture's hotspots (only without a mouse).
  void step_marker(int direction) {
    step_hotspot(hotspots(), direction, 0, ctx_.input.mouse_state != 0, hotspot_screen(ctx_),
                 ctx_.machine.graphics, ctx_.machine.video_ram);
    pc::present(ctx_.machine);
  }

  // Over a hotspot the pointer is a hand on a picture, a "?" cell on an ANSI
  // screen; off it the arrow, or the text screen's inverting cell.
  kit::PointerShape pointer_shape(bool over_hotspot) const {
    const bool graphics = ctx_.machine.graphics.active();
    if (over_hotspot) return graphics ? kit::PointerShape::hand : kit::PointerShape::question_cell;
    return graphics ? kit::PointerShape::arrow : kit::PointerShape::text_cell;
  }

  // The pointer changes its shape as it goes onto a hotspot and off it.
  void track_hotspot_pointer(int x, int y) {
    HotspotState& state = hotspots();
    const bool over = hotspot_at(state, x, y, hotspot_screen(ctx_));
    if (over == state.over) return;
    state.over = over;
    ctx_.machine.graphics.pointer = pointer_shape(over);
  }

  // A hotspot leads to a card or runs its body, whose result the loop
  // carries out as any action list's.
  void follow_hotspot() {
    const HotspotAction action = hotspot_action(hotspots());
    if (action.kind == HotspotAction::card) return nav_.jump(action.target);
    if (action.kind != HotspotAction::body) return;
    CardRef target;
    const int result = run_picture_body(ctx_, action.body_offset, target);
    if (result != 0) carry_out({ActionCode(result), target});
  }

  void follow() {
    if (picture_card()) return follow_hotspot();
    if (!text_card()) return;
    const LinkNode* node = links().selection();
    if (!node) return;
    if (node->kind == kLinkInputField) {
      const bool entered = enter_field(ctx_, node->code.field);
      if (run_ended(ctx_)) return;  // the field stays as it stood
      if (!entered) return refuse();
      draw_card_text(ctx_, kDrawKeepLinks);
      paint_link(ctx_, *node, true);
      return;
    }
    if (node->kind == kLinkMore) return nav_.go_more();
    const LinkDestination t = link_target(*node);
    if ((t.code & 0xFF) == 'A') return run_list(t.ref, 'A');
    nav_.follow(t);
  }

  // An action list (an action link's) or an event (a hot area's EVENT).
  void run_list(const CardRef& key, char event_argument) {
    const ActionResult result = run_action_list(ctx_, key, event_argument);
    if (run_ended(ctx_)) return;
    back_to_the_text_card(result);
    carry_out(result);
  }

  void run_event(const CardRef& event) {
    if (event.topic == 0) return;
    const ActionResult result = run_card_event(ctx_, event, 0);
    if (run_ended(ctx_)) return;
    back_to_the_text_card(result);
    carry_out(result);
  }

  // A list run on a text card may have shown a picture, an animation or an
  // ANSI screen: the card comes back on the text screen, unless the list
  // leads away from it anyway.
  void back_to_the_text_card(const ActionResult& result) {
    if (!text_card()) return;
    const bool leaves = result.code == ActionCode::kJump || result.code == ActionCode::kHome ||
                        result.code == ActionCode::kQuit;
    if (leaves || !leave_graphics(ctx_)) return;
    mouse_restore_pos(ctx_);
    redraw_card(ctx_, true);
  }

  void dispatch(Command command);
  void open_menu();
  void help();
  void page_down();
  void quit() {
    if (quit_key_disabled(doc_)) return;
    done_ = true;
    ended_by_ = Command::kQuit;
  }
  void print() {
    bool printed = false;
    on_text_screen([&] { printed = print_current(ctx_); });
    if (!printed) refuse();
  }

  // A menu or dialog opened over a picture or an ANSI screen is drawn on
  // the text screen; the picture is drawn again when it closes, unless the
  // reader has gone elsewhere meanwhile. Screens opened from one that is
  // open already share its text screen.
  template <typename Screen>
  void on_text_screen(Screen&& screen) {
    const bool over = !covering_ && picture_card() &&
                      (ctx_.actions.graphics_active || ctx_.actions.ansi_active);
    if (!over) return screen();
    covering_ = true;
    if (ctx_.actions.graphics_active) cover_picture_with_text_screen(ctx_);
    screen();
    covering_ = false;
    if (run_ended(ctx_) || done_ || nav_.pending() || !picture_card()) return;
    repaint_screen(ctx_);
  }
  void notepad();
  void colour_setup();
  void search(Command command);
  void mark_text(uint16_t first_key);
};

void ReadingLoop::dispatch(Command command) {
  if (services_.own_command && services_.own_command(ctx_, command)) return;
  switch (command) {
    case Command::kMenu: return open_menu();
    case Command::kHelp: return help();
    case Command::kFollow: return follow();
    case Command::kHome:
      if (text_card() && doc_.top_line > 0) {
        scroll(kDrawFirstPage);
        return;
      }
      return nav_.go_home();
    case Command::kOrigin: return nav_.go_origin();
    case Command::kPageUp:
      if (doc_.top_line > 0) scroll(kDrawPageUp);
      return;
    case Command::kReturn: return nav_.go_back();
    case Command::kNextLink:
      if (picture_card()) return step_marker(+1);
      return move_selection(next_link(doc_, links(), false), kDrawLineDown, true);
    case Command::kPreviousLink:
      if (picture_card()) return step_marker(-1);
      return move_selection(previous_link(doc_, links(), false), kDrawLineUp, true);
    case Command::kPageDown: return page_down();
    case Command::kEnd:
      scroll(kDrawLastPage);
      return;
    case Command::kLinkBelow:
      if (picture_card()) return step_marker(+1);
      return move_selection(next_link(doc_, links(), true), kDrawLineDown,
                            doc_.top_line + doc_.text_rows < doc_.line_count);
    case Command::kLinkAbove:
      if (picture_card()) return step_marker(-1);
      return move_selection(previous_link(doc_, links(), true), kDrawLineUp, doc_.top_line > 0);
    case Command::kNextCard: return nav_.go_next();
    case Command::kPreviousCard: return nav_.go_previous();
    case Command::kQuit: return quit();
    case Command::kSaveAndLeave:
      done_ = true;
      ended_by_ = command;
      return;
    case Command::kPrint:
      if (print_key_disabled(doc_) || printing_disabled(doc_)) return;
      return print();
    case Command::kNotepad: return notepad();
    case Command::kColours: return colour_setup();
    case Command::kSearch:
    case Command::kNextHit:
    case Command::kPreviousHit:
    case Command::kClearHilite: return search(command);
    default: return;
  }
}

void ReadingLoop::open_menu() {
  // A choice is carried out as the command it names, whatever else comes
  // back does nothing.
  if (!services_.menu) return refuse();
  Command choice = Command::kNone;
  on_text_screen([&] {
    choice = services_.menu(ctx_);
    if (run_ended(ctx_)) return;  // no choice was made
    // A choice that opens a screen of its own opens it on the same text
    // screen, before the picture comes back.
    if (choice == Command::kSearch || choice == Command::kPrint) {
      dispatch(choice);
      choice = Command::kNone;
    }
  });
  if (run_ended(ctx_)) return;
  switch (choice) {
    case Command::kHelp: case Command::kQuit: case Command::kPrint: case Command::kNotepad:
    case Command::kColours: case Command::kSearch: case Command::kNextHit:
    case Command::kPreviousHit:
      return dispatch(choice);
    default:
      return;
  }
}

void ReadingLoop::help() {
  if (!pc::is_text_mode(ctx_.machine.video_mode)) return;
  // A document that names a help card sends F1 there, even when the
  // reference is broken: that is refused with the beep like any other.
  if (has_help_card(doc_)) {
    ctx_.dialog.document_f1_request = true;
    return;
  }
  (void)help_show(ctx_, kNavigationHelp);  // the loop sees a run that ended there
}

void ReadingLoop::page_down() {
  const bool at_end = doc_.top_line + doc_.text_rows >= doc_.line_count;
  if (text_card() && at_end && card_has_more_ref(doc_)) return nav_.go_more();
  scroll(kDrawPageDown);
}

void ReadingLoop::notepad() {
  if (!text_card() || !services_.notepad) return refuse();
  const NotepadOutcome note = services_.notepad(ctx_);
  if (run_ended(ctx_)) return;
  using Kind = NotepadOutcome::Kind;
  if (note.kind == Kind::kLineHere && note.line < doc_.line_count) return nav_.show_line(note.line);
  if (note.kind == Kind::kCardAndLine && note.topic != 0)
    nav_.go_to({note.topic, note.card, note.line, 0, 0});
}

void ReadingLoop::colour_setup() {
  if (!text_card() || !services_.colour_setup) return refuse();
  services_.colour_setup(ctx_);
  if (run_ended(ctx_)) return;
  redraw_card(ctx_, true);
}

void ReadingLoop::search(Command command) {
  if (!services_.search) return refuse();
  decltype(services_.search(ctx_, command)) hit;
  on_text_screen([&] { hit = services_.search(ctx_, command); });
  if (run_ended(ctx_) || command == Command::kClearHilite) return;
  if (!hit) return refuse();
  nav_.go_to_hit(*hit);
  request_hit_hilite(ctx_, hit->topic, hit->card, hit->line);
}

void ReadingLoop::mark_text(uint16_t first_key) {
  if (!services_.text_marking) return refuse();
  const Command command = services_.text_marking(ctx_, first_key);
  if (!run_ended(ctx_) && command != Command::kNone) dispatch(command);
}

}  // namespace

Outcome reading_loop(Context& ctx, int start_line, int label) {
  if (!ctx.document) return Outcome::done;
  ReadingLoop loop(ctx);
  return loop.run(start_line, label);
}

Outcome run_reading_loop(Context& ctx) { return reading_loop(ctx, 0, 0); }

}  // namespace htx
