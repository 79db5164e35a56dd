// Carrying a move out: leaving the current card, entering the target, and
// drawing a card again.
#include "engine/actions/actions.h"
#include "engine/actions/picture_card.h"
#include "engine/content/hotspot_marker.h"
#include "engine/content/pictures.h"
#include "engine/content/bars.h"
#include "engine/content/card_text.h"
#include "engine/content/content_state.h"
#include "engine/content/link_list.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_errors.h"
#include "engine/document/document_state.h"
#include "engine/document/volume_files.h"
#include "engine/loop/history.h"
#include "engine/loop/navigator.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/input.h"

namespace htx {

namespace {

// The whole screen afresh: the card colour, then bars and frame.
void draw_screen(Context& ctx) {
  DocumentState& doc = *ctx.document;
  clear_screen(ctx, colour(ctx, kNormalText));
  ctx.content.title.saved = false;
  draw_bars(ctx);
  doc.redraw_all = 0;
  doc.card_flags &= uint16_t(~kCardDrawn);
}

}  // namespace

bool redraw_card(Context& ctx, bool whole_screen) {
  DocumentState& doc = *ctx.document;
  if (doc.card_type != kTextCard) return false;
  if (whole_screen || doc.redraw_all) draw_screen(ctx);
  blink_off(ctx);
  LinkList& links = ctx.content.links;
  // The link selected before is found again by its place in the card text.
  const LinkNode* selected = links.selection();
  const bool had_selection = selected != nullptr;
  const LinkNode before = had_selection ? *selected : LinkNode{};
  draw_card_title(ctx, false);
  drop_links(links, -1);
  draw_card_text(ctx, kDrawWindow);
  doc.card_flags |= kCardDrawn;
  int select = links.nodes.empty() ? -1 : 0;
  for (size_t i = 0; had_selection && i < links.nodes.size(); ++i)
    if (links.nodes[i].kind == before.kind && links.nodes[i].position == before.position) {
      select = int(i);
      break;
    }
  links.selected = -1;
  select_link(ctx, select);
  return true;
}

bool Navigator::enter_first_card(int line, int label) {
  target_ = {doc_.current_topic, doc_.current_card, line, label, 0};
  // Whatever stood on the screen before belongs to no card.
  doc_.redraw_all = 1;
  failed_ = !enter_card();
  return !failed_;
}

bool Navigator::enter_card() {
  clear_hotspots(ctx_.content.hotspots);
  mouse_save_pos(ctx_);
  if (!read_card_header(ctx_)) return false;
  const bool returning = returning_;
  returning_ = false;
  doc_.current_topic = int16_t(target_.topic);
  doc_.current_card = int16_t(target_.card);
  if (doc_.card_type == kPictureCard) return enter_picture_card(returning);
  if (doc_.card_type != kTextCard) {
    // Cards of a kind this reader does not know: nothing is drawn and no
    // link of the card left behind stays selectable.
    drop_links(ctx_.content.links, -1);
    return true;
  }
  // A text card is shown on the text screen; coming back from a picture
  // redraws everything.
  if (leave_graphics(ctx_)) mouse_restore_pos(ctx_);
  int line = target_.line;
  int label = target_.label;
  if (!card_text_scrolls(doc_)) line = label = 0;  // such a card always shows its top
  if (!open_at_line(ctx_, line, label)) return false;
  run_entry_event();
  if (run_ended(ctx_)) return true;  // the card is left as the event left the screen
  // The event may have shown a picture or an animation: the card is drawn
  // on the text screen all the same.
  if (leave_graphics(ctx_)) mouse_restore_pos(ctx_);
  draw_entered_card(returning);
  return true;
}

bool Navigator::enter_picture_card(bool returning) {
  drop_links(ctx_.content.links, -1);
  doc_.redraw_all = 1;
  CardRef target;
  const int shown = show_picture_card(ctx_, target);
  if (shown == kPictureQuit) {
    actions_.carry_out({ActionCode::kQuit, {}});
    return true;
  }
  if (shown == kPictureJump) {
    jump(target);
    return true;
  }
  if (shown != kPictureShown) return picture_not_shown();
  mouse_restore_pos(ctx_);
  // Coming back, the marker stands on the hotspot it stood on before.
  HotspotState& hotspots = ctx_.content.hotspots;
  step_hotspot(hotspots, 0, returning ? saved_selection_ : 0, ctx_.input.mouse_state != 0,
               hotspot_screen(ctx_), ctx_.machine.graphics, ctx_.machine.video_ram);
  pc::present(ctx_.machine);
  return true;
}

// A picture card that shows nothing because a performer failed (its
// picture file is missing from the author's disk, or the display lacks its
// mode) takes the reader back to the card it came from, with the message
// naming a missing file, rather than ending the whole reading without a
// word. Only the first card, which has nowhere to go back to, still ends
// it, and says why.
bool Navigator::picture_not_shown() {
  if (!ctx_.actions.failed_flag) return false;
  const bool missing = !ctx_.current_file_name.empty() && find_resource_file(ctx_) == 0;
  if (missing && ctx_.last_error == 0) ctx_.last_error = kErrUnableToFind;
  if (doc_.history_top < 0) return false;  // the run ends, with that message
  if (!missing) beep(ctx_);
  // The card was never shown: its exit event does not run on the way back.
  doc_.exit_event_ref = CardRef{};
  start_return();
  return true;
}

void Navigator::run_entry_event() {
  if (!doc_.entry_event_ref.valid()) return;
  const ActionResult result = run_card_event(ctx_, doc_.entry_event_ref, target_.event_argument);
  if (run_ended(ctx_)) return;
  if (result.code == ActionCode::kJump) return jump(result.target);
  if (result.code != ActionCode::kNone) actions_.carry_out(result);
}

void Navigator::draw_entered_card(bool returning) {
  // A scrolling card has the scroll-bar column, a fixed one has not.
  const int scrolls = card_text_scrolls(doc_) ? 1 : 0;
  if (scrolling_card_before_ != scrolls) doc_.redraw_all = 1;
  scrolling_card_before_ = scrolls;
  if (doc_.redraw_all) draw_screen(ctx_);
  LinkList& links = ctx_.content.links;
  if (!(doc_.card_flags & kCardDrawn)) {
    draw_card_title(ctx_, false);
    drop_links(links, -1);
    draw_card_text(ctx_, kDrawWindow);
    doc_.card_flags |= kCardDrawn;
  }
  links.selected = -1;
  const int count = int(links.nodes.size());
  int select = count > 0 ? 0 : -1;
  if (returning && saved_selection_ < count) select = saved_selection_;
  select_link(ctx_, select);
}

void Navigator::carry_out_pending() {
  if (!go_pending_) return;
  if (target_.event_argument != 'A') return leave_card();
  go_pending_ = false;
  const CardRef key{int16_t(target_.topic), uint8_t(target_.card)};
  const ActionResult result = run_action_list(ctx_, key, 'A');
  if (run_ended(ctx_)) return;
  if (result.code == ActionCode::kJump) return jump(result.target);
  if (result.code != ActionCode::kNone) actions_.carry_out(result);
}

void Navigator::leave_card() {
  go_pending_ = false;
  if (doc_.exit_event_ref.valid() && !target_.search_hit) {
    const ActionResult result = run_card_event(ctx_, doc_.exit_event_ref, 0);
    if (run_ended(ctx_)) return;  // the card is not left
    if (result.code == ActionCode::kJump) {
      // The event's jump replaces the target; back turns the move into a return.
      const CardRef& jump = result.target;
      if (jump.topic < 0) {
        start_return();
        if (!go_pending_) return;
        go_pending_ = false;
      } else if (jump.valid()) {
        target_ = {jump.topic, jump.card, 0, 0, 0};
      }
    } else if (result.code != ActionCode::kNone) {
      returning_ = false;
      actions_.carry_out(result);
      return;
    }
  }
  if (!locate_card(ctx_, target_.topic, target_.card)) {
    // The target could not be found: stay here; any error shows next turn.
    returning_ = false;
    return;
  }
  if (!returning_) history_push(ctx_);
  if (!enter_card()) failed_ = true;
}

}  // namespace htx
