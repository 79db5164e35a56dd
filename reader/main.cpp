// The reader program. Host options and the backend are chosen here; the
// reader's own start-up takes the rest of the command line, and the run is
// ended here once it returns.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/run/shutdown.h"
#include "platform/backends/host_options.h"
#include "platform/backends/make_host.h"
#include "platform/pc/printer.h"

#include "platform/backends/process_paths.h"
#include "project_version.h"
#include "reader/notes/notes_place.h"
#include "reader/command_line.h"
#include "engine/run/end_report.h"
#include "engine/run/program_path.h"
#include "reader/reader_services.h"
#include "reader/startup.h"
#include "reader/usage.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  htx::HostOptions options;
  std::string error;
  if (!htx::parse_host_options(args, std::getenv("HTX_DRIVES"), options, error)) {
    std::fprintf(stderr, "reader: %s\n", error.c_str());
    return 2;
  }
  // "-h" and "/?" are the reader's own words for what --help does.
  if (options.help || htx::parse_command_line(options.program_args, false).show_usage) {
    std::fputs(htx::reader_usage().c_str(), stdout);
    std::fputs(htx::host_options_usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("reader %s\n", htx::kProjectVersion);
    return 0;
  }
  htx::pc::Machine machine(options.display);
  auto host = htx::make_host(options, machine, error);
  if (!host) {
    // The version text goes to the console before any screen is taken, so
    // it needs no terminal: a script may ask for it with its output piped.
    // A script that cannot be read or parsed is reported even then.
    const bool wanted_headless = options.headless || !options.keys_file.empty();
    if (!wanted_headless && htx::parse_command_line(options.program_args, false).show_version) {
      std::fwrite(htx::kVersionText.data(), 1, htx::kVersionText.size(), stdout);
      return 0;
    }
    std::fprintf(stderr, "reader: %s\n", error.c_str());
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
  const auto word_index = options.word_index == "file" ? htx::WordIndexMode::kFile : htx::WordIndexMode::kAuto;
  htx::notes::set_notes_option(options.notes_dir);
  htx::install_program_services(ctx, htx::reader_services(word_index));
  // However the run ended (quit, input ended, a fatal error), it is ended
  // here, once.
  (void)htx::run_reader(ctx, {dos.to_dos_path(own_path), options.program_args});
  const int status = htx::end_run(ctx);
  // The terminal is the user's again: the message of the error that ended
  // the run stays in the shell.
  std::fputs(htx::end_of_run_line(ctx, "reader").c_str(), stderr);
  return status;
}
