// DOS wildcard matching of one name: the pattern and the name are each cut
// at their last dot into a name part and an extension; `*` matches the rest
// of its part, `?` one character (or nothing once the part has ended), and
// letters compare case-insensitively. So "*.*" matches names without a dot,
// and "*" only those.
#pragma once

#include <string_view>

namespace htx::dos {

bool dos_wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace htx::dos
