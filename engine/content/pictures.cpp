#include "engine/content/pictures.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/actions/action_state.h"
#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/ui/input.h"
#include "platform/kit/fades.h"
#include "platform/kit/gif.h"
#include "platform/kit/pcx.h"
#include "platform/kit/pixel_runs.h"
#include "platform/kit/video_mode.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

constexpr size_t kLargestPictureFile = 16u << 20;

kit::Graphics& graphics(Context& ctx) { return ctx.machine.graphics; }

void set_redraw_all(Context& ctx) {
  if (ctx.document) ctx.document->redraw_all = 1;
}

// After a change of video mode the mouse driver is set up again before the
// next record.
void note_mode_change(Context& ctx) {
  ctx.actions.mouse_reset_pending = true;
  if (ctx.input.mouse_state == 1) ctx.input.mouse_state = -1;
}

void back_to_page_zero(Context& ctx) {
  kit::Graphics& g = graphics(ctx);
  kit::set_visual_page(g, 0);
  kit::set_active_page(g, 0);
}

bool draw_by_format(Context& ctx, const std::vector<uint8_t>& file, int format, int option, int x,
                    int y, int width) {
  kit::Graphics& g = graphics(ctx);
  kit::Surface page = g.drawing_surface();
  kit::Palette* palette = option == kShowKeepingPalette ? nullptr : &g.palette;
  kit::PictureStatus status = kit::PictureStatus::refused;
  switch (format) {
    case kPixelRuns: status = kit::draw_pixel_runs(file, page, x, y, width); break;
    case kPackedPixelRuns: status = kit::draw_packed_pixel_runs(file, page, x, y, width); break;
    case kPcxPicture: status = kit::draw_pcx(file, page, x, y, palette); break;
    case kGifPicture: status = kit::draw_gif(file, page, x, y, palette); break;
    default: break;  // no such format
  }
  return kit::picture_shown(status);
}

// Takes a string of bytes up to a zero (or the end) from `record` at `pos`.
std::string_view zero_ended(std::span<const uint8_t> record, size_t& pos) {
  const size_t start = pos;
  while (pos < record.size() && record[pos] != 0) ++pos;
  const std::string_view s(reinterpret_cast<const char*>(record.data()) + start, pos - start);
  if (pos < record.size()) ++pos;
  return s;
}

int be16(std::span<const uint8_t> r, size_t at) { return r[at] << 8 | r[at + 1]; }

}  // namespace

bool read_named_file(Context& ctx, std::vector<uint8_t>& out, size_t largest) {
  const auto path = ctx.dos.find_linux_path(ctx.current_file_name);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad() && out.size() <= largest;
}

HotspotScreen hotspot_screen(const Context& ctx) {
  HotspotScreen screen;
  screen.graphics_active = ctx.actions.graphics_active != 0;
  screen.ansi_active = ctx.actions.ansi_active != 0;
  if (const kit::ModeInfo* mode = ctx.machine.graphics.mode) {
    screen.max_x = mode->max_x();
    screen.max_y = mode->max_y();
  }
  return screen;
}

void switch_mode_with_fade(Context& ctx, int fade, int mode) {
  ActionState& state = ctx.actions;
  kit::Graphics& g = graphics(ctx);
  if (fade == 0) fade = state.fadeout_setting;
  if (fade < 0) fade = 0;
  if (fade != 0 && !ctx.content.pictures.palette_kept) {
    ctx.content.pictures.kept_palette = g.palette;
    ctx.content.pictures.palette_kept = true;
  }
  const kit::Palette before = g.palette;
  // Only a graphics screen has a palette the kit can fade.
  if (fade != kFadeOff && g.active()) kit::fade_out(g, ctx.machine, state.delay_setting);
  if (mode != ctx.machine.video_mode) {
    kit::set_video_mode(ctx.machine, mode);
  } else {
    g.palette = before;  // the same mode: its picture keeps its colours
  }
}

