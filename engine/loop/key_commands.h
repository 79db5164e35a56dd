// The reading loop's key tables: a BIOS key word becomes a command code.
// Table A is the usual one; documents that ask for it use table B, where
// the arrows move the selection bar; a third table holds the keys both share.
#pragma once

#include <cstdint>

#include "engine/loop/commands.h"

namespace htx {

// The command for `key` (kNone: none): table B when `table_b`, else table A,
// then the shared table.
Command key_command(uint16_t key, bool table_b);

}  // namespace htx
