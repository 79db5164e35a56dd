// The environment DOS programs see, and the command interpreter it names.
#include <cstdlib>

#include "platform/dos/dos_internal.h"

namespace htx::dos {

std::optional<std::string> Dos::getenv(std::string_view name) const {
  std::string key(name);
  if (key.empty() || key.find('\0') != std::string::npos) return std::nullopt;
  const char* value = std::getenv(key.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string Dos::comspec() const {
  auto value = getenv("COMSPEC");
  if (value && !value->empty()) {
    // Set on Linux it is usually a Linux path; set the DOS way it is one.
    return value->find('/') != std::string::npos ? to_dos_path(*value) : *value;
  }
  auto shell = getenv("SHELL");
  if (shell && !shell->empty() && shell->front() == '/') return to_dos_path(*shell);
  return to_dos_path("/bin/sh");
}

}  // namespace htx::dos
