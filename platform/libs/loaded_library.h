// A shared library loaded when a backend first needs it rather than at the
// program's start (the window's SDL2, the terminal's picture library): what
// a start loads, every start pays, and these bring dozens of libraries of
// their own. The backend defines the library's functions it calls, each
// going on to the function found here; the compiler checks those
// definitions against the library's own header.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

namespace htx {

// Opens the library by its file name (a soname, "libSDL2-2.0.so.0"); null
// with "LIBRARY: reason" in `error`. Never closed: its functions stay found.
void* open_loaded_library(const char* name, std::string& error);

// The address of a function of an opened library; null with a reason.
void* find_loaded_function(void* library, const char* library_name, const char* function,
                           std::string& error);

// Finds each function named in `wanted` and stores its address where the
// pair points; false with the reason at the first that is missing.
struct WantedFunction {
  const char* name;
  void** slot;
};
// One WantedFunction for the function pointer `record.name`, in the form
// POSIX gives for filling a function pointer from dlsym.
#define HTX_LOADED_FUNCTION(record, name) \
  ::htx::WantedFunction{#name, reinterpret_cast<void**>(&(record).name)},
bool find_loaded_functions(void* library, const char* library_name,
                           std::span<const WantedFunction> wanted, std::string& error);
inline bool find_loaded_functions(void* library, const char* library_name,
                                  std::initializer_list<WantedFunction> wanted, std::string& error) {
  return find_loaded_functions(library, library_name, std::span(wanted.begin(), wanted.size()), error);
}

// The end of a program whose backend called into a library that could not
// be loaded (its load was never checked): a fault of this program.
[[noreturn]] void unloaded_library_called(const std::string& error);

}  // namespace htx
