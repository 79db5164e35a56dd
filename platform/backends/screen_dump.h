// The screen as text, for tests and for anyone who wants to see what a run
// showed: the 25 x 80 characters as UTF-8, the attributes in hex, then the
// facts (mode, cursor, beeps, blink) as `name value` lines.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace htx {

std::string screen_dump_text(const pc::Machine& machine);

// False with a one-line reason in `error` when the file cannot be written.
bool write_screen_dump(const pc::Machine& machine, const std::string& path, std::string& error);

}  // namespace htx
