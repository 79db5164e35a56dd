#include "support/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "engine/run/shutdown.h"
#include "engine/ui/input.h"
#include "platform/backends/screen_dump.h"
#include "reader/reader_catalogue.h"

namespace htx::test {
namespace {

std::vector<headless::ScriptStep> steps_of(std::string_view script) {
  std::vector<headless::ScriptStep> steps;
  std::string error;
  if (!headless::parse_script(script, steps, error)) {
    ADD_FAILURE() << "bad key script: " << error;
    steps.clear();
  }
  return steps;
}

std::string working_dir_or_cwd(const std::string& dir) {
  if (!dir.empty()) return dir;
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

}  // namespace

HeadlessRun::HeadlessRun(std::string_view script, RunSettings settings)
    : machine(settings.display),
      host(steps_of(script)),
      dump_observer(settings.dump_file.empty()
                        ? nullptr
                        : std::make_unique<DumpObserver>(machine, settings.dump_file)),
      dos(settings.drives, working_dir_or_cwd(settings.working_dir)),
      ctx(machine, dos) {
  machine.host = &host;
  // The runs under test are the reader's and speak its words (its other
  // services are each test's to install).
  ProgramServices services;
  services.catalogue = &reader_catalogue();
  install_program_services(ctx, std::move(services));
}

bool HeadlessRun::run(const std::function<void(Context&)>& body) {
  body(ctx);
  return run_ended(ctx);
}

int HeadlessRun::end() { return end_run(ctx); }

std::string HeadlessRun::dump() const { return screen_dump_text(machine); }

}  // namespace htx::test
