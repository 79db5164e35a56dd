// Whether the user's locale speaks UTF-8, read from the environment as the
// C library would choose the character type's locale (LC_ALL, else
// LC_CTYPE, else LANG; the first that is set and not empty), without
// loading a locale: that costs a start-up more than all the rest of
// choosing how to draw, and the program uses no locale-dependent calls.
#pragma once

#include <string_view>

namespace htx::term {

// The locale name that decides the character type.
std::string_view character_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// True when the name's code set ("en_GB.UTF-8@euro" has "UTF-8") is UTF-8,
// in any of its spellings (UTF-8, utf8, UTF8). "C", "POSIX" and a name
// without a code set are not.
bool locale_is_utf8(std::string_view locale_name);

}  // namespace htx::term
