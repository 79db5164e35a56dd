#include "fuzz/support/fuzz_context.h"

#include <cstdlib>

namespace htx::fuzz {

FuzzContext::FuzzContext(const std::string& cwd) : dos(dos::DriveMap{}, cwd), ctx(machine, dos) {
  // Without its buffers nothing can run: a fault of the target, not of an input.
  if (!ctx.buffers.allocate()) std::abort();
}

}  // namespace htx::fuzz
