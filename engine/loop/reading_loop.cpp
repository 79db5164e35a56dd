#include "engine/loop/reading_loop.h"

#include <cctype>

#include "engine/content/bars.h"
#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_header.h"
#include "engine/document/document_state.h"
#include "engine/loop/history.h"
#include "engine/loop/key_commands.h"
#include "engine/loop/later_features.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

// Document flags B bits the loop reads.
constexpr uint16_t kFlagBTableB = 1u << 1;
constexpr uint16_t kFlagBNoLetterKeys = 1u << 2;
constexpr uint16_t kFlagBNoPrintKey = 1u << 7;
constexpr uint16_t kFlagBNoQuitKey = 1u << 8;
constexpr uint16_t kFlagBNoPrinting = 1u << 10;

// Action codes the loop carries out itself.
namespace act {
constexpr int kJump = 4;
constexpr int kNext = 7;
constexpr int kHome = 10;
constexpr int kQuit = 36;
constexpr int kColor = 64;
constexpr int kHelp = 67;
constexpr int kMenu = 68;
constexpr int kSearch = 71;
constexpr int kNotepad = 72;
constexpr int kPrint = 74;
constexpr int kSearchNext = 75;
constexpr int kSearchPrevious = 76;
constexpr int kBack = 77;
constexpr int kPrevious = 78;
constexpr int kEvent = 81;
constexpr int kOrigin = 85;
}  // namespace act

// How long a held scroll arrow waits before it repeats, in clock ticks.
constexpr uint32_t kArrowRepeatDelay = 3;

struct Target {
  int topic = 0;
  int card = 0;
  int line = 0;
  int label = 0;  // 1-based, 0 none
  char event_argument = 0;
};

class ReadingLoop {
 public:
  explicit ReadingLoop(Context& ctx) : ctx_(ctx), doc_(*ctx.document) {}

  void run(int start_line, int label) {
    target_ = {doc_.current_topic, doc_.current_card, start_line, label, 0};
    // Whatever stood on the screen before belongs to no card.
    doc_.redraw_all = 1;
    if (!enter_card()) return finish();
    if (ctx_.input.mouse_state == -1 && mouse_init(ctx_)) {
      pc::mouse_move(ctx_.machine, 40, 12);
    }
    while (!done_) idle_turn();
    finish();
  }

 private:
  Context& ctx_;
  DocumentState& doc_;
  Target target_;
  bool go_pending_ = false;
  bool returning_ = false;
  int saved_selection_ = 0;
  bool done_ = false;
  bool shift_seen_ = false;
  int scrolling_card_before_ = -1;  // -1: no card shown yet

  LinkList& links() { return ctx_.content.links; }
  bool text_card() const { return doc_.card_type == kTextCard; }
  bool on_current(int topic, int card) const {
    return topic == doc_.current_topic && card == doc_.current_card;
  }

  void finish() {
    mouse_show(ctx_, false);
    drop_links(links(), -1);
  }

  void refuse() { beep(ctx_); }

  // --- entering and leaving -------------------------------------------

  bool enter_card() {
    mouse_save_pos(ctx_);
    if (!read_card_header(ctx_)) return false;
    const bool returning = returning_;
    returning_ = false;
    doc_.current_topic = int16_t(target_.topic);
    doc_.current_card = int16_t(target_.card);
    if (!text_card()) {
      // Cards this reader cannot show yet (pictures among them): nothing is
      // drawn and no link of the card left behind stays selectable.
      drop_links(links(), -1);
      return true;
    }
    int line = target_.line;
    int label = target_.label;
    if (!card_text_scrolls(doc_)) line = label = 0;  // such a card always shows its top
    if (!open_at_line(ctx_, line, label)) return false;

    if (doc_.entry_event_ref.valid()) {
      CardRef jump;
      const int result = run_card_event(ctx_, doc_.entry_event_ref, target_.event_argument, jump);
      if (result == act::kJump) {
        jump_to(jump, 0, 0);
      } else if (result > 0) {
        dispatch_action(result, CardRef{});
      }
    }

    const int scrolls = card_text_scrolls(doc_) ? 1 : 0;
    if (scrolling_card_before_ != scrolls) doc_.redraw_all = 1;
    scrolling_card_before_ = scrolls;
    if (doc_.redraw_all) {
      clear_screen(ctx_, colour(ctx_, kNormalText));
      ctx_.content.title.saved = false;
      draw_bars(ctx_);
      doc_.redraw_all = 0;
      doc_.card_flags &= uint16_t(~kCardDrawn);
    }
    if (!(doc_.card_flags & kCardDrawn)) {
      draw_card_title(ctx_, false);
      drop_links(links(), -1);
      draw_card_text(ctx_, kDrawWindow);
      doc_.card_flags |= kCardDrawn;
    }
    links().selected = -1;
    const int count = int(links().nodes.size());
    int select = count > 0 ? 0 : -1;
    if (returning && saved_selection_ < count) select = saved_selection_;
    select_link(ctx_, select);
    return true;
  }

