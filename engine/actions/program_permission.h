// The user's word on a program a document wants to start. A document must
// never start a program the user did not allow: by default the user is
// asked the first time each program (or command line) is wanted.
#pragma once

#include <string_view>

namespace htx {

struct Context;

enum class ProgramKind { program, command_line, shell };

// True when the program may run. Asks with a box naming it when the
// policy is to ask and the user has not answered for it in this run.
bool program_allowed(Context& ctx, ProgramKind kind, std::string_view name);

}  // namespace htx
