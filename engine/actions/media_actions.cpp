// The entry points of the picture, animation, ANSI screen, music and print
// records. Each is where that part of the reader takes over; what stands
// here is the performer's own outcome when it cannot show, play or print.
#include "engine/actions/media_actions.h"

#include "engine/loop/commands.h"
#include "engine/context.h"
#include "engine/document/volume_files.h"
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
  // No picture can be shown on this screen: a failed picture ends the run.
  state.failed_flag = 1;
  return false;
}

bool perform_ansi(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 0;
  if (record.length() > kRecordHeaderBytes) state.blink_setting = record.bytes[3];
  if (!find_media_file(ctx, record)) {
    state.failed_flag = 1;
    return false;
  }
  // The screen is not shown: the outcome of a screen that cannot be read.
  state.failed_flag = 1;
  return false;
}

void perform_flic(Context& ctx, const RecordView& record) {
  ctx.actions.failed_flag = 0;
  find_media_file(ctx, record);
  // Found or not, no animation plays here: the list may test the flag.
  ctx.actions.failed_flag = 1;
}

void perform_try_mode(Context& ctx, const RecordView&) {
  // No graphics mode can be had: the mode is not available.
  ctx.actions.failed_flag = 1;
}

void perform_play(Context&, const RecordView&) {}
void perform_graphic_box(Context&, const RecordView&) {}
void perform_graphic_text(Context&, const RecordView&) {}
void perform_print(Context&, const RecordView*) {}

bool define_hotspot(Context&, const RecordView& record) {
  uint8_t flags = 0;
  if (!decode_hotspot_flags(record.bytes, flags)) return false;
  return (flags & kHotspotLeadsToCard) == 0;
}

bool set_video_mode(Context& ctx, int mode) {
  pc::Machine& m = ctx.machine;
  if (mode == m.video_mode) return true;
  // Only the text modes the adapter has can be set here; no graphics mode.
  if (!pc::is_text_mode(mode) || !pc::text_mode_available(m, mode)) return false;
  mouse_show(ctx, false);
  pc::bios_set_mode(m, mode);
  ctx.actions.mouse_reset_pending = true;
  if (ctx.input.mouse_state == 1) ctx.input.mouse_state = -1;
  return true;
}

}  // namespace htx
