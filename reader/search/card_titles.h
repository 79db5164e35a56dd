// The card-title file that goes with a word index: one titled card a line,
// a card argument (TOPIC-CARD, the card counted from 1) and the title. The
// search lists the cards that hold a word by these titles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

struct Context;

struct CardTitle {
  int topic = 0;
  int card = 0;  // 0-based
  std::string title;
};

// Files of this many bytes or more are refused (message 5).
constexpr size_t kTitleFileLimit = 65501;

// The titles of a file's text, in file order: comments (a line that starts
// with a carriage return, ";" or "/"), lines without a valid card argument
// and lines without a title are left out; a last line needs no line feed.
std::vector<CardTitle> parse_card_titles(std::string_view text);

}  // namespace htx
