// The simulator's own keys and its answers to the commands it does not
// have: the heap report, the hotspot editor, the mouse toggle, leaving with
// the card handed back, and "Here we use our imagination..." for the
// reader's menu, help and colour setup.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/loop/program_services.h"

namespace htx {

struct Context;
struct SimulatorSession;

// F12, Alt-H over a picture card and Shift-Alt-M, before the bars' keys.
bool simulator_key(Context& ctx, SimulatorSession& session, uint16_t key);
// Alt-F4, and F1 when the project turned its help key off.
std::optional<Command> simulator_key_table_head(const Context& ctx, uint16_t key);
bool simulator_command(Context& ctx, Command command);

// The message the simulator gives for what only the reader has.
constexpr int16_t kImaginationMessage = 26;

}  // namespace htx
