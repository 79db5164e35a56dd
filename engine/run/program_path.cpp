#include "engine/run/program_path.h"

namespace htx {

std::string program_dir_of(std::string_view path) {
  size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return ".\\";
  return std::string(path.substr(0, slash + 1));
}

std::string program_stem_of(std::string_view path) {
  size_t slash = path.rfind('\\');
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // A DOS program is NAME.EXE, whose stem is its name less "EXE"; a Linux
  // program usually has no extension at all, and cutting three characters
  // from "reader" would leave "rea", so the rule is the last dot instead.
  size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return std::string(base) + ".";
  return std::string(base.substr(0, dot + 1));
}

namespace {

// Whether the mapped directory `dir` (absolute, without a trailing slash
// unless it is the root) holds the absolute path `path`.
bool holds(std::string_view dir, std::string_view path) {
  if (dir == "/") return true;
  return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
         path[dir.size()] == '/';
}

}  // namespace

dos::DriveMap drives_with_program_dir(dos::DriveMap drives, std::string_view path) {
  if (drives.empty() || path.empty() || path.front() != '/') return drives;
  for (const auto& entry : drives)
    if (holds(entry.second, path)) return drives;
  const size_t slash = path.rfind('/');
  const std::string dir(slash == 0 ? std::string_view("/") : path.substr(0, slash));
  for (char letter = 'Z'; letter >= 'A'; --letter) {
    if (drives.count(letter) == 0) {
      drives[letter] = dir;
      break;
    }
  }
  return drives;
}

}  // namespace htx
