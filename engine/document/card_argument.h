// The card argument TOPIC-CARD as users and authors type it: on the
// reader's and the simulator's command lines, in a project's settings and in
// bar buttons. The card counts from 1 where it is typed and from 0 inside.
#pragma once

#include <optional>
#include <string_view>

namespace htx {

struct CardArgument {
  int topic = 0;       // 1 to 9999
  int card_index = 0;  // 0-based inside the program (the user types 1 to 256)
};

// TOPIC is 1 to 4 digits and not 0, CARD 1 to 3 digits valued 1..256, joined
// by one minus sign; any other character is skipped wherever it stands.
std::optional<CardArgument> parse_card_argument(std::string_view text);

}  // namespace htx
