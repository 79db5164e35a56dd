// RUN and RUNBAT: a program or a command line started for the document,
// once the user allows it.
#include <string>
#include <vector>

#include "engine/loop/commands.h"
#include "engine/actions/performers.h"
#include "engine/actions/program_permission.h"
#include "engine/context.h"
#include "engine/loop/navigator.h"
#include "engine/document/card_loading.h"
#include "engine/document/volume_files.h"
#include "engine/shell/external.h"
#include "platform/pc/video_bios.h"

namespace htx {

namespace {

// The program's file, found as any author file is: the current directory,
// then the document's resource path, whatever the case of its name.
std::string find_program(Context& ctx, std::string_view name) {
  const std::string saved = ctx.current_file_name;
  ctx.current_file_name.assign(name.substr(0, kPathBytes - 1));
  std::string found = find_resource_file(ctx) ? ctx.current_file_name : std::string(name);
  ctx.current_file_name = saved;
  return found;
}

// After a run on the DOS screen the card comes back as it was.
void restore_text_card(Context& ctx) {
  if (!ctx.document || ctx.document->card_type != kTextCard) return;
  if (ctx.machine.video_mode != ctx.screen.text_mode) {
    pc::bios_set_mode(ctx.machine, ctx.screen.text_mode);
    ctx.actions.mouse_reset_pending = true;
  }
  redraw_card(ctx, true);
}

ProgramKind kind_of_run(uint8_t options) {
  if (!(options & kRunProgram)) return ProgramKind::shell;
  return (options & kRunInterpreter) ? ProgramKind::command_line : ProgramKind::program;
}

}  // namespace

bool perform_run(Context& ctx, const RecordView& record) {
  ActionState& state = ctx.actions;
  state.failed_flag = 0;
  RunRecord run;
  const bool batch = record.type == code_of(ActionCode::kRunBat);
  if (!(batch ? decode_run_batch(record.bytes, run) : decode_run(record.bytes, run))) return false;
  const std::string program = run.strings.empty() ? std::string() : std::string(run.strings[0]);
  std::vector<std::string> args;
  for (size_t i = 1; i < run.strings.size(); ++i) args.emplace_back(run.strings[i]);

  const ProgramKind kind = kind_of_run(run.options);
  std::string path = program;
  std::string asked_about;
  switch (kind) {
    case ProgramKind::program:
      path = find_program(ctx, program);
      asked_about = path;
      for (const std::string& arg : args) asked_about += " " + arg;
      break;
    case ProgramKind::command_line:
      asked_about = plan_run(run.options, 0, program, args).command_line;
      break;
    case ProgramKind::shell:
      asked_about = ctx.dos.comspec();
      break;
  }
  // Refused: the document sees a program that did not run, and no message.
  if (!program_allowed(ctx, kind, asked_about)) {
    if (run_ended(ctx)) return false;  // nobody answered: the list stops
    state.failed_flag = 1;
    return true;
  }
  const bool ran = run_external(ctx, path, args, run.options);
  hide_cursor(ctx);
  if (run.options & kRunDosScreen) restore_text_card(ctx);
  if (!ran) state.failed_flag = 1;
  return true;
}

}  // namespace htx
