// The terminal backend: shows the machine's text screen on the terminal the
// program runs in and feeds it the keys and mouse reports typed there.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace htx {

// Takes the terminal on standard input and output and makes it the
// machine's host (machine.host is set). Null with a one-line reason in
// `error` when they are not a terminal.
std::unique_ptr<pc::Host> make_terminal_host(pc::Machine& machine, std::string& error);

}  // namespace htx
