// Until the terminal backend is part of the build, asking for it is a clear
// error rather than a link failure. It disappears by itself once the real
// backend's source is there.
#if !__has_include("platform/backends/terminal/terminal_host.cpp")

#include "platform/backends/terminal/terminal_host.h"

namespace htx {

std::unique_ptr<pc::Host> make_terminal_host(pc::Machine& machine, std::string& error) {
  error = "this build has no terminal backend (use --headless)";
  return nullptr;
}

}  // namespace htx

#endif
