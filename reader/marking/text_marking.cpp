#include "reader/marking/text_marking.h"

#include <algorithm>

#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/copying.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/input.h"
#include "engine/ui/printing.h"
#include "platform/pc/machine.h"
#include "reader/marking/marking_keys.h"

namespace htx {

namespace {

enum MarkState { kNoBlock = 0, kMarking = 1, kFixed = 2 };

struct Cell {
  int line = 0;
  int col = 0;
  auto operator<=>(const Cell&) const = default;
};

class TextMarking {
 public:
  TextMarking(Context& ctx, uint16_t first_key)
      : ctx_(ctx), doc_(*ctx.document), first_key_(first_key), by_keys_(first_key != 0) {}

  Command run() {
    if (printing_disabled(doc_)) return Command::kNone;
    begin();
    if (run_ended(ctx_)) return Command::kNone;
    if (by_keys_) on_key(first_key_, true);
    while (!leaving_) {
      if (!by_keys_ && state_ == kMarking && !shift_down(ctx_)) fix();
      const uint16_t key = key_poll(ctx_);
      if (run_ended(ctx_)) return Command::kNone;  // the screen stays as it stood
      if (key != 0) on_key(key, shift_down(ctx_));
    }
    return end();
  }

 private:
  int row_of(int line) const { return doc_.rows_above + line - doc_.top_line; }
  Cell cursor_cell() const { return {doc_.top_line - doc_.rows_above + row_, col_}; }

  void begin() {
    limit_ = text_right_column(doc_);
    if (const LinkNode* sel = ctx_.content.links.selection()) {
      link_line_ = sel->line, link_col_ = sel->first_column;
      had_link_ = true;
    }
    // Marking shows every code in the normal text colour.
    ctx_.content.marking = true;
    draw_card_text(ctx_, kDrawKeepLinks);
    row_ = doc_.rows_above, col_ = doc_.text_left;
    if (by_keys_ && had_link_ && row_of(link_line_) >= doc_.rows_above && row_of(link_line_) <= doc_.text_bottom)
      row_ = row_of(link_line_), col_ = link_col_;
    if (!by_keys_) {
      while (shift_down(ctx_) && !run_ended(ctx_)) (void)key_poll(ctx_);
      discard_keys();
    }
    block_cursor(ctx_, true);
    set_cursor(ctx_, row_, col_);
  }

  void discard_keys() {
    while (pc::bios_key_ready(ctx_.machine)) (void)key_poll(ctx_);
  }

  void on_key(uint16_t key, bool shift) {
    // Without a lone Shift to watch, a key typed without it is the release.
    if (by_keys_ && state_ == kMarking && !shift) fix();
    if (is_movement_key(key)) {
      if (state_ == kFixed) return leave(Command::kNone);
      if (shift && state_ == kNoBlock) {
        state_ = kMarking;
        anchor_ = cursor_cell();
      }
      move(key);
      if (state_ == kMarking && !leaving_) paint_block();
      return;
    }
    if (shift) return;  // other keys count only without Shift
    act(marking_key_action(ctx_, key));
  }

  void act(MarkingAction action) {
    switch (action.kind) {
      case MarkingAction::kPrint: return print();
      case MarkingAction::kCopy: return copy();
      case MarkingAction::kMenu: return menu();
      case MarkingAction::kHelp: return help();
      case MarkingAction::kLeave: return leave(action.command);
      case MarkingAction::kNone: return;
    }
  }

  void fix() {
    state_ = kFixed;
    block_cursor(ctx_, false);
    (void)hide_cursor(ctx_);
  }

  MarkedBlock block() const {
    const Cell here = cursor_cell();
    const Cell a = std::min(anchor_, here), b = std::max(anchor_, here);
    return {a.line, a.col, b.line, b.col};
  }

  // --- moving ---------------------------------------------------------

  void scroll(int mode) {
    if (!card_text_scrolls(doc_)) return;
    if (draw_card_text(ctx_, mode) < 0) leave(Command::kNone);
  }

  // Up and Down move within the window and scroll at its edges; Home and
  // End go to the row's end, then the window's, then the text's.
  void move(uint16_t key) {
    const int top = doc_.rows_above, bottom = doc_.text_bottom, left = doc_.text_left;
    if (is_cursor_key(key, keys::kScanLeft)) {
      col_ = std::max(left, col_ - 1);
    } else if (is_cursor_key(key, keys::kScanRight)) {
      col_ = std::min(limit_, col_ + 1);
    } else if (is_cursor_key(key, keys::kScanUp)) {
      if (row_ > top) --row_;
      else scroll(kDrawLineUp);
    } else if (is_cursor_key(key, keys::kScanDown)) {
      if (row_ < bottom) ++row_;
      else scroll(kDrawLineDown);
    } else if (is_cursor_key(key, keys::kScanPgUp)) {
      scroll(kDrawPageUp);
    } else if (is_cursor_key(key, keys::kScanPgDn)) {
      scroll(kDrawPageDown);
    } else if (is_cursor_key(key, keys::kScanHome)) {
      if (col_ != left) col_ = left;
      else if (row_ != top) row_ = top;
      else scroll(kDrawFirstPage);
    } else if (is_cursor_key(key, keys::kScanEnd)) {
      if (col_ != limit_) col_ = limit_;
      else if (row_ != bottom) row_ = bottom;
      else scroll(kDrawLastPage);
    }
    if (state_ != kFixed && !leaving_) set_cursor(ctx_, row_, col_);
  }

