// Where a program process stands on Linux: its working directory and the
// path of its own program file, which both programs turn into DOS form at
// start-up (the current directory, the program's directory and its
// configuration file).
#pragma once

#include <string>

namespace htx {

// The working directory, "/" when it cannot be had.
std::string working_directory();

// The program file's own path (/proc/self/exe), else argv0 as given.
std::string own_program_path(const char* argv0);

}  // namespace htx
