// What both programs do between main() and their own start-up, and after
// it: the host options taken out of the command line, --help and --version
// answered, the backend chosen, DOS, the machine and the run's context set
// up (drives, printer port, whether documents may start programs), and the
// run ended once, its last error left on standard error. A program brings
// only what is its own: its name, its usage text and its run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/shutdown.h"
#include "platform/backends/host_options.h"

namespace htx {

struct Context;

struct ProgramEntry {
  std::string_view name;  // "reader": the start of its messages and of --version
  std::string (*usage)() = nullptr;  // the program's own part of --help
  // The program's own words for what --help does, among its arguments
  // (null: it has none).
  bool (*asks_for_usage)(const std::vector<std::string>& program_args) = nullptr;
  // Called when no backend can be had, before the error is reported: true
  // when the program could answer on the console all the same, and ends
  // with status 0 (null: it never can).
  bool (*answer_without_host)(const HostOptions& options) = nullptr;
  // The run on a context that is ready: the program's services installed,
  // its start-up run. `program_path` is the program file in DOS form. Says
  // how the run is to be ended.
  std::function<EndRules(Context& ctx, const HostOptions& options, const std::string& program_path)> run;
};

// The whole of main(): the exit status of the program.
int program_main(int argc, char** argv, const ProgramEntry& entry);

}  // namespace htx
