#include "engine/document/card_argument.h"

namespace htx {

std::optional<CardArgument> parse_card_argument(std::string_view text) {
  int digits[2] = {0, 0};
  int values[2] = {0, 0};
  int part = 0;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (++digits[part] > (part == 0 ? 4 : 3)) return std::nullopt;
      values[part] = values[part] * 10 + (ch - '0');
    } else if (ch == '-') {
      // A minus after an empty part, or a second minus, is no card argument.
      if (digits[part] == 0 || part == 1) return std::nullopt;
      part = 1;
    }
  }
  if (part != 1 || digits[1] == 0) return std::nullopt;
  if (values[0] == 0 || values[1] < 1 || values[1] > 256) return std::nullopt;
  return CardArgument{values[0], values[1] - 1};
}

}  // namespace htx
