// A whole run of the engine against a key script, for tests: a fresh machine
// with the headless host, the DOS layer and a Context, a body that runs until
// it returns (as every engine routine does once the input has ended), and
// the end of the run as a program ends it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/backends/screen_dump.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace htx::test {

struct RunSettings {
  pc::DisplayKind display = pc::DisplayKind::vga;
  dos::DriveMap drives;     // empty: C: is the root
  std::string working_dir;  // empty: the process's working directory
  std::string dump_file;    // the host's dump at the end of the script
};

class HeadlessRun {
 public:
  // A bad script fails the test at once and gives an empty run.
  explicit HeadlessRun(std::string_view script, RunSettings settings = {});
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Runs `body` against the context; true when the run ended because the
  // input did (a poll found it over), false when the body returned first.
  bool run(const std::function<void(Context&)>& body);

  // Ends the run as a program does (end_run) and gives its exit status.
  int end();

  // The screen as a dump (see screen_dump.h).
  std::string dump() const;

  pc::Machine machine;
  headless::HeadlessHost host;
  std::unique_ptr<DumpObserver> dump_observer;  // the --dump, when settings name one
  dos::Dos dos;
  Context ctx;
};

}  // namespace htx::test
