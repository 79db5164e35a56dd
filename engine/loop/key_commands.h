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

// Whether `key` is a hot area's key. A button's key is a whole key word
// (Alt and a letter, a function key), or, for documents whose buttons take
// plain letters, the upper-case letter alone: then the character typed is
// the key, whatever key typed it. Only a document that asks for it (the
// flag that also turns off letter selection, `any_case`) takes a letter in
// either case.
bool hot_area_key_matches(uint16_t area_key, uint16_t key, bool any_case);

}  // namespace htx
