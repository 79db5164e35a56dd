// A card named on the inspector's command line: "12-3", the form the
// reader's command line and its messages use (card from 1), or "12 2", the
// form of a document source (card from 0).
#pragma once

#include <optional>
#include <string_view>

#include "engine/document/card_ref.h"

namespace htx::build {

// `first` and the word after it (`second`, null when there is none); `used`
// is how many words after `first` were taken. Nothing when the words are
// not a card: letters, a topic outside 1 to 9999, a card outside its range.
std::optional<CardRef> parse_card_argument(std::string_view first, const char* second, int& used);

}  // namespace htx::build
