// DOS as the engine sees it, on a Linux file system: drive letters mapped to
// directories, backslash paths, 8.3 names found whatever their case on disk,
// find-first, the current drive and directory, the environment and running
// programs. Every path handed in or out here is a DOS path; Linux paths exist
// only inside this module and at the program's edge (to_dos_path).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace htx::dos {

class Dos;

}  // namespace htx::dos
