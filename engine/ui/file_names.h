// Files named in messages as the user knows them. Inside the engine every
// path is a DOS path; a user on Linux typed a Linux path, and "Unable to
// find C:\TMP\BOOKS\MANUAL.HTX" names a file they never wrote. Messages show
// the name as typed (when the file is not there to take its name from) or
// the Linux form of the DOS path.
#pragma once

#include <string>
#include <string_view>

#include "engine/document/card_ref.h"

namespace htx {

struct Context;

// The user typed `typed` (a Linux path) for the file the engine calls
// `dos_path`.
void remember_typed_name(Context& ctx, std::string_view dos_path, std::string_view typed);

// A name that is no file (a card: "card 12-3 in manual.htx") put where a
// message takes its file name, to be shown as written.
void name_in_error(Context& ctx, std::string_view text);

// A card the document does not have (topic, 0-based card): "Unable to
// find" (code 4) with "card 12-3 in manual.htx" as the name.
void name_missing_card(Context& ctx, CardRef card);

// The name a message shows for a DOS path, in UTF-8: the typed name of a
// file that is not there, else the Linux form (platform/dos).
std::string shown_file_name(const Context& ctx, std::string_view dos_path);

}  // namespace htx
