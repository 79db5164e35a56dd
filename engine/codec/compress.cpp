// compress_block: writes the streams that expand_block reads. Neither program
// calls it; the document builder stores its blocks through it.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/codec/bit_writer.h"
#include "engine/codec/codec.h"
#include "engine/codec/encoder_model.h"
#include "engine/codec/match_finder.h"
#include "engine/codec/stream_format.h"
#include "engine/codec/stream_encoder.h"

namespace htx {
namespace codec {
namespace {

struct EncoderModels {
  EncoderModel distance;
  EncoderModel length;
  EncoderModel literal;
};

constexpr size_t kModelAlignment = 16;

class StreamEncoder {
 public:
  StreamEncoder(int method, BitWriter& out, EncoderModels& models)
      : method_(method), out_(out), models_(models) {}

  // Writes the method field and readies the models the method uses, as the
  // decoder will.
  void start() {
    out_.put(static_cast<uint32_t>(method_), kMethodBits);
    if (method_ == kPlainMethod) return;
    make_fresh(models_.distance);
    make_fresh(models_.length);
    if (method_ == kAdaptiveDistance) {
      preload_method1_distance(models_.distance.model);
    } else {
      preload_modelled_distance(models_.distance.model);
      preload_modelled_length(models_.length.model);
    }
    sync_ranks(models_.distance);
    sync_ranks(models_.length);
    if (method_ == kAdaptiveAll) make_fresh(models_.literal);
  }

  bool literal(uint8_t byte) {
    out_.put_bit(0);
    if (method_ == kAdaptiveAll) return encode_symbol(models_.literal, out_, byte);
    out_.put(byte, kByteBits);
    return true;
  }

  bool match(uint32_t length, uint32_t distance) {
    const unsigned high = distance >> 8;
    const unsigned code = length - kMinMatch;
    out_.put_bit(1);
    bool ok = true;
    if (method_ <= kAdaptiveDistance) {
      if (high == 0) {
        out_.put_bit(0);
      } else {
        out_.put_bit(1);
        if (method_ == kPlainMethod)
          out_.put(high, kByteBits);
        else
          ok = encode_symbol(models_.distance, out_, high);
      }
      if (length <= kLongestShortMatch) {
        out_.put(code, kShortLengthBits);
      } else {
        out_.put(kLengthEscape, kShortLengthBits);
        if (method_ == kPlainMethod)
          out_.put(code, kByteBits);
        else
          ok = ok && encode_symbol(models_.length, out_, code);
      }
    } else {
      ok = encode_symbol(models_.distance, out_, high) && encode_symbol(models_.length, out_, code);
    }
    out_.put(distance & 0xFF, kByteBits);
    return ok;
  }

  bool end() {
    out_.put_bit(1);
    bool ok = true;
    if (method_ == kPlainMethod) {
      out_.put_bit(1);
      out_.put(0, kByteBits);
    } else {
      if (method_ == kAdaptiveDistance) out_.put_bit(1);
      ok = encode_symbol(models_.distance, out_, kEndSymbol);
    }
    out_.finish();
    return ok;
  }

 private:
  int method_;
  BitWriter& out_;
  EncoderModels& models_;
};

}  // namespace

uint32_t encode_stream(int method, uint8_t* dest, uint32_t dest_capacity, const uint8_t* src,
                       uint32_t src_length, uint8_t* workspace, uint32_t workspace_size) {
  const auto address = reinterpret_cast<uintptr_t>(workspace);
  const size_t pad = (kModelAlignment - address % kModelAlignment) % kModelAlignment;
  EncoderModels& models = *new (workspace + pad) EncoderModels;
  const size_t models_end = method == kPlainMethod ? 0 : pad + sizeof(EncoderModels);
  static_assert(sizeof(EncoderModels) + kModelAlignment < kCompressWorkspaceMin / 2,
                "the models leave most of the smallest workspace to the rings");

  const unsigned hashes = method == kPlainMethod ? kPlainHashes : kModelledHashes;
  if (workspace_size < models_end + 2 * (hashes + 1) * sizeof(uint16_t)) return src_length;  // no rings

  BitWriter out(dest, dest_capacity);
  StreamEncoder encoder(method, out, models);
  encoder.start();
  MatchFinder finder(workspace + models_end, static_cast<uint32_t>(workspace_size - models_end),
                     hashes, src, src_length);

  // Once the output is as long as the input (or fills dest), the stream can
  // no longer be stored instead of the block: stop early and say so.
  const uint32_t give_up_at = dest_capacity < src_length ? dest_capacity : src_length;
  bool complete = true;
  uint32_t p = 0;
  while (p < src_length) {
    if (out.bytes() >= give_up_at) {
      complete = false;
      break;
    }
    const Match found = finder.find(p);
    const bool worth_a_match =
        found.length >= kMinMatch && !(found.length == kMinMatch && found.distance > 256);
    const uint32_t step = worth_a_match ? found.length : 1;
    const bool ok = worth_a_match ? encoder.match(found.length, found.distance) : encoder.literal(src[p]);
    if (!ok) {
      complete = false;
      break;
    }
    for (uint32_t q = p; q < p + step; ++q) finder.enter(q);
    p += step;
  }
  if (complete) complete = encoder.end();

  // A stream that is not shorter, or that could not hold the whole block
  // within dest, is not used: the caller stores the block plainly.
  if (!complete || out.overflowed() || out.bytes() >= src_length)
    return src_length;
  return out.bytes();
}

}  // namespace codec

int16_t compress_block(int type, uint8_t* dest, uint16_t dest_capacity, const uint8_t* src,
                       uint16_t src_length, uint8_t* workspace, uint16_t workspace_size) {
  using namespace codec;
  if (type < 1 || type > 3) return kCodecBadMethod;
  if (workspace_size < kCompressWorkspaceMin || workspace_size > kCompressWorkspaceMax)
    return kCodecBadWorkspace;
  if (src_length > kCodecMaxBlock || dest_capacity > kCodecMaxBlock) return kCodecTooLong;
  const int method = type == 1 ? kPlainMethod : type == 2 ? kAdaptiveDistance : kAdaptiveAll;
  return codec_length_result(
      encode_stream(method, dest, dest_capacity, src, src_length, workspace, workspace_size));
}

}  // namespace htx
