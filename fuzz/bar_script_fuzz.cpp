// Bar button scripts of any bytes (the first byte picks the bar and
// FASTBUTTONS): buttons and the bar string compiled, or a mistake told with
// its message and the script text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "engine/project/bar_script.h"
#include "fuzz/support/fuzz_context.h"

namespace {

// The bar string covers 80 columns in well-formed runs.
void check_bar_string(const htx::Context& ctx) {
  const uint8_t* b = ctx.buffers.work_buffer.data();
  size_t columns = 0, i = 1;
  while (i < size_t(1 + b[0])) {
    if (b[i] > 1 || b[i + 1] == 0) __builtin_trap();
    columns += b[i + 1];
    i += 2 + b[i + 1];
  }
  if (i != size_t(1 + b[0]) || columns != size_t(htx::kBarColumns)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static htx::fuzz::FuzzContext run;
  if (size == 0) return 0;
  htx::ProjectSettings settings;
  const std::string script(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) settings.switches |= htx::project_switch::kFastButtons;
  if (data[0] & 2) {
    settings.cbar = (data[0] & 4) ? 2 : 1;
    settings.tbar = (data[0] & 8) ? 1 : 0;
    settings.cbar_script = script;
  } else {
    settings.tbar_script = script;
  }
  htx::Context& ctx = run.ctx;
  ctx.last_error = 0;
  ctx.error_text.clear();
  std::vector<htx::BarButton> buttons;
  if (!htx::compile_buttons(ctx, settings, buttons)) {
    if (ctx.last_error != 19 || ctx.error_text.empty() || ctx.error_text[0] != '{') __builtin_trap();
    return 0;
  }
  for (const htx::BarButton& b : buttons)
    if (b.first_column >= htx::kBarColumns || b.end_column < b.first_column) __builtin_trap();
  if (htx::compile_bar_string(ctx, script))
    check_bar_string(ctx);
  else if (ctx.last_error != 18 || ctx.error_text.empty() || ctx.error_text[0] != '{')
    __builtin_trap();
  return 0;
}
