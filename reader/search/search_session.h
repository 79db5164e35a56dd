// What keyword search keeps while the document is open: the word index (read
// from the document's .IDX file, or built in memory from its cards), the card
// titles, the word list as the dialog left it, and the current word whose
// hits the plus and minus keys step through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/search/card_titles.h"
#include "reader/search/word_index.h"

namespace htx {

struct Context;

// Where the index comes from when the document has no .IDX file.
enum class WordIndexMode : uint8_t {
  kAuto,  // built in memory from the document's text cards
  kFile,  // only the document's own file: without one, no search
};

constexpr int kListRows = 10;

struct CurrentWord {
  bool chosen = false;
  uint32_t first_hit = 0;
  uint16_t hits = 0;
  int hit_index = 0;
  std::string word;
};

struct SearchSession {
  WordIndexMode mode = WordIndexMode::kAuto;
  bool open = false;
  WordIndex index;
  int file_handle = -1;
  std::vector<uint8_t> image;  // the index built in memory
  bool titles_loaded = false;
  std::vector<CardTitle> titles;
  // The visible list and its highlighted row, kept from one search to the
  // next.
  std::vector<WordEntry> rows;
  int list_row = 0;
  bool keyword_started = false;
  CurrentWord current;
};

// Opens the index on the first search: the document's .IDX file (in the
// current directory, then along the resource path) or, in auto mode, one
// built from the cards. False with last_error set (19: no index).
bool open_search_index(Context& ctx, SearchSession& session);
// Reads the .TRG file on first use; false with last_error 4, 5 or 1.
bool load_card_titles(Context& ctx, SearchSession& session);

// The search dialog: the hit the user chose, or none.
std::optional<Hit> search_dialog(Context& ctx, SearchSession& session);
// The titled cards that hold the current word: the hit of the one chosen,
// or none (`help`: the user asked for the document's help card).
std::optional<Hit> card_list_dialog(Context& ctx, SearchSession& session, bool& help);

std::optional<Hit> next_hit(Context& ctx, SearchSession& session);
std::optional<Hit> previous_hit(Context& ctx, SearchSession& session);

// Makes a listed word the current one, at its first hit.
void choose_word(SearchSession& session, const WordEntry& word);

// The cards of the current word that the title file names: per card its
// first hit, title and number of hits.
struct CardWithHits {
  uint32_t first_hit = 0;
  std::string title;
  int hits = 0;
};
std::vector<CardWithHits> cards_with_hits(Context& ctx, SearchSession& session);

}  // namespace htx