  // The cells of the block in the marked-text colour, the rest of the
  // window in the normal text colour.
  void paint_block() {
    const MarkedBlock b = block();
    const Cell first{b.start_line, b.start_col}, last{b.end_line, b.end_col};
    const uint16_t marked = colour(ctx_, kMarkedText), normal = colour(ctx_, kNormalText);
    for (int row = doc_.rows_above; row <= doc_.text_bottom; ++row) {
      const int line = doc_.top_line - doc_.rows_above + row;
      for (int col = doc_.text_left; col <= limit_; ++col) {
        const Cell c{line, col};
        recolour(ctx_, row, col, 1, first <= c && c <= last ? marked : normal);
      }
    }
  }

  // --- the commands -----------------------------------------------------

  void print() {
    if (state_ != kFixed) return beep(ctx_);
    const MarkedBlock b = block();
    print_card(ctx_, {doc_.current_topic, uint8_t(doc_.current_card)}, &b);
    if (!run_ended(ctx_)) leave(Command::kNone);
  }

  void copy() {
    const MarkedBlock b = block();
    if (!copy_card_text(ctx_, state_ == kFixed ? &b : nullptr)) beep(ctx_);
    leave(Command::kNone);
  }

  void menu() {
    if (!ctx_.services.menu) return beep(ctx_);
    // The cursor stays out of the menu's way, and comes back after it.
    (void)hide_cursor(ctx_);
    const Command choice = ctx_.services.menu(ctx_);
    if (run_ended(ctx_)) return;
    if (state_ != kFixed) set_cursor(ctx_, row_, col_);
    switch (choice) {
      case Command::kHelp: return help();
      case Command::kQuit: case Command::kColours: return leave(choice);
      case Command::kPrint: return print();
      case Command::kNotepad: return notepad();
      default: return;
    }
  }

  void help() {
    if (has_help_card(doc_) && help_card_from_dialogs(doc_)) {
      ctx_.dialog.document_f1_request = true;
      return leave(Command::kNone);
    }
    (void)help_show(ctx_, kPrintHelp);
  }

  void notepad() {
    if (!ctx_.services.notepad) return beep(ctx_);
    const NotepadOutcome outcome = ctx_.services.notepad(ctx_);
    // The notepad may not take the reader elsewhere from here.
    if (!run_ended(ctx_) && outcome.kind != NotepadOutcome::Kind::kStay) beep(ctx_);
  }

  void leave(Command command) {
    leaving_ = true;
    result_ = command;
  }

  Command end() {
    // The block cursor goes whenever it is still shown (a fixed block has
    // put it away already).
    if (state_ != kFixed) {
      block_cursor(ctx_, false);
      (void)hide_cursor(ctx_);
    }
    state_ = kNoBlock;
    ctx_.content.marking = false;
    LinkList& links = ctx_.content.links;
    links.selected = -1;
    draw_card_text(ctx_, kDrawWindow);
    int select = -1;
    for (size_t i = 0; i < links.nodes.size(); ++i) {
      const LinkNode& n = links.nodes[i];
      if (had_link_ && n.line == link_line_ && n.first_column == link_col_) select = int(i);
    }
    if (select < 0 && !links.nodes.empty()) select = 0;
    select_link(ctx_, select);
    discard_keys();
    if (!by_keys_)
      while (shift_down(ctx_) && !run_ended(ctx_)) (void)key_poll(ctx_);
    return result_;
  }

  Context& ctx_;
  DocumentState& doc_;
  uint16_t first_key_;
  bool by_keys_;
  int state_ = kNoBlock;
  Cell anchor_;
  int row_ = 0, col_ = 0, limit_ = 79;
  bool had_link_ = false;
  int link_line_ = 0, link_col_ = 0;
  bool leaving_ = false;
  Command result_ = Command::kNone;
};

}  // namespace

Command mark_text(Context& ctx, uint16_t first_key) {
  if (!ctx.document) return Command::kNone;
  return TextMarking(ctx, first_key).run();
}

}  // namespace htx
