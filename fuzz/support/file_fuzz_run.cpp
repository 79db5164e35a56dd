#include "fuzz/support/file_fuzz_run.h"

#include <fstream>

namespace htx::fuzz {

FileFuzzRun::FileFuzzRun(std::string_view relative) : path(temp.file(relative)) {
  const size_t slash = relative.rfind('/');
  if (slash != std::string_view::npos) temp.make_dir(relative.substr(0, slash));
}

void FileFuzzRun::write(const uint8_t* data, size_t size) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

Project FileFuzzRun::project_in(std::string_view relative) const {
  Project project;
  project.project_dir = dos.to_dos_path(temp.file(relative)) + "\\";
  project.settings.extension = "HTX";
  return project;
}

}  // namespace htx::fuzz
