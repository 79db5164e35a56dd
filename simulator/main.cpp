// The simulator program. The start shared with the reader (host options,
// backend, machine, the end of the run) is program_main's; what is the
// simulator's own is here: its session, services and start-up, and how its
// run ends.
#include <memory>
#include <string>

#include "engine/context.h"
#include "program_start/program_main.h"
#include "simulator/session.h"
#include "simulator/simulator_services.h"
#include "simulator/startup.h"
#include "simulator/usage.h"

namespace {

htx::EndRules run(htx::Context& ctx, const htx::HostOptions& options, const std::string& program_path) {
  const htx::SimulatorStart start{program_path, options.program_args};
  auto session = std::make_shared<htx::SimulatorSession>();
  htx::plan_simulator_run(start, *session);
  htx::install_program_services(ctx, htx::simulator_services(session));
  (void)htx::run_simulator(ctx, start, *session);
  // Launched by the authoring tool, the last screen stays for it to find;
  // the terminal itself is given back all the same.
  return {session->launched_mode, "Doh!\n"};
}

}  // namespace

int main(int argc, char** argv) {
  return htx::program_main(argc, argv, {"simulator", htx::simulator_usage, nullptr, nullptr, run});
}
