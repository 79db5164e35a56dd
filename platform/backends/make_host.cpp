#include "platform/backends/make_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/terminal/terminal_host.h"

namespace htx {
namespace {

// A script is typed by hand or written by a test; anything bigger is a
// wrong file (a device, a disk image) and is refused rather than swallowed.
constexpr size_t kMaxScriptBytes = 16u << 20;

bool read_script(const std::string& file, std::string& text, std::string& error) {
  std::ifstream named;
  if (file != "-") {
    named.open(file, std::ios::binary);
    if (!named) {
      error = "cannot read the key script " + file + ": " + std::strerror(errno);
      return false;
    }
  }
  std::istream& in = file == "-" ? std::cin : named;
  const std::string shown = file == "-" ? std::string("from standard input") : file;
  text.clear();
  errno = 0;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      error = "the key script " + shown + " is larger than 16 MB";
      return false;
    }
  }
  if (in.bad()) {
    // A directory opens but cannot be read; the reason says which it was.
    const int reason = errno;
    error = "cannot read the key script " + shown;
    if (reason != 0) error += std::string(": ") + std::strerror(reason);
    return false;
  }
  return true;
}

std::unique_ptr<pc::Host> make_headless(const HostOptions& options, pc::Machine& machine,
                                        std::string& error) {
  std::string text;
  if (!options.keys_file.empty() && !read_script(options.keys_file, text, error)) return nullptr;
  std::vector<headless::ScriptStep> steps;
  if (!headless::parse_script(text, steps, error)) {
    error = (options.keys_file == "-" ? std::string("standard input") : options.keys_file) +
            ": " + error;
    return nullptr;
  }
  auto host = std::make_unique<headless::HeadlessHost>(std::move(steps));
  machine.host = host.get();
  return host;
}

std::unique_ptr<pc::Host> make_terminal(const HostOptions& options, pc::Machine& machine,
                                        std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output are not a terminal (use --headless --keys FILE to run without one)";
    return nullptr;
  }
  TerminalSettings settings;
  settings.display_named = options.display_named;
  if (options.charset == "utf8") settings.charset = Charset::utf8;
  if (options.charset == "ascii") settings.charset = Charset::ascii;
  settings.pictures = term::parse_picture_setting(options.pictures).value_or(settings.pictures);
  return make_terminal_host(machine, settings, error);
}

}  // namespace

std::unique_ptr<Backend> make_host(const HostOptions& options, pc::Machine& machine,
                                   std::string& error) {
  // The log is opened first: a log that cannot be written is a host option
  // error, found before a terminal is taken.
  std::unique_ptr<SoundLog> log;
  if (!options.sound_log.empty()) {
    log = SoundLog::open(options.sound_log, nullptr, error);
    if (!log) return nullptr;
  }
  const bool headless = options.headless || !options.keys_file.empty();
  std::unique_ptr<pc::Host> host =
      headless ? make_headless(options, machine, error) : make_terminal(options, machine, error);
  if (!host) return nullptr;
  auto backend = std::make_unique<Backend>(machine, std::move(host));
  if (!options.dump_file.empty()) backend->add_dump(options.dump_file);
  if (log) {
    log->set_next(machine.sound);
    backend->add_sound_log(std::move(log));
  }
  return backend;
}

}  // namespace htx
