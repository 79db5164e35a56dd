// expand_block: turns one stream back into the block's bytes, working only in
// the caller's buffers and the lent workspace.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/codec/bit_reader.h"
#include "engine/codec/codec.h"
#include "engine/codec/freq_model.h"
#include "engine/codec/stream_format.h"
#include "engine/codec/symbol_decoder.h"

namespace htx {
namespace codec {
namespace {

// The decoder's models, in the workspace in this order.
struct DecoderModels {
  FreqModel distance;
  FreqModel length;
  FreqModel literal;
};

constexpr size_t kModelAlignment = 16;
static_assert(sizeof(DecoderModels) + kModelAlignment - 1 <= kExpandWorkspaceMin,
              "the three models must fit the workspace every caller lends");

DecoderModels* models_in(uint8_t* workspace) {
  const auto address = reinterpret_cast<uintptr_t>(workspace);
  const size_t pad = (kModelAlignment - address % kModelAlignment) % kModelAlignment;
  return new (workspace + pad) DecoderModels;
}

// The models every block of a method starts from, made once.
struct StartingModels {
  FreqModel fresh, method1_distance, modelled_distance, modelled_length;
  StartingModels() {
    make_fresh(fresh);
    method1_distance = fresh;
    preload_method1_distance(method1_distance);
    modelled_distance = fresh;
    preload_modelled_distance(modelled_distance);
    modelled_length = fresh;
    preload_modelled_length(modelled_length);
  }
};

int16_t as_result(uint32_t produced) { return static_cast<int16_t>(static_cast<uint16_t>(produced)); }

// Copies a match whose bytes all lie inside dest. When the whole match does
// not overlap its own output (the only kind a sound stream holds) and there
// is room after it, it moves 16 bytes at a time: each chunk is loaded whole
// before it is stored, and the bytes a chunk writes past the match's end are
// overwritten by what follows or lie past the result.
inline void copy_match(uint8_t* to, uint32_t distance, uint32_t length, uint32_t room) {
  const uint8_t* from = to - distance;
  if (length <= distance && room - length >= 15) {
    for (uint32_t i = 0; i < length; i += 16) {
      uint8_t chunk[16];
      std::memcpy(chunk, from + i, 16);
      std::memcpy(to + i, chunk, 16);
    }
  } else if (length <= distance) {
    std::memcpy(to, from, length);
  } else {
    // A match that overlaps its own output never comes from the compressor;
    // repeat it byte by byte, the way a forward move would.
    for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
  }
}

template <int Method>
int16_t expand_tokens(uint8_t* dest, uint32_t capacity, BitReader& in, DecoderModels& models) {
  // No block is longer than kCodecMaxBlock: with a larger buffer, a stream
  // that goes on past that length is damaged rather than cut.
  const bool longer_is_damage = capacity > kCodecMaxBlock;
  const uint32_t limit = longer_is_damage ? kCodecMaxBlock : capacity;
  uint32_t produced = 0;

  for (;;) {
    if (in.at_end()) return kCodecCorrupt;  // no end code
    in.refill();

    if constexpr (Method != kAdaptiveAll) {
      if (in.peek(1) == 0) {
        // Plain literals straight from the buffer, nine bits each: the first
        // was checked above; the ones after it only while the buffer holds
        // real bits for them (then none of them can start past the end).
        if (produced == limit) return longer_is_damage ? kCodecCorrupt : as_result(produced);
        const unsigned whole = in.all_real() ? in.count() / (1 + kByteBits) : 1;
        const unsigned room = limit - produced;
        const unsigned most = whole < room ? whole : room;
        uint64_t window = in.window();
        unsigned taken = 0;
        do {
          dest[produced + taken] = static_cast<uint8_t>(window >> 1);
          window >>= 1 + kByteBits;
          ++taken;
        } while (taken < most && (window & 1) == 0);
        in.skip(taken * (1 + kByteBits));
        produced += taken;
        continue;
      }
      in.skip(1);
    } else {
      if (in.take(1) == 0) {
        if (produced == limit) return longer_is_damage ? kCodecCorrupt : as_result(produced);
        const int symbol = decode_symbol(models.literal, in);
        if (symbol < 0 || symbol == static_cast<int>(kEndSymbol)) return kCodecCorrupt;
        dest[produced++] = static_cast<uint8_t>(symbol);
        continue;
      }
    }

    // The high byte of the distance, or the end code in its place.
    unsigned high = 0;
    bool end = false;
    if constexpr (Method == kPlainMethod) {
      if (in.take(1) != 0) {
        high = in.take(kByteBits);
        end = high == 0;
      }
    } else {
      if (Method != kAdaptiveDistance || in.take(1) != 0) {
        const int symbol = decode_symbol(models.distance, in);
        if (symbol < 0) return kCodecCorrupt;
        end = symbol == static_cast<int>(kEndSymbol);
        high = static_cast<unsigned>(symbol);
        in.refill();  // a symbol may have used up the fixed fields' bits
      }
    }
    if (end) return in.overran() ? kCodecCorrupt : as_result(produced);

    unsigned length;
    if constexpr (Method <= kAdaptiveDistance) {
      length = in.take(kShortLengthBits);
      if (length == kLengthEscape) {
        if constexpr (Method == kPlainMethod) {
          length = in.take(kByteBits);
        } else {
          const int symbol = decode_symbol(models.length, in);
          if (symbol < 0) return kCodecCorrupt;
          length = static_cast<unsigned>(symbol);
          in.refill();
        }
      }
    } else {
      const int symbol = decode_symbol(models.length, in);
      if (symbol < 0) return kCodecCorrupt;
      length = static_cast<unsigned>(symbol);
      in.refill();
    }
    length += kMinMatch;
    const uint32_t distance = high * 256 + in.take(kByteBits);

    if (distance == 0 || distance > produced) return kCodecCorrupt;
    if (length > limit - produced) {
      if (longer_is_damage) return kCodecCorrupt;
      // Cut at the buffer's end, byte by byte from the match's start.
      const uint8_t* from = dest + produced - distance;
      while (produced < limit) dest[produced++] = *from++;
      return as_result(produced);
    }
    copy_match(dest + produced, distance, length, limit - produced);
    produced += length;
  }
}

}  // namespace
}  // namespace codec

int16_t expand_block(uint8_t* dest, uint16_t dest_capacity, const uint8_t* src, uint16_t src_length,
                     uint8_t* workspace, uint16_t workspace_size) {
  using namespace codec;
  // The checks, in this order, before any decoding. An empty source has no
  // method field to check; it fails below as a stream without an end code.
  if (src_length > 0 && (src[0] & 7u) > kHighestMethod) return kCodecBadMethod;
  if (workspace_size < kExpandWorkspaceMin) return kCodecBadWorkspace;
  if (src_length > kCodecMaxBlock) return kCodecTooLong;
  if (src_length == 0) return kCodecCorrupt;

  BitReader in(src, src_length);
  in.refill();
  const unsigned method = in.take(kMethodBits);
  DecoderModels& models = *models_in(workspace);
  if (method == kPlainMethod) return expand_tokens<kPlainMethod>(dest, dest_capacity, in, models);
  // A block starts from the same models every time: copying them is far
  // cheaper than making them afresh, which shows on documents of many small
  // blocks.
  static const StartingModels starting;
  switch (method) {
    case kAdaptiveDistance:
      models.distance = starting.method1_distance;
      models.length = starting.fresh;
      return expand_tokens<kAdaptiveDistance>(dest, dest_capacity, in, models);
    case kAdaptiveMatches:
      models.distance = starting.modelled_distance;
      models.length = starting.modelled_length;
      return expand_tokens<kAdaptiveMatches>(dest, dest_capacity, in, models);
    default:
      models.distance = starting.modelled_distance;
      models.length = starting.modelled_length;
      models.literal = starting.fresh;
      return expand_tokens<kAdaptiveAll>(dest, dest_capacity, in, models);
  }
}

}  // namespace htx
