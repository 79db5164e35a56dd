// The status file: where the simulator hands the card on screen back to the
// authoring tool.
#pragma once

#include <cstdint>

#include "engine/project/project.h"

namespace htx {

struct Context;

constexpr int32_t kStatusCardOffset = 122;

// Writes the current topic, card number (from 1) and first visible line
// (from 1) as three big-endian 16-bit values at offset 122 of the status
// file, leaving the rest of it as it was. A project without a status file
// is not an error; a write that fails leaves 9 (or the open's error).
bool save_status(Context& ctx, const Project& project);

}  // namespace htx
