// What the fuzz targets that read one file of fuzzed bytes share: a
// context (fuzz_context.h) whose current directory is a temporary one, and
// the file written there afresh for each input. A target keeps one as a static for the whole fuzzing run, so an
// input costs one write and no set-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/project/project.h"
#include "fuzz/support/fuzz_context.h"
#include "platform/dos/dos.h"
#include "support/temp_dir.h"

namespace htx::fuzz {

class FileFuzzRun {
 public:
  // `relative` is the fuzzed file's place in the temporary directory; its
  // folder is made.
  explicit FileFuzzRun(std::string_view relative);

  test::TempDir temp;
  FuzzContext context{temp.path()};
  dos::Dos& dos = context.dos;
  Context& ctx = context.ctx;
  const std::string path;  // the fuzzed file, a Linux path

  // The file's contents replaced by the input.
  void write(const uint8_t* data, size_t size) const;
  std::string dos_path() const { return dos.to_dos_path(path); }
  // A project whose directory is `relative` in the temporary directory and
  // whose topic and field files end in .HTX.
  Project project_in(std::string_view relative) const;
};

}  // namespace htx::fuzz
