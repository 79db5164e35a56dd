// Finding an action list by its key: the action-block directory names the
// block that holds it; a block is read and decoded on first use and kept,
// with an age that says how recently it was used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/document/card_ref.h"

namespace htx {

struct Context;

constexpr size_t kActionBlockBytes = 8192;
constexpr size_t kListHeaderBytes = 7;
constexpr uint8_t kListMarker = 3;

// A list inside a loaded block: its 7-byte header and its records.
struct ActionList {
  std::span<const uint8_t> bytes;
  bool has_actions() const { return bytes.size() >= kListHeaderBytes && bytes[6] != 0; }
  std::span<const uint8_t> records() const {
    return bytes.size() > kListHeaderBytes ? bytes.subspan(kListHeaderBytes) : std::span<const uint8_t>{};
  }
};

// The list with this key, loading its block when needed. False when the
// directory names no block for it, the block cannot be read or decoded (a
// read failure leaves code 5, no memory code 1) or the block does not hold
// it. A list whose length runs past its block ends with the block.
bool find_action_list(Context& ctx, const CardRef& key, ActionList& out);

// Undoes a stored block's encoding: `stored` begins with the encoding byte
// (16 a codec stream, 0 plain, any other a chain of XORs that starts at the
// encoding byte). The decoded length, or -1 when it cannot be decoded or
// does not fit `dest`.
int decode_action_block(Context& ctx, std::span<const uint8_t> stored, std::span<uint8_t> dest);

}  // namespace htx
