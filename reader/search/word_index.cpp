#include "reader/search/word_index.h"

#include <algorithm>
#include <cstring>

#include "engine/codec/codec.h"
#include "engine/context.h"
#include "engine/document/document_errors.h"

namespace htx {

namespace {

constexpr size_t kFirstRead = 512;
constexpr uint8_t kCodecKind = 16;

bool fail(Context& ctx, int16_t code) {
  ctx.last_error = code;
  return false;
}

// Reads big-endian numbers from the header, refusing to step past it.
struct HeaderCursor {
  const uint8_t* p;
  size_t size;
  size_t at = 0;
  bool ok = true;

  uint32_t take(size_t bytes) {
    if (!ok || bytes > size - at) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = v << 8 | p[at + i];
    at += bytes;
    return v;
  }
  const uint8_t* bytes(size_t n) {
    if (!ok || n > size - at) {
      ok = false;
      return nullptr;
    }
    const uint8_t* q = p + at;
    at += n;
    return q;
  }
};

// Reads a stored block (a kind byte, then the data) and undoes its storage
// into `out`: a codec stream, or the data as it is.
bool read_stored_block(Context& ctx, const WordIndex& index, uint32_t offset, uint16_t stored_size,
                       std::vector<uint8_t>& out) {
  if (stored_size == 0 || stored_size > kIndexBlockBytes + 1) return false;
  std::vector<uint8_t> stored(stored_size);
  if (!index.read(offset, stored.data(), stored_size)) return false;
  out.resize(kIndexBlockBytes);
  if (stored[0] == kCodecKind) {
    const int16_t n = expand_block(out.data(), uint16_t(kIndexBlockBytes), stored.data() + 1,
                                   uint16_t(stored_size - 1), ctx.buffers.codec_work.data(),
                                   uint16_t(ctx.buffers.codec_work.size()));
    if (uint16_t(n) > kExpandUnreadableAbove) return false;
    out.resize(size_t(n));
    return true;
  }
  out.assign(stored.begin() + 1, stored.end());
  return out.size() <= kIndexBlockBytes;
}

uint32_t be(const uint8_t* p, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

WordEntry entry_at(const WordIndex& index, int position) {
  const uint8_t* w = index.word_block.data() + index.word_offsets[size_t(position)];
  WordEntry e;
  e.word.assign(reinterpret_cast<const char*>(w + 1), w[0]);
  e.hits = uint16_t(be(w + 1 + w[0], 2));
  e.first_hit = be(w + 3 + w[0], 3);
  e.group = index.loaded_group;
  e.block = index.loaded_block;
  e.position = position;
  return e;
}

// The first (or last) word of the group's blocks from `block` on (down).
std::optional<WordEntry> edge_word_of_group(Context& ctx, WordIndex& index, int group, int block, bool last) {
  const WordGroup& g = index.groups[size_t(group)];
  for (int b = block; b >= 0 && b < int(g.blocks.size()); b += last ? -1 : 1) {
    if (!load_word_block(ctx, index, group, b)) return std::nullopt;
    if (!index.word_offsets.empty()) return entry_at(index, last ? int(index.word_offsets.size()) - 1 : 0);
  }
  return std::nullopt;
}

// Compares the prefix with a block's key over the shorter of the two.
int compare_key(std::string_view prefix, const std::array<uint8_t, 4>& key) {
  size_t key_length = 0;
  while (key_length < key.size() && key[key_length] != 0) ++key_length;
  const size_t n = std::min(prefix.size(), key_length);
  for (size_t i = 0; i < n; ++i)
    if (uint8_t(prefix[i]) != key[i]) return key[i] < uint8_t(prefix[i]) ? -1 : 1;
  return 0;
}

bool starts_with(std::string_view word, std::string_view prefix) { return word.substr(0, prefix.size()) == prefix; }

}  // namespace

int word_group(uint8_t first) {
  if (first >= 'a' && first <= 'z') return first - 'a' + 1;
  if (first >= 128) return 27;
  return 0;
}

bool read_index_header(Context& ctx, WordIndex& index, IndexReader read, uint32_t length) {
  index = WordIndex{};
  index.read = std::move(read);
  index.length = length;
  std::vector<uint8_t> head(std::min<size_t>(kFirstRead, length));
  if (head.size() < 20 || !index.read(0, head.data(), uint32_t(head.size()))) return fail(ctx, kErrBadOrMissingFile);
  if (head[0] != kIndexMagic0 || head[2] != kIndexMagic2) return fail(ctx, kErrBadOrMissingFile);
  const size_t header_length = be(head.data() + 5, 2);
  if (header_length > length || header_length < 20) return fail(ctx, kErrCorrupted);
  if (header_length > head.size()) {
    const size_t first = head.size();
    head.resize(header_length);
    if (!index.read(uint32_t(first), head.data() + first, uint32_t(header_length - first))) return fail(ctx, kErrCorrupted);
  }
  HeaderCursor c{head.data(), header_length, 3};
  index.flags = uint16_t(c.take(2));
  c.take(3);  // the header length, and a byte not used
  index.value_a = c.take(3);
  index.value_b = c.take(3);
  index.word_base = c.take(3);
  index.value_c = c.take(3);
  index.flags ^= uint16_t(index.value_b & 0xFFFF);
  if (index.flags & 1) {
    const size_t m = c.take(1);
    if (const uint8_t* map = c.bytes(m)) index.char_map.assign(reinterpret_cast<const char*>(map), m & ~size_t(1));
  }
  const size_t group_count = c.take(1);
  for (size_t i = 0; i < group_count && c.ok; ++i) {
    const uint32_t number = c.take(1);
    if (number >= kWordGroups) return fail(ctx, kErrCorrupted);
    WordGroup& group = index.groups[number];
    group.words = uint16_t(c.take(2));
    const size_t blocks = c.take(2);
    const uint8_t* entries = c.bytes(blocks * kWordBlockEntryBytes);
    if (!entries) break;
    group.blocks.resize(blocks);
    for (size_t b = 0; b < blocks; ++b) {
      const uint8_t* e = entries + b * kWordBlockEntryBytes;
      WordBlockEntry& entry = group.blocks[b];
      entry.offset = be(e, 3);
      entry.stored_size = uint16_t(be(e + 3, 2));
      entry.words = uint16_t(be(e + 5, 2));
      std::memcpy(entry.key.data(), e + 7, 4);
    }
  }
  const size_t hit_blocks = c.take(2);
  if (const uint8_t* entries = c.bytes(hit_blocks * 5)) {
    index.hit_blocks.resize(hit_blocks);
    for (size_t b = 0; b < hit_blocks; ++b)
      index.hit_blocks[b] = {be(entries + b * 5, 3), uint16_t(be(entries + b * 5 + 3, 2))};
  }
  if (!c.ok) return fail(ctx, kErrCorrupted);
  return true;
}

bool load_word_block(Context& ctx, WordIndex& index, int group, int block) {
  if (index.loaded_group == group && index.loaded_block == block) return true;
  index.loaded_group = index.loaded_block = -1;
  index.word_offsets.clear();
  if (group < 0 || group >= kWordGroups || block < 0 || block >= int(index.groups[size_t(group)].blocks.size()))
    return false;
  const WordBlockEntry& entry = index.groups[size_t(group)].blocks[size_t(block)];
  if (entry.stored_size > kIndexBlockBytes ||
      !read_stored_block(ctx, index, index.word_base + entry.offset, entry.stored_size, index.word_block))
    return fail(ctx, kErrCorrupted);
  // The words one after another; a length out of bounds ends the block.
  const std::vector<uint8_t>& w = index.word_block;
  for (size_t at = 0; at < w.size();) {
    const size_t n = w[at];
    if (n == 0 || n > kMaxWordLength || at + 1 + n + 5 > w.size()) break;
    index.word_offsets.push_back(uint16_t(at));
    at += 1 + n + 5;
  }
  index.loaded_group = group;
  index.loaded_block = block;
  return true;
}

std::optional<WordEntry> word_at(Context& ctx, WordIndex& index, int group, int block, int position) {
  if (!load_word_block(ctx, index, group, block)) return std::nullopt;
  if (position < 0 || position >= int(index.word_offsets.size())) return std::nullopt;
  return entry_at(index, position);
}

std::optional<WordEntry> first_word_from(Context& ctx, WordIndex& index, int group) {
  for (int g = std::max(group, 0); g < kWordGroups; ++g)
    if (index.groups[size_t(g)].has_words())
      if (auto word = edge_word_of_group(ctx, index, g, 0, false)) return word;
  return std::nullopt;
}

std::optional<WordEntry> first_listed_word(Context& ctx, WordIndex& index) {
  if (auto word = first_word_from(ctx, index, 1)) return word;
  return first_word_from(ctx, index, 0);
}

std::optional<WordEntry> next_word(Context& ctx, WordIndex& index, const WordEntry& word) {
  if (auto same = word_at(ctx, index, word.group, word.block, word.position + 1)) return same;
  if (word.group < 0 || word.group >= kWordGroups) return std::nullopt;
  if (auto in_group = edge_word_of_group(ctx, index, word.group, word.block + 1, false)) return in_group;
  return first_word_from(ctx, index, word.group + 1);
}

std::optional<WordEntry> previous_word(Context& ctx, WordIndex& index, const WordEntry& word) {
  if (word.position > 0)
    if (auto same = word_at(ctx, index, word.group, word.block, word.position - 1)) return same;
  if (word.group < 0 || word.group >= kWordGroups) return std::nullopt;
  if (auto in_group = edge_word_of_group(ctx, index, word.group, word.block - 1, true)) return in_group;
  for (int g = word.group - 1; g >= 0; --g) {
    const WordGroup& group = index.groups[size_t(g)];
    if (group.has_words())
      if (auto last = edge_word_of_group(ctx, index, g, int(group.blocks.size()) - 1, true)) return last;
  }
  return std::nullopt;
}

std::optional<WordEntry> find_word(Context& ctx, WordIndex& index, std::string_view prefix) {
  if (prefix.empty()) return std::nullopt;
  const int group = word_group(uint8_t(prefix[0]));
  const WordGroup& g = index.groups[size_t(group)];
  if (g.blocks.empty()) return std::nullopt;
  // The first block whose key is not below the prefix; the words that
  // begin with it may start in the block before.
  int found = int(g.blocks.size());
  bool passed = false;
  for (int b = 0; b < int(g.blocks.size()); ++b) {
    const int order = compare_key(prefix, g.blocks[size_t(b)].key);
    if (order >= 0) {
      found = b;
      passed = order > 0;
      break;
    }
  }
  // A prefix that the first block's key already reaches starts there.
  int block = std::max(found - 1, 0);
  for (; block < int(g.blocks.size()); ++block) {
    if (!load_word_block(ctx, index, group, block)) return std::nullopt;
    const int count = int(index.word_offsets.size());
    for (int position = 0; position < count; ++position) {
      const WordEntry word = entry_at(index, position);
      if (starts_with(word.word, prefix)) return word;
      if (word.word > prefix) {
        if (position == 0) return std::nullopt;
        return entry_at(index, position - 1);
      }
    }
    if (passed) break;
  }
  return std::nullopt;
}

std::vector<WordEntry> words_from(Context& ctx, WordIndex& index, const WordEntry& first, size_t count) {
  std::vector<WordEntry> list;
  std::optional<WordEntry> word = first;
  while (word && list.size() < count) {
    list.push_back(*word);
    word = next_word(ctx, index, *word);
  }
  return list;
}

std::optional<Hit> read_hit(Context& ctx, WordIndex& index, uint32_t number) {
  const uint32_t block = number / kHitsPerBlock;
  if (block >= index.hit_blocks.size()) return std::nullopt;
  if (index.loaded_hit_block != int(block)) {
    index.loaded_hit_block = -1;
    const HitBlockEntry& entry = index.hit_blocks[block];
    if (!read_stored_block(ctx, index, entry.offset, entry.stored_size, index.hit_block)) return std::nullopt;
    index.loaded_hit_block = int(block);
  }
  const size_t at = size_t(number % kHitsPerBlock) * kHitBytes;
  if (at + kHitBytes > index.hit_block.size()) return std::nullopt;
  const uint8_t* h = index.hit_block.data() + at;
  return Hit{int(int16_t(be(h, 2))), h[2], int(be(h + 3, 2))};
}

}  // namespace htx
