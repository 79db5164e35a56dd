#include "tools/builder/block_storage.h"

#include <algorithm>

#include "engine/codec/codec.h"

namespace htx::build {

Bytes xor_chain(const Bytes& text) {
  Bytes stored(text);
  for (size_t i = 1; i < stored.size(); ++i) stored[i] = text[i] ^ stored[i - 1];
  return stored;
}

std::optional<Bytes> compress_stream(const Bytes& text) {
  if (text.size() > kCodecMaxBlock) return std::nullopt;
  std::vector<uint8_t> workspace(kCompressWorkspaceMin);
  // A stream no shorter than the text is not worth storing; the capacity
  // stays within the codec's largest block.
  Bytes out(std::min<size_t>(text.size() + 64, kCodecMaxBlock));
  const int16_t got = compress_block(3, out.data(), uint16_t(out.size()), text.data(), uint16_t(text.size()),
                                     workspace.data(), uint16_t(workspace.size()));
  if (codec_failed(got) || codec_length(got) >= text.size()) return std::nullopt;
  out.resize(codec_length(got));
  return out;
}

std::optional<StoredBlock> store_block(Storage storage, const Bytes& text) {
  switch (storage) {
    case Storage::xor_chain: return StoredBlock{1, xor_chain(text)};
    case Storage::compressed:
      if (auto stream = compress_stream(text)) return StoredBlock{16, std::move(*stream)};
      if (text.size() > kCodecMaxBlock) return std::nullopt;
      return StoredBlock{0, text};
    default: return StoredBlock{0, text};
  }
}

std::optional<Bytes> store_table_block(Storage storage, const Bytes& data) {
  Bytes stored;
  if (storage == Storage::compressed) {
    if (auto stream = compress_stream(data)) {
      stored.push_back(16);
      stored.insert(stored.end(), stream->begin(), stream->end());
      return stored;
    }
    if (data.size() > kCodecMaxBlock) return std::nullopt;
    storage = Storage::plain;
  }
  if (storage == Storage::plain) {
    stored.push_back(0);
    stored.insert(stored.end(), data.begin(), data.end());
    return stored;
  }
  Bytes chain{1};
  chain.insert(chain.end(), data.begin(), data.end());
  return xor_chain(chain);
}

}  // namespace htx::build
