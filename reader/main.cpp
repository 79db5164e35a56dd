// The reader program. The start shared with the simulator (host options,
// backend, machine, the end of the run) is program_main's; what is the
// reader's own is here: its usage words, its version text without a
// screen, and its services and start-up.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/context.h"
#include "program_start/program_main.h"
#include "reader/command_line.h"
#include "reader/notes/notes_place.h"
#include "reader/reader_services.h"
#include "reader/startup.h"
#include "reader/usage.h"

namespace {

// "-h" and "/?" are the reader's own words for what --help does.
bool asks_for_usage(const std::vector<std::string>& program_args) {
  return htx::parse_command_line(program_args, false).show_usage;
}

// The version text goes to the console before any screen is taken, so it
// needs no terminal: a script may ask for it with its output piped. A
// script that cannot be read or parsed is reported even then.
bool answer_without_host(const htx::HostOptions& options) {
  const bool wanted_headless = options.headless || !options.keys_file.empty();
  if (wanted_headless || !htx::parse_command_line(options.program_args, false).show_version) {
    return false;
  }
  std::fwrite(htx::kVersionText.data(), 1, htx::kVersionText.size(), stdout);
  return true;
}

htx::EndRules run(htx::Context& ctx, const htx::HostOptions& options, const std::string& program_path) {
  const auto word_index = options.word_index == "file" ? htx::WordIndexMode::kFile : htx::WordIndexMode::kAuto;
  htx::notes::set_notes_option(options.notes_dir);
  htx::install_program_services(ctx, htx::reader_services(word_index));
  (void)htx::run_reader(ctx, {program_path, options.program_args});
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return htx::program_main(argc, argv, {"reader", htx::reader_usage, asks_for_usage, answer_without_host, run});
}
