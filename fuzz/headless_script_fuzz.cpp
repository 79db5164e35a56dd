// Key scripts come from users' files: any bytes must give steps or a clear
// error, and the steps must play through the host without harm.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/screen_dump.h"
#include "platform/pc/cp437.h"
#include "platform/pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)htx::pc::utf8_to_cp437(text);
  std::vector<htx::headless::ScriptStep> steps;
  std::string error;
  if (!htx::headless::parse_script(text, steps, error)) return 0;
  // Dumps and screenshots would write files named by the input: leave them out.
  using Kind = htx::headless::ScriptStep::Kind;
  std::erase_if(steps, [](const auto& s) { return s.kind == Kind::dump || s.kind == Kind::screenshot; });
  htx::pc::Machine machine;
  htx::headless::HeadlessHost host(std::move(steps));
  machine.host = &host;
  for (int i = 0; i < 4096 && !machine.input_ended; ++i) {
    if (i % 3 == 2)
      htx::pc::mouse_poll(machine);
    else if (i % 7 == 6)
      htx::pc::wait_ticks(machine, 5, true);
    else
      htx::pc::bios_key_poll(machine);
  }
  (void)htx::screen_dump_text(machine);
  return 0;
}