  // Leaves the current card for target_ (go pending).
  void leave_card() {
    go_pending_ = false;
    if (doc_.exit_event_ref.valid()) {
      CardRef jump;
      const int result = run_card_event(ctx_, doc_.exit_event_ref, 0, jump);
      if (result == act::kJump) {
        if (jump.topic < 0) {
          start_return();
          if (!go_pending_) return;
          go_pending_ = false;
        } else if (jump.valid()) {
          target_ = {jump.topic, jump.card, 0, 0, 0};
        }
      } else if (result > 0) {
        returning_ = false;
        dispatch_action(result, CardRef{});
        return;
      }
    }
    if (!locate_card(ctx_, target_.topic, target_.card)) {
      // The target could not be found: stay here; any error shows next turn.
      returning_ = false;
      return;
    }
    if (!returning_) history_push(ctx_);
    if (!enter_card()) done_ = true;
  }


  void go_to(int topic, int card, int line, int label, char event_argument = 0) {
    target_ = {topic, card, line, label, event_argument};
    go_pending_ = true;
  }

  void jump_to(const CardRef& ref, int line, int label) {
    if (ref.topic < 0) {
      start_return();
      return;
    }
    if (ref.topic == 0) return;
    go_to(ref.topic, ref.card, line, label);
  }

  // Going to a reference: origin, next, previous, more and home.
  void go_to_ref(const CardRef& ref) {
    if (!ref.valid()) return refuse();
    if ((doc_.doc_flags_b & kFlagBAltStart) && ref == doc_.start_ref) return;
    go_to(ref.topic, ref.card, 0, 0);
  }

  void go_home() {
    if (doc_.alt_start_ref.valid()) return go_to_ref(doc_.alt_start_ref);
    if (doc_.doc_flags_b & kFlagBAltStart) return;
    go_to_ref(doc_.start_ref);
  }

  void start_return() {
    HistoryStop stop;
    if (!history_pop(ctx_, stop)) return refuse();
    if (on_current(stop.topic, stop.card)) {
      if (text_card()) {
        doc_.top_line = int16_t(stop.line);
        draw_card_text(ctx_, kDrawWindow);
        links().selected = -1;
        const int count = int(links().nodes.size());
        select_link(ctx_, stop.selection < count ? stop.selection : (count ? 0 : -1));
      }
      return;
    }
    const bool start_card = stop.topic == doc_.start_ref.topic && stop.card == doc_.start_ref.card;
    if (start_card && ((doc_.doc_flags_b & kFlagBAltStart) || doc_.alt_start_ref.valid())) return;
    go_to(stop.topic, stop.card, stop.line, 0);
    returning_ = true;
    saved_selection_ = stop.selection;
  }

  // --- the idle turn --------------------------------------------------

