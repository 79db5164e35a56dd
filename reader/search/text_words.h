// The word index of a document that brings none, built in memory from its
// text cards: a word is a longest run of letters (a-z, A-Z and the code page
// 437 letters from 80h up) and digits in the text a reader sees on a card
// (link texts included, titles and bars not), lower case by the ASCII rule,
// at most 80 characters; its hits are the card and line of each occurrence.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/card_line.h"
#include "reader/search/index_writer.h"

namespace htx {

struct Context;

inline bool is_word_character(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// Calls `word` with each word of a decoded line, in order.
template <class WordFn>
void for_each_word(const CardLine& line, WordFn&& word) {
  // What the reader sees: the runs' characters one after another (a word
  // may go on from one run into the next); a field stands apart from the
  // text around it.
  char current[kMaxWordLength];
  size_t length = 0;   // characters kept (at most 80)
  bool in_word = false;
  auto flush = [&] {
    if (in_word) word(std::string_view(current, length));
    in_word = false;
    length = 0;
  };
  for (const CardRun& run : line.runs) {
    if (run.layout == CodeLayout::Field) {
      flush();
      continue;
    }
    for (const char ch : run.text) {
      const uint8_t c = uint8_t(ch);
      if (!is_word_character(c)) {
        flush();
        continue;
      }
      in_word = true;
      if (length < kMaxWordLength) current[length++] = (c >= 'A' && c <= 'Z') ? char(c + 32) : ch;
    }
  }
  flush();
}


// Collects the words of every text card of the open document. The current
// card is located again afterwards, at the same top line. False (last_error
// set) when a card cannot be read.
bool collect_document_words(Context& ctx, std::vector<IndexedWord>& words);

}  // namespace htx
