// Where the program file lives and what its own files are called: the
// configuration file is the program's stem with CFG after it.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace htx {

// Directory of the program file with its trailing backslash, or ".\" when
// the path has no backslash.
std::string program_dir_of(std::string_view dos_program_path);

// The base name up to and including its last dot, or the whole base name and
// a dot when it has none ("READER.EXE" -> "READER.", "reader" -> "reader.").
std::string program_stem_of(std::string_view dos_program_path);

// The drive map for the run: the one given, plus a drive for the program's
// own directory when none of the given drives holds it (the last free
// letter from Z: down), so that the program file, the document appended to
// it and its configuration file all have DOS names. An empty map (C: is the
// root) holds every file already.
dos::DriveMap drives_with_program_dir(dos::DriveMap drives, std::string_view linux_program_path);

}  // namespace htx
