#include "engine/actions/picture_card.h"

#include <cstring>

#include "engine/actions/interpreter.h"
#include "engine/codec/codec.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_io.h"

namespace htx {

namespace {

constexpr size_t kContentAt = 8;

}  // namespace

int decode_picture_content(Context& ctx) {
  DocumentState& doc = *ctx.document;
  const uint8_t* record = ctx.buffers.work_buffer.data();
  const size_t record_length = std::min<size_t>(doc.card_record_length, ctx.buffers.work_buffer.size());
  if (record_length < kContentAt || record[4] == 0) return -1;
  const uint8_t encoding = record[5];
  const size_t stored = get_u16(record + 6);
  if (stored > record_length - kContentAt) return -1;
  const uint8_t* src = record + kContentAt;
  uint8_t* dest = doc.text_slot[0].data();
  doc.slot_section = {-1, -1};
  if (encoding == kMethodCodec) {
    const int16_t got = expand_block(dest, uint16_t(kTextSlotBytes), src, uint16_t(stored),
                                     ctx.buffers.codec_work.data(), uint16_t(ctx.buffers.codec_work.size()));
    if (codec_length(got) > kExpandUnreadableAbove) return -1;
    return codec_length(got);
  }
  if (stored > kTextSlotBytes) return -1;
  std::memcpy(dest, src, stored);
  if (encoding == kMethodXorChain)
    for (size_t i = stored; i-- > 1;) dest[i] ^= src[i - 1];
  return int(stored);
}

int show_picture_card(Context& ctx, CardRef& target) {
  DocumentState& doc = *ctx.document;
  const int length = decode_picture_content(ctx);
  if (length < 0) return kPictureNothingShown;
  doc.slot_length[0] = uint16_t(length);
  // The card's references and title come first, as in a text card's header.
  const int prologue = read_card_refs(ctx, doc.text_slot[0].data(), size_t(length));
  if (prologue < 0) return kPictureNothingShown;
  ActionState& state = ctx.actions;
  state.picture_records_at = uint16_t(prologue);
  state.picture_list_end = uint16_t(length);

  const Bytes records(doc.text_slot[0].data() + prologue, size_t(length - prologue));
  const int result = run_actions(ctx, ActionRun{records, 0, false}, target);
  if (result == kRunQuit) return kPictureQuit;
  if (result == kRunJump) return kPictureJump;
  if (result == kRunCarryOn && state.failed_flag == 0 && (state.graphics_active || state.ansi_active))
    return kPictureShown;
  return kPictureNothingShown;
}

int run_picture_body(Context& ctx, size_t body_offset, CardRef& target) {
  DocumentState& doc = *ctx.document;
  const ActionState& state = ctx.actions;
  if (state.picture_list_end > doc.slot_length[0] || state.picture_records_at > state.picture_list_end)
    return kRunCarryOn;
  const Bytes records(doc.text_slot[0].data() + state.picture_records_at,
                      size_t(state.picture_list_end - state.picture_records_at));
  if (body_offset >= records.size()) return kRunCarryOn;
  return run_hotspot_body(ctx, records, body_offset, target);
}

}  // namespace htx
