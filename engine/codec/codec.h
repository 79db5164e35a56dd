// The block codec: every compressed block of a document (card text, picture
// data, action and field blocks, index records) is one self-contained stream
// of literals and back-references, read by expand_block.
#pragma once

#include <cstdint>

namespace htx {

// Results of expand_block and compress_block other than a byte count.
constexpr int16_t kCodecCorrupt = -1;        // expand: damaged stream
constexpr int16_t kCodecBadMethod = -2;      // expand: method 4-7; compress: type not 1-3
constexpr int16_t kCodecTooLong = -3;        // a length above kCodecMaxBlock
constexpr int16_t kCodecBadWorkspace = -4;   // workspace too small (or too large)

constexpr uint16_t kCodecMaxBlock = 65000;            // bytes before or after compression
constexpr uint16_t kExpandWorkspaceMin = 5120;        // what every caller lends
constexpr uint16_t kCompressWorkspaceMin = 16384;
constexpr uint16_t kCompressWorkspaceMax = 65500;
// Every caller reads a result above this, taken as unsigned, as unreadable.
constexpr uint16_t kExpandUnreadableAbove = 32000;

// Results are 16-bit: a length above 32767 comes back as a negative int16_t.
// Read as unsigned, a result up to kCodecMaxBlock is a length and the codes
// -1 to -4 are 65535 to 65532, so the two never meet.
inline uint16_t codec_length(int16_t result) { return static_cast<uint16_t>(result); }
inline bool codec_failed(int16_t result) { return codec_length(result) > kCodecMaxBlock; }

// Expands one stream into dest. Allocates nothing: the adaptive models live
// in the lent workspace, which needs no particular alignment and whose
// contents on entry do not matter. Returns the bytes produced (at most
// dest_capacity; a longer block is cut at exactly dest_capacity) or a
// negative code. Never writes outside dest[0, dest_capacity) nor reads
// outside src[0, src_length); bytes of dest after the result, up to the
// capacity, may be overwritten. With a dest_capacity above kCodecMaxBlock,
// a stream that goes on past that many bytes is damaged (no block is
// longer), not cut.
int16_t expand_block(uint8_t* dest, uint16_t dest_capacity, const uint8_t* src,
                     uint16_t src_length, uint8_t* workspace, uint16_t workspace_size);

// Compresses src into dest with type 1 (plain fields), 2 (adaptive distance
// and length) or 3 (adaptive literals too). Returns the stream's length, or
// src_length when the stream would not be shorter than the input or would
// not fit dest whole (the caller then stores the block plainly), or a
// negative code. Never writes outside dest[0, dest_capacity).
int16_t compress_block(int type, uint8_t* dest, uint16_t dest_capacity, const uint8_t* src,
                       uint16_t src_length, uint8_t* workspace, uint16_t workspace_size);

// CRC-16 with the CCITT polynomial 0x1021, initial value 0.
uint16_t block_checksum(const uint8_t* data, uint16_t length);

}  // namespace htx
