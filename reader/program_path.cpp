#include "reader/program_path.h"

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

}  // namespace htx
