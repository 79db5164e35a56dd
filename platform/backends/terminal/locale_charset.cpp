#include "platform/backends/terminal/locale_charset.h"

#include <cctype>
#include <string>

namespace htx::term {

std::string_view character_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* name : {lc_all, lc_ctype, lang})
    if (name != nullptr && *name != '\0') return name;
  return "C";
}

bool locale_is_utf8(std::string_view locale_name) {
  std::string_view codeset = locale_name;
  const size_t modifier = codeset.find('@');
  if (modifier != std::string_view::npos) codeset = codeset.substr(0, modifier);
  const size_t dot = codeset.find('.');
  // A bare "UTF-8" (as some systems set LC_CTYPE) is a code set alone.
  if (dot != std::string_view::npos) codeset = codeset.substr(dot + 1);
  std::string plain;
  for (char c : codeset)
    if (c != '-' && c != '_') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return plain == "utf8";
}

}  // namespace htx::term
