// Writing the builder's output files on Linux, with the system's reason when
// a write fails (a missing directory, a full disk, no permission).
#pragma once

#include <cstddef>
#include <string>

namespace htx::build {

// Creates or replaces `path` with `size` bytes. An `executable` file gets the
// execute bits the user's umask allows, as a linker's output does. False
// with the system's reason ("No such file or directory") in `why`.
bool write_whole_file(const std::string& path, const void* data, size_t size, bool executable, std::string& why);

// The whole contents of a file; false with the system's reason in `why`.
bool read_whole_file(const std::string& path, std::string& contents, std::string& why);

}  // namespace htx::build
