#include "engine/context.h"

#include <cstdlib>

namespace htx {

void end_run(Context& ctx) {
  if (ctx.shutdown) ctx.shutdown(ctx);
  // A shutdown that returns would leave the program running without a
  // screen or files; end the process instead.
  std::exit(ctx.last_error < 0 ? 1 : ctx.last_error);
}

}  // namespace htx
