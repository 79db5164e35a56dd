#include "simulator/field_cache.h"

#include <algorithm>
#include <string>

#include "engine/content/fields.h"
#include "engine/context.h"
#include "engine/project/field_file.h"
#include "engine/shell/timer.h"

namespace htx {
namespace {

FieldCacheNode* cached(FieldCache& cache, int number) {
  for (const auto& node : cache.nodes)
    if (node->number == number) return node.get();
  return nullptr;
}

FieldCacheNode* read_into_cache(Context& ctx, FieldCache& cache, Project& project, int number, int width) {
  if (!find_field_record(ctx, project, number, width)) return nullptr;
  const FieldRecordView record = view_field_record(ctx, project);
  auto node = std::make_unique<FieldCacheNode>();
  node->number = uint16_t(number);
  node->flags = record.flags;
  node->type = record.type;
  node->max_length = record.max_length;
  const size_t value_bytes = size_t(record.max_length) + 1;
  node->options_length = record.options ? record.options_length : 0;
  node->storage.assign(value_bytes + node->options_length, 0);
  if (node->options_length)
    std::copy_n(record.options, node->options_length, node->storage.begin() + long(value_bytes));
  cache.nodes.push_back(std::move(node));
  return cache.nodes.back().get();
}

}  // namespace

bool find_cached_field(Context& ctx, FieldCache& cache, Project& project, int number, int width,
                       FieldDescription& out) {
  FieldCacheNode* node = cached(cache, number);
  if (!node) {
    // What the field file says goes no further than the beep: a message
    // left before (a card that has not been compiled) is still shown.
    const int16_t pending = ctx.last_error;
    const std::string pending_name = ctx.current_file_name;
    node = read_into_cache(ctx, cache, project, number, width);
    if (!node || pending != 0) {
      ctx.last_error = pending;
      ctx.current_file_name = pending_name;
    }
    if (!node) {
      beep(ctx);
      return false;
    }
  }
  out = FieldDescription{};
  out.number = node->number;
  out.flags = node->flags;
  out.type = node->type;
  out.max_length = node->max_length;
  const size_t value_bytes = size_t(node->max_length) + 1;
  out.options = std::span<const uint8_t>(node->storage).subspan(value_bytes, node->options_length);
  out.value_store = reinterpret_cast<char*>(node->storage.data());
  return true;
}

}  // namespace htx
