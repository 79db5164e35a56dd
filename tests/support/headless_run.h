// A whole run of the engine against a key script, for tests: a fresh machine
// with the headless host, the DOS layer and a Context, and a body that runs
// until it returns or the run ends through shutdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/backends/screen_dump.h"
#include "platform/dos/dos.h"
#include "platform/pc/machine.h"

namespace htx::test {

// Thrown by the test shutdown so that a run which ends (input used up, the
// user quit, a fatal error) comes back to the test. Tests only.
struct RunEnded {
  int status;
};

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

  // Runs `body` against the context. ctx.shutdown is the test shutdown
  // (shows the last screen to the host, then throws RunEnded) unless the
  // test put its own there; a shutdown of the test's own may call
  // end_with() to come back here. Returns the exit status, or nothing
  // when the body returned by itself.
  std::optional<int> run(const std::function<void(Context&)>& body);

  // The screen as a dump (see screen_dump.h).
  std::string dump() const;

  // The test shutdown: the host's last look at the screen, then RunEnded.
  [[noreturn]] static void end_with(Context& ctx, int status);

  pc::Machine machine;
  headless::HeadlessHost host;
  std::unique_ptr<DumpObserver> dump_observer;  // the --dump, when settings name one
  dos::Dos dos;
  Context ctx;
};

}  // namespace htx::test
