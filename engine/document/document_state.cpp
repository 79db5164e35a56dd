#include "engine/document/document_state.h"

#include <new>

#include "engine/context.h"

namespace htx {

namespace {

constexpr int16_t kNotEnoughMemory = 1;

bool fail_for_memory(Context& ctx) {
  ctx.document.reset();
  ctx.last_error = kNotEnoughMemory;
  return false;
}

}  // namespace

bool create_document_state(Context& ctx, int mode, size_t memory_limit) {
  ctx.document.reset();
  MemoryBudget probe(memory_limit);
  if (!probe.take(sizeof(DocumentState))) return fail_for_memory(ctx);
  auto* state = new (std::nothrow) DocumentState;
  if (!state) return fail_for_memory(ctx);
  ctx.document.reset(state);
  state->memory = probe;

  for (auto& slot : state->text_slot)
    if (!slot.allocate(state->memory, kTextSlotBytes)) return fail_for_memory(ctx);
  if (mode == kReaderMode) {
    if (!state->memory.take(sizeof(DirectoryInfo))) return fail_for_memory(ctx);
    state->directory.reset(new (std::nothrow) DirectoryInfo);
    if (!state->directory) return fail_for_memory(ctx);
  }
  state->reader_mode = static_cast<int16_t>(mode);
  state->history_top = -1;
  state->card_file_handle = -1;
  state->doc_handle = -1;
  return true;
}

void destroy_document_state(Context& ctx) { ctx.document.reset(); }

}  // namespace htx
