// Where the program file lives and what its own files are called: the
// configuration file is the program's stem with CFG after it.
#pragma once

#include <string>
#include <string_view>

namespace htx {

// Directory of the program file with its trailing backslash, or ".\" when
// the path has no backslash.
std::string program_dir_of(std::string_view dos_program_path);

// The base name up to and including its last dot, or the whole base name and
// a dot when it has none ("READER.EXE" -> "READER.", "reader" -> "reader.").
std::string program_stem_of(std::string_view dos_program_path);

}  // namespace htx
