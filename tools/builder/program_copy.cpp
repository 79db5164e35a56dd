#include "tools/builder/program_copy.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/document/appended_document.h"
#include "tools/builder/file_output.h"

extern char** environ;

namespace htx::build {
namespace {

namespace fs = std::filesystem;

bool read_file(const std::string& path, Bytes& bytes, std::string& why) {
  std::string contents;
  if (!read_whole_file(path, contents, why)) return false;
  bytes.assign(contents.begin(), contents.end());
  return true;
}

// Runs strip on a file (an argument list, no shell); true when it ran and
// succeeded.
bool strip_symbols(const std::string& path) {
  std::vector<std::string> args = {"strip", "--strip-all", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "strip", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool read_program_copy(const std::string& path, Bytes& program, std::string& error) {
  std::string why;
  if (!read_file(path, program, why)) {
    error = "cannot read program " + path + ": " + why;
    return false;
  }
  if (program.size() <= kMaxAppendedOffset) return true;

  std::error_code ec;
  const fs::path copy =
      fs::temp_directory_path(ec) / ("htxbuild-program-" + std::to_string(getpid()));
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  const bool stripped = !ec && strip_symbols(copy.string()) && read_file(copy.string(), program, why);
  fs::remove(copy, ec);
  if (!stripped) {
    error = "program " + path + " is " + std::to_string(program.size()) +
            " bytes and could not be stripped; a self-contained document needs a program under 16 MiB";
    return false;
  }
  if (program.size() > kMaxAppendedOffset) {
    error = "program " + path + " is " + std::to_string(program.size()) +
            " bytes even without symbols; a self-contained document needs a program under 16 MiB";
    return false;
  }
  return true;
}

}  // namespace htx::build
