#include "engine/run/program_run.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "engine/document/document_flags.h"
#include "engine/document/document_open.h"
#include "engine/document/document_state.h"
#include "engine/loop/reading_loop.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"
#include "engine/ui/file_names.h"
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "platform/pc/cp437.h"

namespace htx {
namespace {

// The run's memory, display, colours, keyboard, mouse and cursor. False
// (after the console message; last_error -1) when the memory cannot be had:
// nothing is on the screen then.
bool begin_run(Context& ctx, const ProgramSettings& settings, size_t memory_limit) {
  ctx.config.print = PrintSettings{};
  detect_display(ctx);
  colours_init(ctx, false);

  if (!ctx.buffers.allocate() || !create_document_state(ctx, settings.reader_mode, memory_limit)) {
    ctx.buffers.release();
    if (settings.launched) {
      clear_screen(ctx, ctx.screen.dos_screen_attr);
      set_cursor(ctx, 0, 0);
    }
    pc::console_write(ctx.machine, settings.not_enough_memory);
    if (settings.launched) {
      pc::console_write(ctx.machine, settings.press_a_key);
      (void)key_wait(ctx);
    }
    ctx.last_error = -1;  // nothing on the screen to restore; status 1
    return false;
  }
  kbd_init(ctx);

  ctx.screen.owned = true;
  if (ctx.machine.video_mode != ctx.screen.text_mode)
    pc::bios_set_mode(ctx.machine, ctx.screen.text_mode);
  blink_off(ctx);
  if (!ctx.options.no_mouse) ctx.input.mouse_state = -1;
  hide_cursor(ctx);
  return true;
}

std::string ascii_upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return text;
}

// The resource path, then the document's header and directory. False with
// last_error set.
bool open_planned_document(Context& ctx, const RunTarget& target) {
  const std::string name = ascii_upper(target.document_name);
  read_resource_path(ctx, name, ctx.document->resource_path);
  return open_document(ctx, name, target.appended_at);
}

bool enter_card(Context& ctx, CardRef ref) {
  if (!ref.valid()) return false;
  DocumentState& doc = *ctx.document;
  if (locate_card(ctx, ref.topic, ref.card) == 0) return false;
  doc.current_topic = ref.topic;
  doc.current_card = ref.card;
  return true;
}

// The card asked for when it can be located, else the document's own
// start card.
bool enter_first_card(Context& ctx, const std::optional<CardRef>& asked) {
  const DocumentState& doc = *ctx.document;
  if (asked && enter_card(ctx, *asked)) return true;
  const CardRef start = starts_at_alt_start(doc) ? doc.alt_start_ref : doc.start_ref;
  if (enter_card(ctx, start)) return true;
  // A document that cannot be started is a failure, not a normal end: the
  // card is named as the user would type it.
  if (ctx.last_error == 0) name_missing_card(ctx, start);
  return false;
}

// The window or terminal title names the document being read: its file
// name, as the user's system spells it.
void show_document_in_title(Context& ctx, const std::string& dos_name) {
  const size_t slash = dos_name.find_last_of("\\:");
  const std::string file = slash == std::string::npos ? dos_name : dos_name.substr(slash + 1);
  pc::set_title(ctx.machine, pc::cp437_to_utf8(file));
}

// Opens the document and locates the first card; false with last_error
// set when the run cannot go on.
bool open_first_card(Context& ctx, const RunTarget& target) {
  if (target.document_name.empty()) {
    ctx.last_error = 7;
    return false;
  }
  if (!open_planned_document(ctx, target)) return false;
  show_document_in_title(ctx, target.document_name);
  return enter_first_card(ctx, target.first_card);
}

// A pending error is shown before the run ends, unless nobody is there to
// close the box.
Outcome show_pending_error(Context& ctx) {
  if (ctx.last_error > 0) return msg_box(ctx, ctx.last_error, "");
  return run_ended(ctx) ? Outcome::run_ended : Outcome::done;
}

}  // namespace

Outcome run_program(Context& ctx, const ProgramSettings& settings, const RunTarget& target,
                    const RunObserver& observer) {
  if (!begin_run(ctx, settings, target.memory_limit)) return Outcome::done;
  if (settings.load_configuration) settings.load_configuration(ctx);
  const bool opened = settings.open_first_card ? settings.open_first_card(ctx, target)
                                               : open_first_card(ctx, target);
  if (!opened) return show_pending_error(ctx);
  if (observer.before_loop) observer.before_loop(ctx);
  const Outcome loop = run_reading_loop(ctx);
  if (observer.after_loop) observer.after_loop(ctx);
  if (loop == Outcome::run_ended) return loop;
  return show_pending_error(ctx);
}

}  // namespace htx
