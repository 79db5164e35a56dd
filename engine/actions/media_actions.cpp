// The entry points of the picture, animation, ANSI screen, music and print
// records. Each is where that part of the reader takes over; what stands
// here is the performer's own outcome when it cannot show, play or print.
#include "engine/actions/media_actions.h"

#include "engine/loop/commands.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/volume_files.h"
#include "engine/ui/printing.h"
#include "engine/content/flic_player.h"
#include "engine/content/hotspots.h"
#include "engine/content/pictures.h"
#include "platform/kit/video_mode.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

// Looks the record's file up as any author file is (current directory,
// then the resource path), leaving its path in current_file_name.
bool find_media_file(Context& ctx, const RecordView& record) {
  std::string_view file;
  if (!decode_media_file(record.bytes, file)) return false;
  ctx.current_file_name.assign(file.substr(0, kPathBytes - 1));
  const int16_t saved_error = ctx.last_error;
  const bool found = find_resource_file(ctx) != 0;
  ctx.last_error = saved_error;
  return found;
}

}  // namespace

bool perform_graphic(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 0;
  if (!find_media_file(ctx, record)) {
    state.failed_flag = 1;
    return false;
  }
  state.ansi_active = 0;
  return perform_graphic_record(ctx, record.bytes);
}

bool perform_ansi(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 0;
  if (record.length() > kRecordHeaderBytes) state.blink_setting = record.bytes[3];
  if (!find_media_file(ctx, record)) {
    state.failed_flag = 1;
    return false;
  }
  return perform_ansi_record(ctx, record.bytes);
}

void perform_flic(Context& ctx, const RecordView& record) {
  // [3] flags (bit 0: a mode follows the name; bit 1: a position), [4] play
  // count, [5] name length, name, mode, BE16 x, BE16 y.
  ActionState& state = ctx.actions;
  state.failed_flag = 0;
  const auto& b = record.bytes;
  if (b.size() < 6 || !find_media_file(ctx, record)) {
    state.failed_flag = 1;
    return;
  }
  FlicRequest request;
  const uint8_t flags = b[3];
  request.count = b[4];
  size_t at = 6 + size_t(b[5]);
  if (flags & 1) request.mode = at < b.size() ? b[at++] : -1;
  if (flags & 2) {
    request.positioned = at + 4 <= b.size();
    if (request.positioned) {
      request.x = int16_t(b[at] << 8 | b[at + 1]);
      request.y = int16_t(b[at + 2] << 8 | b[at + 3]);
    }
  }
  if (!play_flic(ctx, request)) state.failed_flag = 1;
}

void perform_try_mode(Context& ctx, const RecordView& record) {
  perform_try_mode_record(ctx, record.bytes);
}

void perform_graphic_box(Context& ctx, const RecordView& record) {
  perform_graphic_box_record(ctx, record.bytes);
}
void perform_graphic_text(Context& ctx, const RecordView& record) {
  perform_graphic_text_record(ctx, record.bytes);
}
void perform_print(Context& ctx, const RecordView* record) {
  if (!ctx.document) return;
  DocumentState& doc = *ctx.document;
  // The record names its card when its explicit flag says so; otherwise
  // (and for a menu's PRINT choice) the card's print reference, else the
  // current text card.
  if (record && record->length() >= 7 && record->bytes[3] != 0) {
    print_card(ctx, decode_card_ref(record->bytes.data() + 4));
  } else if (doc.print_ref.valid()) {
    print_card(ctx, doc.print_ref);
  } else if (doc.card_type == kTextCard) {
    print_card(ctx, {doc.current_topic, uint8_t(doc.current_card)});
  }
}

bool define_hotspot(Context& ctx, const RecordView& record) {
  uint8_t flags = 0;
  if (!decode_hotspot_flags(record.bytes, flags)) return false;
  // The body starts right after the record, in the picture card's list.
  const DocumentState* doc = ctx.document.get();
  size_t body_offset = SIZE_MAX;
  if (doc) {
    const uint8_t* records = doc->text_slot[0].data() + ctx.actions.picture_records_at;
    const uint8_t* after = record.bytes.data() + record.bytes.size();
    if (after >= records && after <= doc->text_slot[0].data() + doc->text_slot[0].size())
      body_offset = size_t(after - records);
  }
  return htx::define_hotspot(ctx.content.hotspots, record.bytes, body_offset, hotspot_screen(ctx));
}

bool set_video_mode(Context& ctx, int mode) {
  pc::Machine& m = ctx.machine;
  ActionState& state = ctx.actions;
  if (mode == m.video_mode) return true;
  mouse_show(ctx, false);
  state.mouse_reset_pending = true;
  if (ctx.input.mouse_state == 1) ctx.input.mouse_state = -1;
  if (kit::is_extended_mode(mode) && !kit::extended_init(m.graphics, m.display)) return false;
  if (!kit::set_video_mode(m, mode)) return false;
  if (!pc::is_text_mode(mode)) {
    state.second_page = m.graphics.mode->has_second_page();
    state.graphics_mode = mode;
    state.graphics_active = 1;
  }
  return true;
}

}  // namespace htx
