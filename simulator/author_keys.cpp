#include "simulator/author_keys.h"

#include "engine/content/hotspot_marker.h"
#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "platform/pc/key_words.h"
#include "simulator/heap_report.h"
#include "simulator/hotspots/hotspot_editors.h"
#include "simulator/session.h"

namespace htx {
namespace {

constexpr uint16_t kF12 = 0x8600;
constexpr uint16_t kAltH = 0x2300;
constexpr uint16_t kAltM = 0x3200;
constexpr uint16_t kAltF4 = 0x6B00;
constexpr uint16_t kNoHotHelp = 1u << 5;  // flags B: F1 does nothing

bool picture_card(const Context& ctx) { return ctx.document->card_type == kPictureCard; }

void edit_hotspot(Context& ctx, SimulatorSession& session) {
  const uint16_t colour = ctx.actions.draw_setting;
  if (ctx.actions.ansi_active) return edit_rectangle_hotspot(ctx, session.hotspot_log, colour);
  edit_polygon_hotspot(ctx, session.hotspot_log, colour);
}

// The author tries the keyboard selection: with the mouse off, the marker
// stands on the first hotspot, where its goto point puts the pointer.
void toggle_mouse(Context& ctx, SimulatorSession& session) {
  if (!session.mouse_checked) {
    session.mouse_checked = true;
    session.mouse_found = ctx.input.mouse_state == 1;
  }
  if (session.mouse_found) ctx.input.mouse_state = ctx.input.mouse_state == 1 ? 0 : 1;
  const bool mouse_on = ctx.input.mouse_state == 1;
  if (!mouse_on) mouse_show(ctx, false);
  step_hotspot(ctx.content.hotspots, mouse_on ? -2 : 0, 0, false, hotspot_screen(ctx),
               ctx.machine.graphics, ctx.machine.video_ram);
  pc::present(ctx.machine);
}

}  // namespace

bool simulator_key(Context& ctx, SimulatorSession& session, uint16_t key) {
  if (key == kF12) {
    (void)msg_box(ctx, 0, heap_report_text());
    return true;
  }
  if (key == kAltH && picture_card(ctx)) {
    edit_hotspot(ctx, session);
    return true;
  }
  if (key == kAltM && shift_down(ctx)) {
    toggle_mouse(ctx, session);
    return true;
  }
  return false;
}

std::optional<Command> simulator_key_table_head(const Context& ctx, uint16_t key) {
  if (key == kAltF4) return Command::kSaveAndLeave;
  if (key == pc::key_of(pc::KeyName::F1) && (ctx.document->doc_flags_b & kNoHotHelp)) return Command::kNone;
  return std::nullopt;
}

bool simulator_command(Context& ctx, Command command) {
  switch (command) {
    case Command::kMenu:
    case Command::kHelp:
    case Command::kColours:
      ctx.last_error = kImaginationMessage;
      return true;
    case Command::kNotepad:
    case Command::kSearch:
    case Command::kNextHit:
    case Command::kPreviousHit:
    case Command::kClearHilite:
      return true;  // not in the simulator, and nothing to say about it
    default:
      return false;
  }
}

}  // namespace htx