  void idle_turn() {
    // One request, whoever raised it: F1 here, or F1 in a dialog, entry
    // field or help button of a document that keeps F1 for its help card.
    if (ctx_.dialog.document_f1_request) {
      ctx_.dialog.document_f1_request = false;
      go_to_ref(doc_.help_ref);
    }
    if (const LinkNode* sel = links().selection(); sel && text_card()) paint_link(ctx_, *sel, true);
    if (go_pending_) {
      if (target_.event_argument == 'A') {
        go_pending_ = false;
        CardRef key{int16_t(target_.topic), uint8_t(target_.card)}, jump;
        const int result = run_action_list(ctx_, key, 'A', jump);
        if (result == kFeatureUnavailable) refuse();
        else handle_list_result(result, jump);
      } else {
        leave_card();
      }
      if (done_) return;
    }

    if (ctx_.last_error != 0) {
      const int error = ctx_.last_error;
      ctx_.last_error = 0;
      if (error < 0) {
        ctx_.last_error = int16_t(error);
        done_ = true;
        return;
      }
      if (pc::is_text_mode(ctx_.machine.video_mode)) msg_box(ctx_, error, {});
      ctx_.current_file_name.clear();
      ctx_.error_text.clear();
    }

    mouse_show(ctx_, true);
    const uint16_t key = key_poll(ctx_);
    if (key == 0) {
      const bool shift = shift_down(ctx_);
      if (shift && text_card() && !shift_seen_) {
        // Text marking starts on Shift alone.
        if (run_text_marking(ctx_) == kFeatureUnavailable) refuse();
      }
      shift_seen_ = shift;
      if (ctx_.input.mouse_state == 1) handle_mouse();
      return;
    }
    shift_seen_ = shift_down(ctx_);
    mouse_show(ctx_, false);
    handle_key(key);
  }

  void handle_list_result(int result, const CardRef& jump) {
    if (result == act::kJump) jump_to(jump, 0, 0);
    else if (result > 0) dispatch_action(result, jump);
  }

  // A button's key is a whole key word (Alt and a letter, a function key),
  // or, for documents whose buttons take plain letters, the upper-case
  // letter alone: then the character typed is the key, whatever key typed
  // it. Only a document that asks for it (the flag that also turns off
  // letter selection) takes a letter in either case.
  static bool hot_area_key_matches(uint16_t area_key, uint16_t key, bool any_case) {
    if (area_key == 0) return false;
    if (area_key == key) return true;
    if ((area_key >> 8) != 0 || (key & 0xFF) == 0) return false;
    const int typed = key & 0xFF, wanted = area_key & 0xFF;
    if (typed == wanted) return true;
    return any_case && std::toupper(typed) == std::toupper(wanted);
  }

  void handle_key(uint16_t key) {
    for (int i = 0; i < doc_.hot_area_count; ++i) {
      const HotArea& area = doc_.hot_areas[size_t(i)];
      if (hot_area_key_matches(area.key, key, doc_.doc_flags_b & kFlagBNoLetterKeys)) {
        return dispatch_action(area.command, CardRef{area.target_topic, uint8_t(area.target_card)});
      }
    }
    if (const int command = key_command(key, doc_.doc_flags_b & kFlagBTableB)) return dispatch(command);
    // Keys the document left alone may be the terminal's own (Ctrl-Z, Ctrl-L).
    if (pc::host_key(ctx_.machine, key)) return;
    if (doc_.doc_flags_b & kFlagBNoLetterKeys) return;
    int ch = key & 0xFF;
    if (!std::isalnum(ch)) return;
    ch = std::toupper(ch);
    if (!text_card()) return;
    const int found = link_by_letter(links(), uint16_t(ch));
    if (found >= 0) select_link(ctx_, found);
  }

  // --- the mouse ------------------------------------------------------

