// Picks the backend the host options ask for and gives the machine its host.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/backend.h"
#include "platform/backends/host_options.h"
#include "platform/pc/machine.h"

namespace htx {

// Headless when asked (or when a key script is given), the window when
// asked, else the terminal when standard input and output are one, else the
// window when there is a display; machine.host (and machine.sound) are set
// for the result. Null with one line in `error` when the key script cannot
// be read or parsed, the sound log cannot be created, or there is nothing to
// run on. The --dump, --screenshot and sound log work with every backend.
std::unique_ptr<Backend> make_host(const HostOptions& options, pc::Machine& machine,
                                   std::string& error);

}  // namespace htx
