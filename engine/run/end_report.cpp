#include "engine/run/end_report.h"

#include "engine/context.h"
#include "engine/ui/messages.h"

namespace htx {

std::string end_of_run_line(const Context& ctx, std::string_view program) {
  if (!ctx.screen.owned) return "";
  std::string text;
  if (ctx.last_error > 0) {
    text = console_message(ctx, ctx.last_error, "");
  } else if (ctx.last_error == -1 && !ctx.error_text.empty()) {
    text = console_message(ctx, ctx.messages.catalogue->fatal_message, "");
  }
  if (text.empty()) return "";
  return std::string(program) + ": " + text + "\n";
}

}  // namespace htx
