#include "platform/libs/loaded_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace htx {

void* open_loaded_library(const char* name, std::string& error) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) error = dlerror();
  return handle;
}

void* find_loaded_function(void* library, const char* library_name, const char* function,
                           std::string& error) {
  void* where = dlsym(library, function);
  if (where == nullptr) error = std::string(library_name) + " has no " + function;
  return where;
}

bool find_loaded_functions(void* library, const char* library_name,
                           std::span<const WantedFunction> wanted, std::string& error) {
  for (const WantedFunction& w : wanted) {
    *w.slot = find_loaded_function(library, library_name, w.name, error);
    if (*w.slot == nullptr) return false;
  }
  return true;
}

void unloaded_library_called(const std::string& error) {
  std::fprintf(stderr, "internal error: %s\n", error.c_str());
  std::abort();
}

}  // namespace htx
