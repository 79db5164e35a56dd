#include "tools/bundle/self_contained.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "reader/appended_document.h"

extern char** environ;

namespace htx::tools {
namespace {

namespace fs = std::filesystem;

bool read_whole_file(const std::string& path, std::vector<char>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// Runs `strip` on the copy (an argument list, no shell). A missing strip is
// not an error here: the size check after it decides.
void strip_symbols(const std::string& path) {
  std::vector<std::string> args = {"strip", "--strip-all", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "strip", nullptr, nullptr, argv.data(), environ) != 0) return;
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

bool make_self_contained_program(const BundleRequest& request, std::string& error) {
  std::vector<char> document;
  if (!read_whole_file(request.document_path, document, error)) return false;

  // Build beside the output and rename at the end, so a failure never leaves
  // a half-written program under the name the author asked for.
  const std::string temporary = request.output_path + ".partial";
  std::error_code ec;
  fs::copy_file(request.reader_path, temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + request.reader_path + ": " + ec.message();
    return false;
  }
  auto program_size = fs::file_size(temporary, ec);
  if (!ec && program_size > kMaxAppendedOffset) {
    strip_symbols(temporary);
    program_size = fs::file_size(temporary, ec);
  }
  if (ec) {
    error = "cannot read " + temporary + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  if (program_size > kMaxAppendedOffset) {
    error = "the reader program is " + std::to_string(program_size) +
            " bytes even without symbols; a self-contained program needs it under 16 MiB";
    fs::remove(temporary, ec);
    return false;
  }

  const auto trailer = make_trailer(static_cast<uint32_t>(program_size));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::app);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
    out.write(reinterpret_cast<const char*>(trailer.data()), trailer.size());
    if (!out.flush()) {
      error = "cannot write " + temporary;
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::permissions(temporary, fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec, ec);
  fs::rename(temporary, request.output_path, ec);
  if (ec) {
    error = "cannot write " + request.output_path + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace htx::tools