bool show_picture(Context& ctx, int format, int option, int x, int y, int width) {
  ActionState& state = ctx.actions;
  kit::Graphics& g = graphics(ctx);
  if (!g.active()) return false;
  const bool fading = state.second_page && state.fadein_setting != kFadeOff && g.mode->pages >= 2;
  kit::set_active_page(g, fading ? 1 : 0);
  kit::move_to(g, x, y);
  std::vector<uint8_t> file;
  const MusicPause pause(ctx);
  bool shown = read_named_file(ctx, file, kLargestPictureFile) &&
               draw_by_format(ctx, file, format, option, x, y, width);
  if (shown && fading) kit::fade_in(g, ctx.machine, 1, state.delay_setting);
  pc::present(ctx.machine);
  return shown;
}

bool show_ansi_file(Context& ctx) {
  std::vector<uint8_t> file;
  if (!read_named_file(ctx, file, kAnsiLargestFile)) return false;
  AnsiCells& cells = ctx.content.pictures.ansi_cells;
  if (!interpret_ansi(file, ctx.screen.text_mode == 7, cells)) return false;
  if (ctx.actions.blink_setting) blink_on(ctx);
  else blink_off(ctx);
  std::copy(cells.begin(), cells.end(), ctx.machine.video_ram.begin());
  set_redraw_all(ctx);
  pc::present(ctx.machine);
  return true;
}

void repaint_screen(Context& ctx) {
  ActionState& state = ctx.actions;
  if (state.ansi_active) {
    if (state.blink_setting) blink_on(ctx);
    else blink_off(ctx);
    const AnsiCells& cells = ctx.content.pictures.ansi_cells;
    std::copy(cells.begin(), cells.end(), ctx.machine.video_ram.begin());
    pc::present(ctx.machine);
    return;
  }
  if (kit::is_extended_mode(state.graphics_mode)) kit::extended_init(graphics(ctx), ctx.machine.display);
  if (!kit::set_video_mode(ctx.machine, state.graphics_mode)) return;
  state.graphics_active = 1;
  note_mode_change(ctx);
  const CurrentPicture& p = ctx.content.pictures.current;
  ctx.current_file_name = p.file;
  show_picture(ctx, p.format, p.option, p.x, p.y, p.width);
}

void cover_picture_with_text_screen(Context& ctx) {
  mouse_show(ctx, false);
  kit::set_video_mode(ctx.machine, ctx.screen.text_mode);
  note_mode_change(ctx);
  // No graphics screen is up until repaint_screen draws the picture again
  // (a dialog's boxes and texts are for the text screen now).
  ctx.actions.graphics_active = 0;
  blink_off(ctx);
  hide_cursor(ctx);
}

bool leave_graphics(Context& ctx) {
  const int text_mode = ctx.screen.text_mode;
  if (ctx.machine.video_mode == text_mode) {
    const bool due = ctx.document && ctx.document->redraw_all;
    if (due) ctx.actions.ansi_active = 0;  // the card is drawn over the ANSI screen
    return due;
  }
  mouse_show(ctx, false);
  back_to_page_zero(ctx);
  switch_mode_with_fade(ctx, 0, text_mode);
  note_mode_change(ctx);
  ctx.actions.graphics_active = 0;
  ctx.actions.ansi_active = 0;
  ctx.actions.second_page = false;
  blink_off(ctx);
  hide_cursor(ctx);
  set_redraw_all(ctx);
  return true;
}

