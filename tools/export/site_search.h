// The words the search page finds: the document's own word index (.IDX)
// when it has one, else the words of its text cards gathered as the pages
// are written, by the rule the reader's in-memory index follows. A word
// lists the cards it is on (with the first line there), at most
// kCardsPerWord of them, and how many cards hold it in all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/card_line.h"
#include "reader/search/card_titles.h"

namespace htx {
struct Context;
}

namespace htx::exporting {

constexpr size_t kCardsPerWord = 200;

struct WordPlace {
  int topic = 0;
  int card = 0;  // 0-based
  int line = 0;
};

struct WordCards {
  std::vector<WordPlace> places;  // at most kCardsPerWord, one per card
  uint32_t cards = 0;             // cards that hold the word
  WordPlace last{-1, -1, 0};      // the card counted last
};

class WordCollector {
 public:
  // The words of one decoded line of a card.
  void add_line(int topic, int card, int line, const CardLine& decoded);
  void add(std::string_view word, const WordPlace& place);
  // Every word with its cards, in byte order of the words.
  std::vector<std::pair<std::string, WordCards>> sorted() const;
  bool empty() const { return words_.empty(); }

 private:
  WordCards& cards_of(std::string_view word);
  void grow();  // doubles the table of slots

  // The words in the order they were first met, found through a table of
  // their places (open addressing, a power of two long, at most half
  // full): each word of every card is looked up, and this makes that a
  // hash and a compare, with no division and no allocation. A slot keeps
  // the word's hash beside its place, so that a slot of another word is
  // passed over without reading that word, and growing needs no hashing.
  std::vector<std::pair<std::string, WordCards>> words_;
  std::vector<uint64_t> slots_;  // hash << 32 | 1 + the word's place in words_; 0 free
};

struct SiteSearch {
  std::vector<std::pair<std::string, WordCards>> words;
  std::vector<CardTitle> titles;  // from the .TRG file, when there is one
  std::string problem;            // why the document's own index could not be read
};

// The document's .IDX (when it has one and it can be read) or `gathered`,
// and its .TRG titles.
SiteSearch gather_search(Context& ctx, const WordCollector& gathered);

}  // namespace htx::exporting
