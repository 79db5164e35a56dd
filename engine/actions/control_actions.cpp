// JUMP, SET and WAITFOR: the performers that move the reader or change its
// settings without drawing.
#include "engine/loop/commands.h"
#include "engine/actions/media_actions.h"
#include "engine/actions/performers.h"
#include "engine/context.h"
#include "engine/loop/navigator.h"
#include "engine/document/card_loading.h"
#include "engine/shell/timer.h"
#include "engine/ui/input.h"

namespace htx {

bool resolve_jump_symbol(const Context& ctx, uint8_t symbol, CardRef& target) {
  if (!ctx.document) return false;
  const std::optional<CardRef> found = symbolic_target(*ctx.document, ActionCode(symbol));
  if (!found) return false;
  target = *found;
  return true;
}

bool resolve_jump(const Context& ctx, const RecordView& record, CardRef& target) {
  JumpRecord jump;
  if (!decode_jump(record.bytes, jump)) return false;
  if (!jump.explicit_target) return resolve_jump_symbol(ctx, jump.symbol, target);
  target = jump.target;
  return target.valid();
}

bool perform_set(Context& ctx, const RecordView& record) {
  std::vector<SetPair> pairs;
  if (!decode_set(record.bytes, pairs)) return false;
  ActionState& state = ctx.actions;
  for (const SetPair& pair : pairs) {
    switch (pair.setting) {
      case code_of(ActionCode::kDelay): state.delay_setting = pair.value; break;
      case code_of(ActionCode::kBlink): state.blink_setting = pair.value; break;
      case code_of(ActionCode::kFadeIn): state.fadein_setting = pair.value; break;
      case code_of(ActionCode::kFadeOut): state.fadeout_setting = pair.value; break;
      case code_of(ActionCode::kMode):
        // A mode the display cannot show ends the run, the failed flag
        // left as it was.
        if (!set_video_mode(ctx, pair.value)) return false;
        break;
      case code_of(ActionCode::kDraw): state.draw_setting = uint8_t(pair.value); break;
      default: break;  // settings this program does not know
    }
  }
  return true;
}

bool perform_wait_for(Context& ctx, const RecordView& record) {
  if (record.length() < kRecordHeaderBytes + 2) return false;
  const uint32_t ticks = uint32_t(record.bytes[3]) << 8 | record.bytes[4];
  const bool mouse = ctx.input.mouse_state == 1;
  if (mouse) mouse_show(ctx, true);
  // key_wait gives 0 only when the run ended.
  const bool ended = ticks != 0 ? wait_ticks(ctx, ticks) == WaitEnd::run_ended : key_wait(ctx) == 0;
  if (ended) return false;  // the list stops where the input ended
  if (mouse) mouse_show(ctx, false);
  return true;
}

bool perform_refresh(Context& ctx, const RecordView& record) {
  // Only a text card has text to draw again; on any other the run ends.
  if (record.length() <= kRecordHeaderBytes) return false;
  return redraw_card(ctx, record.bytes[3] == 1);
}

}  // namespace htx