bool perform_graphic_record(Context& ctx, std::span<const uint8_t> record) {
  // [3] flags, [4] format, [5] mode, [6] file name length, name, x, y, width.
  ActionState& state = ctx.actions;
  const int format = record[4];
  const int mode = record[5];
  const size_t after_name = 7 + size_t(record[6]);
  const bool has_width = format == kPixelRuns || format == kPackedPixelRuns;
  if (record.size() < after_name + 4 + (has_width ? 2 : 0)) {
    state.failed_flag = 1;
    return false;
  }
  const int x = be16(record, after_name), y = be16(record, after_name + 2);
  const int width = has_width ? be16(record, after_name + 4) : 0;
  const int option = (record[3] & 1) ? kShowKeepingPalette : kShowWithItsPalette;
  pc::Machine& m = ctx.machine;
  if (mode != m.video_mode) {
    if (state.second_page) back_to_page_zero(ctx);
    state.second_page = false;
    if ((kit::is_extended_mode(mode) && !kit::extended_init(graphics(ctx), m.display)) ||
        !kit::video_mode_available(m, mode) || pc::is_text_mode(mode)) {
      state.failed_flag = 1;
      return false;
    }
    mouse_show(ctx, false);
    if (pc::is_text_mode(m.video_mode)) kit::set_video_mode(m, mode);
    else switch_mode_with_fade(ctx, 0, mode);
    note_mode_change(ctx);
  }
  state.graphics_mode = mode;
  state.graphics_active = 1;
  const std::string file = ctx.current_file_name;
  if (!show_picture(ctx, format, option, x, y, width)) {
    state.failed_flag = 1;
    return false;
  }
  ctx.content.pictures.current = {file, format, option, x, y, width};
  return true;
}

bool perform_ansi_record(Context& ctx, std::span<const uint8_t> record) {
  ActionState& state = ctx.actions;
  const uint16_t previous_blink = state.blink_setting;
  pc::Machine& m = ctx.machine;
  bool blink_before = previous_blink != 0;
  if (m.video_mode != ctx.screen.text_mode) {
    if (state.second_page) back_to_page_zero(ctx);
    state.second_page = false;
    mouse_show(ctx, false);
    switch_mode_with_fade(ctx, 0, ctx.screen.text_mode);
    hide_cursor(ctx);
    blink_off(ctx);
    note_mode_change(ctx);
    state.graphics_active = 0;
    blink_before = false;
  }
  const std::string file = ctx.current_file_name;
  if (show_ansi_file(ctx)) {
    ctx.content.pictures.current = {file, 0, 0, 0, 0, 0};
    state.ansi_active = 1;
  } else if (blink_before) {
    blink_off(ctx);
    state.blink_setting = 0;
  }
  (void)record;
  return true;
}

void perform_try_mode_record(Context& ctx, std::span<const uint8_t> record) {
  ctx.actions.failed_flag = 0;
  if (record.size() < 4 || !kit::video_mode_available(ctx.machine, record[3]))
    ctx.actions.failed_flag = 1;
}

void perform_graphic_box_record(Context& ctx, std::span<const uint8_t> record) {
  kit::Graphics& g = graphics(ctx);
  if (record.size() < 13 || !g.active()) return;
  int x = be16(record, 5), y = be16(record, 7);
  int x2 = x + be16(record, 9), y2 = y + be16(record, 11);
  if (record[3]) {  // character cells
    x *= g.mode->cell_width;
    x2 *= g.mode->cell_width;
    y *= g.mode->cell_height;
    y2 *= g.mode->cell_height;
  }
  kit::set_colour(g, record[4]);
  kit::fill_rect(g, x, x2, y, y2);
  pc::present(ctx.machine);
}

void perform_graphic_text_record(Context& ctx, std::span<const uint8_t> record) {
  kit::Graphics& g = graphics(ctx);
  if (record.size() < 10 || !g.active()) return;
  const int lines = record[4];
  int col = be16(record, 6), row = be16(record, 8);
  if (record[3] == 0) {  // pixels, to the cell they fall in
    col /= g.mode->cell_width;
    row /= g.mode->cell_height;
  }
  kit::set_colour(g, record[5]);
  size_t pos = 10;
  for (int i = 0; i < lines && pos < record.size(); ++i)
    kit::draw_text(g, row + i, col, zero_ended(record, pos));
  pc::present(ctx.machine);
}

}  // namespace htx
