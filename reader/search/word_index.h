// The document's word index: every indexed word with the card lines where
// it occurs, words grouped by their first character and kept in small
// blocks, hits kept 1 600 to a block. The index is read from its file (or
// from an image built in memory) a block at a time, as the search dialog
// walks it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

struct Context;

constexpr int kWordGroups = 28;
constexpr size_t kIndexBlockBytes = 8192;
constexpr int kHitsPerBlock = 1600;
constexpr size_t kHitBytes = 5;
constexpr size_t kWordBlockEntryBytes = 11;
constexpr size_t kMaxWordLength = 80;
constexpr size_t kMostHitsOfAWord = 0xFFFF;
constexpr uint8_t kIndexMagic0 = 0xEC;
constexpr uint8_t kIndexMagic2 = 0xE8;

// Reads `count` bytes at `offset` of the index; false when they are not all
// there.
using IndexReader = std::function<bool(uint32_t offset, uint8_t* dest, uint32_t count)>;

struct WordBlockEntry {
  uint32_t offset = 0;  // from the word-block base
  uint16_t stored_size = 0;
  uint16_t words = 0;
  std::array<uint8_t, 4> key{};  // first characters of the block's first word
};

struct WordGroup {
  uint16_t words = 0;
  std::vector<WordBlockEntry> blocks;
  bool has_words() const { return words > 0 && !blocks.empty(); }
};

struct HitBlockEntry {
  uint32_t offset = 0;  // in the file
  uint16_t stored_size = 0;
};

// A word as the list shows it, with the place it has in the index.
struct WordEntry {
  uint32_t first_hit = 0;
  uint16_t hits = 0;  // 0: an empty row
  int group = 0;
  int block = 0;
  int position = 0;  // the word's number in its block
  std::string word;
};

struct Hit {
  int topic = 0;
  int card = 0;  // 0-based
  int line = 0;
};

// The group of a word by its first character: a-z 1 to 26, code 128 and up
// 27, anything else 0.
int word_group(uint8_t first);

struct WordIndex {
  IndexReader read;
  uint32_t length = 0;  // bytes of the index
  uint16_t flags = 0;  // effective flags
  uint32_t value_a = 0, value_b = 0, value_c = 0;
  uint32_t word_base = 0;
  std::string char_map;  // pairs of typed character and character to use
  std::array<WordGroup, kWordGroups> groups;
  std::vector<HitBlockEntry> hit_blocks;

  // The word block in memory: its decoded bytes and where each word starts.
  std::vector<uint8_t> word_block;
  std::vector<uint16_t> word_offsets;
  int loaded_group = -1, loaded_block = -1;
  std::vector<uint8_t> hit_block;
  int loaded_hit_block = -1;
};

// Reads the header and tables. False with last_error 15 for a file that is
// no index, 8 for a damaged one (1 when memory runs out).
bool read_index_header(Context& ctx, WordIndex& index, IndexReader read, uint32_t length);

// Loads one word block; false with last_error 8 when it is damaged.
bool load_word_block(Context& ctx, WordIndex& index, int group, int block);
// The word at a place of the index (its block loaded on the way).
std::optional<WordEntry> word_at(Context& ctx, WordIndex& index, int group, int block, int position);
// The first word of the first group from `group` on that has words.
std::optional<WordEntry> first_word_from(Context& ctx, WordIndex& index, int group);
// The first word the list starts with when the index is opened: group 1 to
// 27 first, then group 0.
std::optional<WordEntry> first_listed_word(Context& ctx, WordIndex& index);
std::optional<WordEntry> next_word(Context& ctx, WordIndex& index, const WordEntry& word);
std::optional<WordEntry> previous_word(Context& ctx, WordIndex& index, const WordEntry& word);
// The word to highlight for a typed prefix (lower case), or none.
std::optional<WordEntry> find_word(Context& ctx, WordIndex& index, std::string_view prefix);
// Up to `count` words from `first` on.
std::vector<WordEntry> words_from(Context& ctx, WordIndex& index, const WordEntry& first, size_t count);

// Hit `number` of the hit list; none when it is past the list or its block
// cannot be read.
std::optional<Hit> read_hit(Context& ctx, WordIndex& index, uint32_t number);

}  // namespace htx
