// Writing a word index: words with their hits, grouped, packed into word
// blocks and hit blocks, with the header that lists them. The reader builds
// its in-memory index this way for a document that brings none, and the
// document builder writes the .IDX files of tests and samples with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/search/word_index.h"

namespace htx {

struct IndexedWord {
  std::string word;  // lower case, 1 to 80 characters
  std::vector<Hit> hits;
};

struct IndexLayout {
  // Pairs of a typed character and the character to use instead.
  std::string char_map;
  // Blocks as codec streams where that makes them shorter.
  bool compressed = false;
};

// The index file's bytes, or nothing (with the reason) when the words do not
// fit the format: a header past 64 KiB, offsets past 16 MiB.
std::optional<std::vector<uint8_t>> write_word_index(std::vector<IndexedWord> words, const IndexLayout& layout,
                                                     std::string& error);

}  // namespace htx
