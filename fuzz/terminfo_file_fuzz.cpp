// Any bytes as a terminal's compiled description: it is refused, or every
// capability asked of it is a number or a string read from inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/backends/terminal/terminal_session.h"
#include "platform/backends/terminal/terminfo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto description = htx::term::TerminfoDescription::parse(std::span<const uint8_t>(data, size));
  if (!description) return 0;
  for (size_t index = 0; index < 600; ++index) {
    if (const auto n = description->number(index); n && *n < 0) std::abort();
    if (const auto s = description->string(index); s && s->size() >= size) std::abort();
  }
  (void)htx::term::capabilities_of(*description);
  return 0;
}
