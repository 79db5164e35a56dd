#include "simulator/startup.h"

#include <cctype>

#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/project/project_file.h"
#include "engine/project/project_header.h"
#include "engine/run/program_path.h"
#include "engine/shell/config.h"
#include "engine/shell/files.h"
#include "platform/pc/cp437.h"
#include "simulator/command_line.h"
#include "simulator/project_cards.h"
#include "simulator/session.h"

namespace htx {
namespace {

constexpr int16_t kNothingToDo = 6;
constexpr int16_t kUnableToFind = 4;
constexpr int16_t kBadOrMissingFile = 15;

// A project named as a DOS path with its drive ("D:\WORK\DEMO") is taken
// as it is; anything else is a Linux path as the user typed it.
std::string project_dos_name(const Context& ctx, const std::string& typed) {
  const bool drive_path = typed.size() >= 2 && std::isalpha(static_cast<unsigned char>(typed[0])) && typed[1] == ':';
  return drive_path ? typed : ctx.dos.to_dos_path(typed);
}

// The card asked for when it can be shown, else HOME; a card asked for that
// cannot be shown leaves its message for the first turn of the loop.
bool enter_start_card(Context& ctx, SimulatorSession& session) {
  const CardRef home = session.project.settings.home;
  const auto& asked = session.first_card;
  if (!asked) return locate_start_card(ctx, session, home);
  const CardRef card{int16_t(asked->topic), uint8_t(asked->card_index)};
  if (locate_start_card(ctx, session, card)) return true;
  // Finding HOME names its own files; the message is the asked card's.
  const int16_t message = ctx.last_error;
  const std::string named = ctx.current_file_name;
  if (!locate_start_card(ctx, session, home)) return false;
  ctx.last_error = message;
  ctx.current_file_name = named;
  return true;
}

bool open_project(Context& ctx, SimulatorSession& session) {
  if (!session.project_name) {
    ctx.last_error = kNothingToDo;
    return false;
  }
  ctx.current_file_name = project_dos_name(ctx, *session.project_name);
  // A project that is not there at all, or a file that is no project file,
  // would end the run without a word and with the status of success: the
  // author is told which file it was instead.
  if (!check_project(ctx)) {
    if (ctx.last_error == 0) ctx.last_error = kUnableToFind;
    return false;
  }
  if (!read_project_file(ctx, session.project)) {
    if (ctx.last_error == 0) ctx.last_error = kBadOrMissingFile;
    return false;
  }
  if (!install_project_header(ctx, session.project)) return false;
  session.hotspot_log.path = hotspot_log_path(session.project);
  pc::set_title(ctx.machine, pc::cp437_to_utf8(session.project.project_file));
  return enter_start_card(ctx, session);
}

}  // namespace

void plan_simulator_run(const SimulatorStart& input, SimulatorSession& session) {
  parse_simulator_command_line(input.args, session);
}

Outcome run_simulator(Context& ctx, const SimulatorStart& input, SimulatorSession& session,
                      const RunObserver& observer) {
  ctx.current_file_name = input.program_path;
  ctx.config.program_dir = program_dir_of(input.program_path);
  ctx.config.simulator_rules = true;
  ctx.config.ConfigFlags = kSimulatorConfigFlags;
  file_clear_table(ctx);

  ProgramSettings settings;
  settings.reader_mode = kSimulatorMode;
  settings.load_configuration = load_simulator_configuration;
  settings.launched = session.launched_mode;
  settings.open_first_card = [&session](Context& c, const RunTarget&) { return open_project(c, session); };
  RunTarget target;
  target.memory_limit = input.memory_limit;
  return run_program(ctx, settings, target, observer);
}

}  // namespace htx
