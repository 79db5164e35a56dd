#include "reader/search/index_writer.h"

#include <algorithm>

#include "engine/codec/codec.h"

namespace htx {

namespace {

using Bytes = std::vector<uint8_t>;

void put(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

// A kind byte, then the block: a codec stream when asked for and shorter.
Bytes stored_form(const Bytes& block, bool compressed) {
  if (compressed && !block.empty()) {
    std::vector<uint8_t> workspace(kCompressWorkspaceMin);
    Bytes stream(block.size() + 64);
    const int16_t got = compress_block(3, stream.data(), uint16_t(stream.size()), block.data(),
                                       uint16_t(block.size()), workspace.data(), uint16_t(workspace.size()));
    if (!codec_failed(got) && codec_length(got) < block.size()) {
      Bytes out{16};
      out.insert(out.end(), stream.begin(), stream.begin() + codec_length(got));
      return out;
    }
  }
  Bytes out{0};
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

struct PendingBlock {
  int group = 0;
  uint16_t words = 0;
  std::array<uint8_t, 4> key{};
  Bytes data;
};

// The words packed into word blocks (a group's words never share a block
// with another group's), and the hit list in the order of the words.
struct Packed {
  std::vector<PendingBlock> blocks;
  std::array<uint16_t, kWordGroups> group_words{};
  std::array<int, kWordGroups> group_blocks{};
  std::vector<Hit> hits;
};

bool pack_words(const std::vector<IndexedWord>& words, Packed& out, std::string& error) {
  for (const IndexedWord& w : words) {
    if (w.word.empty() || w.word.size() > kMaxWordLength) {
      error = "an indexed word has 1 to 80 characters";
      return false;
    }
    const int group = word_group(uint8_t(w.word[0]));
    const size_t bytes = 1 + w.word.size() + 5;
    std::vector<PendingBlock>& blocks = out.blocks;
    if (blocks.empty() || blocks.back().group != group || blocks.back().data.size() + bytes > kIndexBlockBytes) {
      PendingBlock block;
      block.group = group;
      std::copy_n(w.word.begin(), std::min<size_t>(4, w.word.size()), block.key.begin());
      blocks.push_back(block);
      ++out.group_blocks[size_t(group)];
    }
    PendingBlock& block = blocks.back();
    const size_t count = std::min(w.hits.size(), kMostHitsOfAWord);
    block.data.push_back(uint8_t(w.word.size()));
    block.data.insert(block.data.end(), w.word.begin(), w.word.end());
    put(block.data, uint32_t(count), 2);
    put(block.data, uint32_t(out.hits.size()), 3);
    out.hits.insert(out.hits.end(), w.hits.begin(), w.hits.begin() + long(count));
    ++block.words;
    // The group's word count is 16 bits; what counts is that it has words.
    if (out.group_words[size_t(group)] < 0xFFFF) ++out.group_words[size_t(group)];
  }
  return true;
}

std::vector<Bytes> hit_blocks(const std::vector<Hit>& hits, bool compressed) {
  std::vector<Bytes> stored;
  for (size_t first = 0; first < hits.size(); first += kHitsPerBlock) {
    Bytes block;
    for (size_t h = first; h < std::min(hits.size(), first + kHitsPerBlock); ++h) {
      put(block, uint32_t(uint16_t(hits[h].topic)), 2);
      put(block, uint32_t(hits[h].card), 1);
      put(block, uint32_t(hits[h].line), 2);
    }
    stored.push_back(stored_form(block, compressed));
  }
  return stored;
}

size_t header_length(const Packed& p, const IndexLayout& layout, size_t hit_block_count) {
  size_t length = 20 + (layout.char_map.empty() ? 0 : 1 + layout.char_map.size()) + 1;
  for (int g = 0; g < kWordGroups; ++g)
    if (p.group_blocks[size_t(g)]) length += 5 + kWordBlockEntryBytes * size_t(p.group_blocks[size_t(g)]);
  return length + 2 + 5 * hit_block_count;
}

// The header: magic, flags, the values, the character map, the group table
// with every word block's entry, the hit-block table.
Bytes write_header(const Packed& p, const IndexLayout& layout, const std::vector<Bytes>& words,
                   const std::vector<Bytes>& hits, size_t length) {
  Bytes out{kIndexMagic0, 0, kIndexMagic2};
  put(out, layout.char_map.empty() ? 0 : 1, 2);
  put(out, uint32_t(length), 2);
  out.push_back(0);
  put(out, 0, 3);                 // value A
  put(out, 0, 3);                 // value B: nothing XOR-ed into the flags
  put(out, uint32_t(length), 3);  // word blocks follow the header
  put(out, 0, 3);                 // value C
  if (!layout.char_map.empty()) {
    out.push_back(uint8_t(layout.char_map.size()));
    out.insert(out.end(), layout.char_map.begin(), layout.char_map.end());
  }
  out.push_back(uint8_t(std::count_if(p.group_blocks.begin(), p.group_blocks.end(), [](int n) { return n > 0; })));
  uint32_t offset = 0;
  size_t next = 0;
  for (int g = 0; g < kWordGroups; ++g) {
    if (!p.group_blocks[size_t(g)]) continue;
    out.push_back(uint8_t(g));
    put(out, p.group_words[size_t(g)], 2);
    put(out, uint32_t(p.group_blocks[size_t(g)]), 2);
    for (int b = 0; b < p.group_blocks[size_t(g)]; ++b, ++next) {
      put(out, offset, 3);
      put(out, uint32_t(words[next].size()), 2);
      put(out, p.blocks[next].words, 2);
      out.insert(out.end(), p.blocks[next].key.begin(), p.blocks[next].key.end());
      offset += uint32_t(words[next].size());
    }
  }
  uint32_t hit_offset = uint32_t(length) + offset;
  put(out, uint32_t(hits.size()), 2);
  for (const Bytes& block : hits) {
    put(out, hit_offset, 3);
    put(out, uint32_t(block.size()), 2);
    hit_offset += uint32_t(block.size());
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> write_word_index(std::vector<IndexedWord> words, const IndexLayout& layout,
                                                     std::string& error) {
  std::sort(words.begin(), words.end(), [](const IndexedWord& a, const IndexedWord& b) {
    const int ga = a.word.empty() ? 0 : word_group(uint8_t(a.word[0]));
    const int gb = b.word.empty() ? 0 : word_group(uint8_t(b.word[0]));
    return ga != gb ? ga < gb : a.word < b.word;
  });
  Packed packed;
  if (!pack_words(words, packed, error)) return std::nullopt;
  std::vector<Bytes> stored_words;
  size_t total = 0;
  for (const PendingBlock& b : packed.blocks) {
    stored_words.push_back(stored_form(b.data, layout.compressed));
    total += stored_words.back().size();
  }
  const std::vector<Bytes> stored_hits = hit_blocks(packed.hits, layout.compressed);
  for (const Bytes& b : stored_hits) total += b.size();
  const size_t length = header_length(packed, layout, stored_hits.size());
  if (length > 0xFFFF || layout.char_map.size() > 255 || stored_hits.size() > 0xFFFF) {
    error = "the index has too many words or hits for its header";
    return std::nullopt;
  }
  if (length + total > 0xFFFFFF) {
    error = "the index is larger than its 24-bit offsets reach";
    return std::nullopt;
  }
  Bytes out = write_header(packed, layout, stored_words, stored_hits, length);
  for (const Bytes& block : stored_words) out.insert(out.end(), block.begin(), block.end());
  for (const Bytes& block : stored_hits) out.insert(out.end(), block.begin(), block.end());
  return out;
}

}  // namespace htx
