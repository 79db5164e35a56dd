#include "engine/shell/external.h"

#include "engine/context.h"
#include "engine/ui/messages.h"

namespace htx {
namespace {

// DOS console output on the text screen: CR and LF move the cursor, other
// bytes are written with `attr` and advance it, the screen scrolls at the
// bottom.
void teletype(pc::Machine& m, std::string_view text, uint8_t attr) {
  for (char ch : text) {
    if (ch == '\r') {
      m.cursor_col = 0;
      continue;
    }
    if (ch != '\n') {
      const size_t cell = (static_cast<size_t>(m.cursor_row) * pc::kTextCols + m.cursor_col) * 2;
      m.video_ram[cell] = static_cast<uint8_t>(ch);
      m.video_ram[cell + 1] = attr;
      if (++m.cursor_col < pc::kTextCols) continue;
      m.cursor_col = 0;
    }
    if (++m.cursor_row == pc::kTextRows) {
      pc::bios_scroll(m, 1, 0, 0, pc::kTextRows - 1, pc::kTextCols - 1, attr, true);
      m.cursor_row = pc::kTextRows - 1;
    }
  }
}

void mark_mouse_for_reset(Context& ctx) {
  if (ctx.input.mouse_state > 0) ctx.input.mouse_state = -1;
}

bool set_text_mode(Context& ctx) {
  if (ctx.machine.video_mode == ctx.screen.text_mode) return false;
  pc::bios_set_mode(ctx.machine, ctx.screen.text_mode);
  mark_mouse_for_reset(ctx);
  return true;
}

}  // namespace

RunPlan plan_run(uint16_t run_flags, uint16_t config_flags, std::string_view program,
                 const std::vector<std::string>& args) {
  RunPlan plan;
  const bool for_action = run_flags & kRunForAction;
  plan.restore_screen = !for_action;
  plan.dos_screen = !for_action || (run_flags & kRunDosScreen);
  plan.swapped = for_action ? (run_flags & kRunSwapped) != 0 : (config_flags & kConfigUseSpawner) != 0;
  if (!(run_flags & kRunProgram)) {
    plan.kind = RunKind::shell;
  } else if (run_flags & kRunInterpreter) {
    // The interpreter reads the line as a user would have typed it.
    plan.kind = RunKind::command_line;
    plan.command_line = program;
    for (const std::string& arg : args) plan.command_line += " " + arg;
  } else {
    plan.kind = RunKind::program;
  }
  return plan;
}

bool run_external(Context& ctx, std::string_view program, const std::vector<std::string>& args,
                  uint16_t run_flags) {
  pc::Machine& m = ctx.machine;
  const RunPlan plan = plan_run(run_flags, ctx.config.ConfigFlags, program, args);
  // The free-memory test before a run has nothing to measure here: the
  // program gets its own process, whatever the reader holds. The swapping
  // spawner is the same plain start for the same reason.

  const char drive = ctx.dos.current_drive();
  const std::string directory = ctx.dos.current_directory(drive);
  mouse_show(ctx, false);  // the pointer is the program's while it runs

  if (plan.dos_screen) {
    set_text_mode(ctx);
    clear_screen(ctx, ctx.screen.dos_screen_attr);
    set_cursor(ctx, 2, 0);
    if (plan.kind == RunKind::shell)
      teletype(m, ctx.messages.catalogue->shell_banner, static_cast<uint8_t>(ctx.screen.dos_screen_attr >> 8));
    if (ctx.config.ConfigFlags & kConfigBlinkOn) blink_on(ctx);
  }
  // The terminal is handed over here rather than inside the DOS layer, so
  // that the shell's return hint reaches the user's own screen too.
  pc::Host* host = m.host;
  const MusicPause pause(ctx);
  if (host) {
    host->suspend(m);
    if (plan.dos_screen && plan.kind == RunKind::shell)
      host->console_write(ctx.messages.catalogue->shell_banner);
  }
  int status = -1;
  switch (plan.kind) {
    case RunKind::shell: status = ctx.dos.run_command_line(nullptr, ""); break;
    case RunKind::program: status = ctx.dos.run_program(nullptr, program, args); break;
    case RunKind::command_line: status = ctx.dos.run_command_line(nullptr, plan.command_line); break;
  }
  if (host) host->resume(m);
  const bool ran = status >= 0;
  if (!ran) {
    ctx.current_file_name.assign(plan.kind == RunKind::shell ? ctx.dos.comspec() : std::string(program));
    if (ctx.current_file_name.size() >= kPathBytes) ctx.current_file_name.resize(kPathBytes - 1);
    ctx.last_error = static_cast<int16_t>(ctx.messages.catalogue->cannot_execute_message);
  }

  // A program that changed drive or directory leaves the reader where it was.
  if (ctx.dos.current_drive() != drive) ctx.dos.set_current_drive(drive);
  if (ctx.dos.current_directory(drive) != directory)
    ctx.dos.change_directory(std::string(1, drive) + ":" + directory);

  if (plan.restore_screen) {
    set_text_mode(ctx);
    blink_off(ctx);
    clear_screen(ctx, colour(ctx, kNormalText));
  }
  // The program may have left the mouse driver in any state: set it up
  // again at the next idle turn. The simulator trusts the driver unless the
  // mode had to be set again.
  if (!ctx.config.simulator_rules) mark_mouse_for_reset(ctx);
  pc::present(m);
  return ran;
}

}  // namespace htx
