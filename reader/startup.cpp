#include "reader/startup.h"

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
#include "engine/ui/input.h"
#include "engine/ui/messages.h"
#include "engine/document/appended_document.h"
#include "reader/command_line.h"
#include "reader/console.h"
#include "reader/program_path.h"
#include "reader/shutdown.h"
#include "platform/pc/cp437.h"

namespace htx {
namespace {

constexpr std::string_view kNotEnoughMemory = "\r\nNot enough memory\r\n";

// What start-up learns before the document is opened.
struct Plan {
  CommandLine command_line;
  std::optional<uint32_t> appended_at;  // the document travels in the program file
  std::string document_name;            // DOS path; empty: none found
};


// Shows a pending error, then leaves; the normal end of every run.
[[noreturn]] void finish(Context& ctx) {
  if (ctx.last_error > 0) msg_box(ctx, ctx.last_error, "");
  end_run(ctx);
}

[[noreturn]] void fail_with(Context& ctx, int16_t code) {
  ctx.last_error = code;
  finish(ctx);
}

// The program's own path, its trailer, the command line and
// the name of the document to open.
Plan plan_document(Context& ctx, const StartupInput& input) {
  Plan plan;
  ctx.current_file_name = input.program_path;
  ctx.config.program_dir = program_dir_of(input.program_path);
  ctx.config.program_stem = program_stem_of(input.program_path);
  file_clear_table(ctx);
  plan.appended_at = find_appended_document(ctx);

  plan.command_line = parse_command_line(input.args, plan.appended_at.has_value());
  if (plan.command_line.show_version) {
    console_write(ctx, kVersionText);
    end_run(ctx);
  }
  ctx.options = plan.command_line.options;

  if (plan.appended_at) {
    plan.document_name = input.program_path;
  } else if (plan.command_line.document_name) {
    const std::string dos_name = ctx.dos.to_dos_path(*plan.command_line.document_name);
    plan.document_name = usable_document_name(dos_name).value_or("");
  }
  if (plan.document_name.empty() && !plan.appended_at) {
    const auto found = ctx.dos.find_all("*.HTX", dos::kAttrDirectory);
    if (!found.empty()) plan.document_name = found.front().name;
  }
  return plan;
}

// Display, colours, buffers, keyboard, mouse, cursor.
void prepare_run(Context& ctx, size_t memory_limit) {
  ctx.config.print = PrintSettings{};
  detect_display(ctx);
  colours_init(ctx, false);

  if (!ctx.buffers.allocate() || !create_document_state(ctx, kReaderMode, memory_limit)) {
    ctx.buffers.release();
    console_write(ctx, kNotEnoughMemory);
    ctx.last_error = -1;  // nothing on the screen to restore; status 1
    end_run(ctx);
  }
  kbd_init(ctx);

  ctx.screen.owned = true;
  if (ctx.machine.video_mode != ctx.screen.text_mode)
    pc::bios_set_mode(ctx.machine, ctx.screen.text_mode);
  blink_off(ctx);
  if (!ctx.options.no_mouse) ctx.input.mouse_state = -1;
  hide_cursor(ctx);
}

std::string ascii_upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return text;
}

// The resource path, then the document's header and
// directory. False with last_error set.
bool open_planned_document(Context& ctx, const Plan& plan) {
  const std::string name = ascii_upper(plan.document_name);
  read_resource_path(ctx, name, ctx.document->resource_path);
  return open_document(ctx, name, plan.appended_at.value_or(0));
}

bool enter_card(Context& ctx, CardRef ref) {
  if (!ref.valid()) return false;
  DocumentState& doc = *ctx.document;
  if (locate_card(ctx, ref.topic, ref.card) == 0) return false;
  doc.current_topic = ref.topic;
  doc.current_card = ref.card;
  return true;
}

// The card argument when it can be located, else the document's
// own start card.
bool enter_first_card(Context& ctx, const std::optional<CardArgument>& card) {
  const DocumentState& doc = *ctx.document;
  if (card && enter_card(ctx, CardRef{static_cast<int16_t>(card->topic),
                                      static_cast<uint8_t>(card->card_index)}))
    return true;
  const CardRef start = starts_at_alt_start(doc) ? doc.alt_start_ref : doc.start_ref;
  return enter_card(ctx, start);
}

// The window or terminal title names the document being read: its file
// name, as the user's system spells it.
void show_document_in_title(Context& ctx, const std::string& dos_name) {
  const size_t slash = dos_name.find_last_of("\\:");
  const std::string file = slash == std::string::npos ? dos_name : dos_name.substr(slash + 1);
  pc::set_title(ctx.machine, pc::cp437_to_utf8(file));
}

}  // namespace

void run_reader(Context& ctx, const StartupInput& input) {
  const Plan plan = plan_document(ctx, input);
  prepare_run(ctx, input.memory_limit);
  load_configuration(ctx);
  if (plan.document_name.empty()) fail_with(ctx, 7);
  if (!open_planned_document(ctx, plan)) finish(ctx);
  show_document_in_title(ctx, plan.document_name);
  if (!enter_first_card(ctx, plan.command_line.card)) finish(ctx);
  run_reading_loop(ctx);
  finish(ctx);
}

}  // namespace htx
