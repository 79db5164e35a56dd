// A context of a fuzz target's own: a machine, DOS on the default drive map
// with `cwd` as the current directory, and the run's buffers. A target keeps
// it as a static for the whole fuzzing run.
#pragma once

#include <string>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace htx::fuzz {

struct FuzzContext {
  explicit FuzzContext(const std::string& cwd = "/");

  pc::Machine machine;
  dos::Dos dos;
  Context ctx;
};

}  // namespace htx::fuzz
