#include "reader/startup.h"

#include "engine/context.h"
#include "engine/document/appended_document.h"
#include "engine/document/document_state.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"
#include "reader/command_line.h"
#include "reader/document_name.h"
#include "reader/console.h"
#include "engine/run/program_path.h"

namespace htx {
namespace {

// What the command line and the program file settled.
struct Plan {
  CommandLine command_line;
  RunTarget run;
};

// The program's own path, its trailer, the command line and the name of
// the document to open.
Plan plan_document(Context& ctx, const StartupInput& input) {
  Plan plan;
  plan.run.memory_limit = input.memory_limit;
  ctx.current_file_name = input.program_path;
  ctx.config.program_dir = program_dir_of(input.program_path);
  ctx.config.program_stem = program_stem_of(input.program_path);
  file_clear_table(ctx);
  const std::optional<uint32_t> appended_at = find_appended_document(ctx);

  plan.command_line = parse_command_line(input.args, appended_at.has_value());
  ctx.options = plan.command_line.options;
  if (const auto& card = plan.command_line.card)
    plan.run.first_card = CardRef{static_cast<int16_t>(card->topic), static_cast<uint8_t>(card->card_index)};

  if (appended_at) {
    plan.run.appended_at = *appended_at;
    plan.run.document_name = input.program_path;
  } else if (plan.command_line.document_name) {
    plan.run.document_name = document_from_typed_name(ctx, *plan.command_line.document_name);
  }
  if (plan.run.document_name.empty() && !appended_at) {
    const auto found = ctx.dos.find_all("*.HTX", dos::kAttrDirectory);
    if (!found.empty()) plan.run.document_name = found.front().name;
  }
  return plan;
}

}  // namespace

ProgramSettings reader_settings() {
  ProgramSettings settings;
  settings.reader_mode = kReaderMode;
  settings.load_configuration = load_configuration;
  return settings;
}

Outcome run_reader(Context& ctx, const StartupInput& input, const RunObserver& observer) {
  const Plan plan = plan_document(ctx, input);
  if (plan.command_line.show_version) {
    console_write(ctx, kVersionText);
    return Outcome::done;
  }
  return run_program(ctx, reader_settings(), plan.run, observer);
}

}  // namespace htx
