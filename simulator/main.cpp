// The simulator program. Host options and the backend are chosen here; the
// simulator's own start-up takes the rest of the command line, and the run
// is ended here once it returns.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/run/end_report.h"
#include "engine/run/program_path.h"
#include "engine/run/shutdown.h"
#include "platform/backends/host_options.h"
#include "platform/backends/make_host.h"
#include "platform/backends/process_paths.h"
#include "platform/pc/printer.h"
#include "project_version.h"
#include "simulator/session.h"
#include "simulator/simulator_services.h"
#include "simulator/startup.h"
#include "simulator/usage.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  htx::HostOptions options;
  std::string error;
  if (!htx::parse_host_options(args, std::getenv("HTX_DRIVES"), options, error)) {
    std::fprintf(stderr, "simulator: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(htx::simulator_usage().c_str(), stdout);
    std::fputs(htx::host_options_usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("simulator %s\n", htx::kProjectVersion);
    return 0;
  }
  htx::pc::Machine machine(options.display);
  auto host = htx::make_host(options, machine, error);
  if (!host) {
    std::fprintf(stderr, "simulator: %s\n", error.c_str());
    return 2;
  }
  const std::string own_path = htx::own_program_path(argv[0]);
  htx::dos::Dos dos(htx::drives_with_program_dir(options.drives, own_path), htx::working_directory());
  htx::Context ctx(machine, dos);
  const auto printer = htx::pc::make_printer_port(options.printer, options.printer_raw);
  machine.printer = printer.get();
  ctx.actions.programs = options.programs == htx::ProgramRuns::yes  ? htx::ProgramPolicy::yes
                         : options.programs == htx::ProgramRuns::no ? htx::ProgramPolicy::no
                                                                    : htx::ProgramPolicy::ask;
  const htx::SimulatorStart start{dos.to_dos_path(own_path), options.program_args};
  auto session = std::make_shared<htx::SimulatorSession>();
  htx::plan_simulator_run(start, *session);
  htx::install_program_services(ctx, htx::simulator_services(session));
  (void)htx::run_simulator(ctx, start, *session);
  // Launched by the authoring tool, the last screen stays for it to find;
  // the terminal itself is given back all the same.
  const int status = htx::end_run(ctx, {session->launched_mode, "Doh!\n"});
  std::fputs(htx::end_of_run_line(ctx, "simulator").c_str(), stderr);
  return status;
}
