// A fresh run over a temporary directory: the machine, DOS on the default
// drive map with that directory as the current one, and the context with
// its buffers. The document and project fixtures build on it.
#pragma once

#include <memory>
#include <string>

#include "engine/context.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"

namespace htx::test {

struct TempDirRun {
  TempDirRun();

  // The DOS path of a file in the temporary directory.
  std::string dos_path(const std::string& relative) const;

  TempDir temp;
  pc::Machine machine;
  std::unique_ptr<dos::Dos> dos;
  std::unique_ptr<Context> ctx;
};

}  // namespace htx::test
