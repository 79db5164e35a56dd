// The last word of a run that ended on an error: the message box is gone
// once the screen is restored, so the same message is written to standard
// error as one line, where it stays in the shell.
#pragma once

#include <string>
#include <string_view>

namespace htx {

struct Context;

// "reader: Unable to find /tmp/books/manual.htx" (with a newline) after a
// run whose ending error was shown in a box; "" after a normal end, or when
// nothing was shown (the screen was never taken).
std::string end_of_run_line(const Context& ctx, std::string_view program);

}  // namespace htx
