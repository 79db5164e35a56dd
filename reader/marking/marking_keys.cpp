#include "reader/marking/marking_keys.h"

#include "engine/context.h"
#include "engine/document/document_flags.h"
#include "engine/loop/key_commands.h"
#include "engine/ui/input.h"

namespace htx {

MarkingAction marking_key_action(Context& ctx, uint16_t key) {
  const DocumentState& doc = *ctx.document;
  for (int i = 0; i < doc.hot_area_count; ++i) {
    const HotArea& area = doc.hot_areas[size_t(i)];
    if (!hot_area_key_matches(area.key, key, letter_keys_off(doc))) continue;
    switch (ActionCode(area.command)) {
      case ActionCode::kPrint: return {MarkingAction::kPrint};
      case ActionCode::kMenu: return {MarkingAction::kMenu};
      case ActionCode::kHelp: return {MarkingAction::kHelp};
      case ActionCode::kQuit: return {MarkingAction::kLeave, Command::kQuit};
      default: return {};  // the area's other commands wait for the reading
    }
  }
  if (key == keys::kCtrlC) return {MarkingAction::kCopy};
  switch (key_command(key, uses_key_table_b(doc))) {
    case Command::kMenu: return {MarkingAction::kMenu};
    case Command::kHelp: return {MarkingAction::kHelp};
    case Command::kQuit: return {MarkingAction::kLeave, Command::kQuit};
    case Command::kPrint:
      // A document that turns the print key off means it here too.
      return print_key_disabled(doc) ? MarkingAction{} : MarkingAction{MarkingAction::kPrint};
    default: return {};
  }
}

}  // namespace htx