  void handle_mouse() {
    const MouseButtons m = mouse_read(ctx_);
    if (m.buttons & 2) {
      mouse_wait_release(ctx_);
      return dispatch(cmd::kReturn);
    }
    if (!(m.buttons & 1)) return;
    const int bar = text_card() ? scroll_bar_hit(ctx_, m.y, m.x) : 0;
    if (bar == kDrawLineDown || bar == kDrawLineUp) return hold_scroll_arrow(bar, m.y);
    mouse_wait_release(ctx_);
    if (bar != 0) {
      scroll(bar);
      return;
    }
    for (int i = 0; i < doc_.hot_area_count; ++i) {
      const HotArea& area = doc_.hot_areas[size_t(i)];
      if (m.y == area.row && m.x >= area.first_column && m.x <= area.last_column)
        return dispatch_action(area.command, CardRef{area.target_topic, uint8_t(area.target_card)});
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
    if (scroll(mode) <= 0) return mouse_wait_release(ctx_);
    uint32_t next = pc::clock_ticks(ctx_.machine) + kArrowRepeatDelay;
    for (;;) {
      const MouseButtons m = mouse_read(ctx_);
      if (!(m.buttons & 1)) return;
      if (m.x != 79 || m.y != row) pc::mouse_move(ctx_.machine, 79, row);
      // A long wait between two looks at the button still gives a line for
      // every tick that passed.
      for (const uint32_t now = pc::clock_ticks(ctx_.machine); now >= next; ++next) {
        if (scroll(mode) <= 0) return mouse_wait_release(ctx_);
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

  void follow() {
    if (!text_card()) return;
    const LinkNode* node = links().selection();
    if (!node) return;
    if (node->kind == kLinkInputField) {
      if (enter_field(ctx_, node->code.field) == kFeatureUnavailable) return refuse();
      draw_card_text(ctx_, kDrawKeepLinks);
      paint_link(ctx_, *node, true);
      return;
    }
    if (node->kind == kLinkMore) return go_to_ref(doc_.more_ref);
    LinkDestination t = link_target(*node);
    if ((t.code & 0xFF) == 'A') {
      CardRef jump;
      const int result = run_action_list(ctx_, t.ref, 'A', jump);
      if (result == kFeatureUnavailable) return refuse();
      return handle_list_result(result, jump);
    }
    if ((t.kind == 4 || t.kind == 5) && t.ref_valid && on_current(t.ref.topic, t.ref.card))
      t.kind -= 3;
    if (t.kind == 1 || t.kind == 2) return jump_within_card(t);
    if ((t.kind >= 3 && t.kind <= 5) && t.ref_valid)
      go_to(t.ref.topic, t.ref.card, t.kind == 4 ? t.line : 0, t.kind == 5 ? t.label + 1 : 0);
  }

  void jump_within_card(const LinkDestination& t) {
    if (!card_text_scrolls(doc_)) return;
    int line = t.line;
    if (t.kind == 2) {
      line = -1;
      for (int i = 0; i < doc_.label_count; ++i)
        if (doc_.label_id[size_t(i)] == t.label) {
          line = doc_.label_line[size_t(i)];
          break;
        }
      if (line < 0) return;
    }
    if (line >= doc_.line_count) return;
    history_push(ctx_);
    doc_.top_line = int16_t(line);
    draw_card_text(ctx_, kDrawWindow);
    links().selected = -1;
    select_link(ctx_, links().nodes.empty() ? -1 : 0);
  }

  void dispatch(int command) {
    switch (command) {
      case cmd::kMenu: {
        // The bar opens alone, no drop-down yet; a choice is carried out as
        // the command it names, whatever else comes back does nothing.
        const int choice = run_menu(ctx_);
        if (choice == kFeatureUnavailable) return refuse();
        switch (choice) {
          case cmd::kHelp: case cmd::kQuit: case cmd::kPrint: case cmd::kNotepad:
          case cmd::kColours: case cmd::kSearch: case cmd::kNextHit: case cmd::kPreviousHit:
            return dispatch(choice);
          default:
            return;
        }
      }
      case cmd::kHelp:
        if (!pc::is_text_mode(ctx_.machine.video_mode)) return;
        // A document that names a help card sends F1 there, even when the
        // reference is broken: that is refused with the beep like any other.
        if (doc_.doc_flags_c & kFlagCHelpCard) {
          ctx_.dialog.document_f1_request = true;
          return;
        }
        help_show(ctx_, kNavigationHelp);
        return;
      case cmd::kFollow:
        return follow();
      case cmd::kHome:
        if (text_card() && doc_.top_line > 0) {
          scroll(kDrawFirstPage);
          return;
        }
        return go_home();
      case cmd::kOrigin:
        return go_to_ref(doc_.origin_ref);
      case cmd::kPageUp:
        if (doc_.top_line > 0) scroll(kDrawPageUp);
        return;
      case cmd::kReturn:
        return start_return();
      case cmd::kNextLink:
        return move_selection(next_link(doc_, links(), false), kDrawLineDown, true);
      case cmd::kPreviousLink:
        return move_selection(previous_link(doc_, links(), false), kDrawLineUp, true);
      case cmd::kPageDown:
        if (text_card() && doc_.top_line + doc_.text_rows >= doc_.line_count &&
            (doc_.card_flags & (1u << (kCardFirstRefBit + 1))))
          return go_to_ref(doc_.more_ref);
        scroll(kDrawPageDown);
        return;
      case cmd::kEnd:
        scroll(kDrawLastPage);
        return;
      case cmd::kLinkBelow:
        return move_selection(next_link(doc_, links(), true), kDrawLineDown,
                              doc_.top_line + doc_.text_rows < doc_.line_count);
      case cmd::kLinkAbove:
        return move_selection(previous_link(doc_, links(), true), kDrawLineUp, doc_.top_line > 0);
      case cmd::kNextCard:
        return go_to_ref(doc_.next_ref);
      case cmd::kPreviousCard:
        return go_to_ref(doc_.prev_ref);
      case cmd::kQuit:
        if (!(doc_.doc_flags_b & kFlagBNoQuitKey)) done_ = true;
        return;
      case cmd::kPrint:
        if (doc_.doc_flags_b & (kFlagBNoPrintKey | kFlagBNoPrinting)) return;
        return print();
      case cmd::kNotepad:
        if (!text_card() || run_notepad(ctx_) == kFeatureUnavailable) refuse();
        return;
      case cmd::kColours:
        if (!text_card() || run_colour_setup(ctx_) == kFeatureUnavailable) refuse();
        return;
      case cmd::kSearch:
      case cmd::kNextHit:
      case cmd::kPreviousHit:
      case cmd::kClearHilite:
        if (run_search(ctx_, command) == kFeatureUnavailable) refuse();
        return;
      default:
        return;
    }
  }

  void print() {
    if (run_print(ctx_) == kFeatureUnavailable) refuse();
  }

  // Codes from action lists, events and hot areas.
  void dispatch_action(int code, const CardRef& target) {
    switch (code) {
      case act::kJump:
        return jump_to(target, 0, 0);
      case act::kNext: return dispatch(cmd::kNextCard);
      case act::kHome: return go_home();
      case act::kQuit: done_ = true; return;
      case act::kColor: return dispatch(cmd::kColours);
      case act::kHelp: return dispatch(cmd::kHelp);
      case act::kMenu: return dispatch(cmd::kMenu);
      case act::kSearch: return dispatch(cmd::kSearch);
      case act::kNotepad: return dispatch(cmd::kNotepad);
      case act::kPrint: return print();
      case act::kSearchNext: return dispatch(cmd::kNextHit);
      case act::kSearchPrevious: return dispatch(cmd::kPreviousHit);
      case act::kBack: return dispatch(cmd::kReturn);
      case act::kPrevious: return dispatch(cmd::kPreviousCard);
      case act::kEvent: {
        if (target.topic == 0) return;
        CardRef jump;
        const int result = run_card_event(ctx_, target, 0, jump);
        if (result == kFeatureUnavailable) return refuse();
        return handle_list_result(result, jump);
      }
      case act::kOrigin: return dispatch(cmd::kOrigin);
      default:
        return;
    }
  }
};

}  // namespace

void reading_loop(Context& ctx, int start_line, int label) {
  if (!ctx.document) return;
  ReadingLoop loop(ctx);
  loop.run(start_line, label);
}

void run_reading_loop(Context& ctx) { reading_loop(ctx, 0, 0); }

}  // namespace htx
