#include "support/temp_dir_run.h"

namespace htx::test {

TempDirRun::TempDirRun()
    : dos(std::make_unique<dos::Dos>(dos::DriveMap{}, temp.path())), ctx(std::make_unique<Context>(machine, *dos)) {
  ctx->buffers.allocate();
}

std::string TempDirRun::dos_path(const std::string& relative) const { return dos->to_dos_path(temp.file(relative)); }

}  // namespace htx::test
