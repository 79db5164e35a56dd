// The document a name on the command line means. The user types a Linux
// path (or a DOS path with a drive letter, for a document on a mapped
// drive); a directory stands for the first *.HTX file in it. The name as
// typed is remembered, so that a document that is not there is named in
// the message as the user wrote it.
#pragma once

#include <string>

namespace htx {

struct Context;

// The DOS path to open for the typed name, or "" when the name counts as
// not given (an extension other than .HTX, or a directory without a *.HTX
// file): start-up then goes on as without a name.
std::string document_from_typed_name(Context& ctx, const std::string& typed);

// Whether the typed name is a DOS path with a drive letter ("D:\TOUR.HTX",
// "d:tour"), taken as it is rather than as a Linux path.
bool is_dos_drive_path(const std::string& typed);

}  // namespace htx
