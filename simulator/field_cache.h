// The simulator's fields: each field a card uses is read once from the
// project's field file and kept, with its value, until the reading ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace htx {

struct Context;
struct FieldDescription;
struct Project;

struct FieldCacheNode {
  uint16_t number = 0;
  uint8_t flags = 0;  // bit 0: the option list holds display options
  uint8_t type = 0;
  uint8_t max_length = 0;
  // The value (max_length + 1 bytes, zero-filled), then the option list.
  std::vector<uint8_t> storage;
  size_t options_length = 0;
};

struct FieldCache {
  std::vector<std::unique_ptr<FieldCacheNode>> nodes;  // kept in place: values are pointed at
};

// The field of this number (read with the width the card shows it in when
// it is not cached yet). A field the field file does not have, or not with
// that width, is only beeped at: the author hears it without a message box.
bool find_cached_field(Context& ctx, FieldCache& cache, Project& project, int number, int width,
                       FieldDescription& out);

}  // namespace htx
