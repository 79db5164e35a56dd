#include "program_start/program_main.h"

#include <cstdio>
#include <cstdlib>

#include "engine/context.h"
#include "engine/run/end_report.h"
#include "engine/run/program_path.h"
#include "platform/backends/make_host.h"
#include "platform/backends/process_paths.h"
#include "platform/pc/printer.h"
#include "project_version.h"

namespace htx {
namespace {

// Host option errors are one line and status 2, before any screen is taken.
int host_error(std::string_view program, const std::string& error) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.c_str());
  return 2;
}

ProgramPolicy program_policy(ProgramRuns runs) {
  switch (runs) {
    case ProgramRuns::yes: return ProgramPolicy::yes;
    case ProgramRuns::no: return ProgramPolicy::no;
    case ProgramRuns::ask: break;
  }
  return ProgramPolicy::ask;
}

// From the host taken to the end of the run: DOS with the program's own
// drive, the context, the printer port, the program's run, and the end.
int run_on_host(const HostOptions& options, pc::Machine& machine, const char* argv0,
                const ProgramEntry& entry) {
  const std::string own_path = own_program_path(argv0);
  dos::Dos dos(drives_with_program_dir(options.drives, own_path), working_directory());
  Context ctx(machine, dos);
  const auto printer = pc::make_printer_port(options.printer, options.printer_raw);
  machine.printer = printer.get();
  ctx.actions.programs = program_policy(options.programs);
  // However the run ended (quit, input ended, a fatal error), it is ended
  // here, once.
  const EndRules rules = entry.run(ctx, options, dos.to_dos_path(own_path));
  const int status = end_run(ctx, rules);
  // The terminal is the user's again: the message of the error that ended
  // the run stays in the shell.
  std::fputs(end_of_run_line(ctx, entry.name).c_str(), stderr);
  return status;
}

}  // namespace

int program_main(int argc, char** argv, const ProgramEntry& entry) {
  std::vector<std::string> args(argv + 1, argv + argc);
  HostOptions options;
  std::string error;
  if (!parse_host_options(args, std::getenv("HTX_DRIVES"), options, error)) {
    return host_error(entry.name, error);
  }
  if (options.help || (entry.asks_for_usage && entry.asks_for_usage(options.program_args))) {
    std::fputs(entry.usage().c_str(), stdout);
    std::fputs(host_options_usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%.*s %s\n", static_cast<int>(entry.name.size()), entry.name.data(), kProjectVersion);
    return 0;
  }
  pc::Machine machine(options.display);
  auto host = make_host(options, machine, error);
  if (!host) {
    if (entry.answer_without_host && entry.answer_without_host(options)) {
      return 0;
    }
    return host_error(entry.name, error);
  }
  return run_on_host(options, machine, argv[0], entry);
}

}  // namespace htx
