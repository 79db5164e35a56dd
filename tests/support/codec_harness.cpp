#include "support/codec_harness.h"

#include <algorithm>
#include <memory>

namespace htx::codec::testing {
namespace {

// A small fixed generator so that every run sees the same samples.
struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

}  // namespace

Expanded expand(const std::vector<uint8_t>& stream, uint16_t capacity, uint16_t workspace_size) {
  auto dest = std::make_unique<uint8_t[]>(capacity ? capacity : 1);
  auto workspace = std::make_unique<uint8_t[]>(workspace_size ? workspace_size : 1);
  auto src = std::make_unique<uint8_t[]>(stream.size() ? stream.size() : 1);
  std::copy(stream.begin(), stream.end(), src.get());
  Expanded out;
  out.result = expand_block(dest.get(), capacity, src.get(), static_cast<uint16_t>(stream.size()),
                            workspace.get(), workspace_size);
  if (!codec_failed(out.result)) out.bytes.assign(dest.get(), dest.get() + codec_length(out.result));
  return out;
}

Compressed compress(int type, const std::vector<uint8_t>& input, uint16_t capacity,
                    uint16_t workspace_size) {
  auto dest = std::make_unique<uint8_t[]>(capacity ? capacity : 1);
  auto workspace = std::make_unique<uint8_t[]>(workspace_size ? workspace_size : 1);
  auto src = std::make_unique<uint8_t[]>(input.size() ? input.size() : 1);
  std::copy(input.begin(), input.end(), src.get());
  Compressed out;
  out.result = compress_block(type, dest.get(), capacity, src.get(), static_cast<uint16_t>(input.size()),
                              workspace.get(), workspace_size);
  if (!codec_failed(out.result) && codec_length(out.result) < input.size())
    out.stream.assign(dest.get(), dest.get() + codec_length(out.result));
  return out;
}

std::vector<uint8_t> card_text(size_t length, uint32_t seed) {
  static const char* const words[] = {
      "the",   "card",   "topic", "link",   "press",  "Enter", "to",      "follow", "return",
      "of",    "a",      "and",   "manual", "reader", "page",  "select",  "with",   "arrow",
      "keys",  "index",  "help",  "F1",     "see",    "also",  "chapter", "notes",  "print",
      "colour", "screen", "menu", "search", "word",   "hit",   "next",    "is",     "in"};
  constexpr size_t kWords = sizeof(words) / sizeof(words[0]);
  Lcg rng{seed};
  std::vector<uint8_t> out;
  size_t column = 0;
  while (out.size() < length) {
    const uint32_t pick = rng.next();
    std::string word = words[pick % kWords];
    if (pick % 17 == 0) word = "\x1b" + word + "\x1a";  // a link code around a word
    if (column + word.size() >= 78) {
      out.push_back('\r');
      out.push_back('\n');
      column = 0;
    } else if (column > 0) {
      out.push_back(' ');
      ++column;
    }
    out.insert(out.end(), word.begin(), word.end());
    column += word.size();
    if (pick % 23 == 0) out.push_back('.');
  }
  out.resize(length);
  return out;
}

std::vector<uint8_t> runs(size_t length, uint32_t seed) {
  Lcg rng{seed};
  std::vector<uint8_t> out;
  while (out.size() < length) {
    const uint32_t pick = rng.next();
    out.insert(out.end(), 1 + pick % 700, static_cast<uint8_t>(pick >> 12));
  }
  out.resize(length);
  return out;
}

std::vector<uint8_t> random_bytes(size_t length, uint32_t seed) {
  Lcg rng{seed};
  std::vector<uint8_t> out(length);
  for (auto& b : out) b = static_cast<uint8_t>(rng.next());
  return out;
}

std::vector<uint8_t> mixed(size_t length, uint32_t seed) {
  Lcg rng{seed};
  std::vector<uint8_t> out;
  while (out.size() < length) {
    const uint32_t pick = rng.next();
    const size_t part = 1 + pick % 400;
    std::vector<uint8_t> piece;
    switch (pick % 3) {
      case 0: piece = card_text(part, pick); break;
      case 1: piece = runs(part, pick); break;
      default: piece = random_bytes(part, pick); break;
    }
    out.insert(out.end(), piece.begin(), piece.end());
  }
  out.resize(length);
  return out;
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace htx::codec::testing
