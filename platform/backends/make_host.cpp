#include "platform/backends/make_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/screen_dump.h"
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

// A backend that shows a screen gets the dump written for it as the program
// ends; everything else goes straight to the backend.
class DumpOnExit : public pc::Host {
 public:
  DumpOnExit(std::unique_ptr<pc::Host> inner, std::string path)
      : inner_(std::move(inner)), path_(std::move(path)) {}

  void idle(pc::Machine& m) override { inner_->idle(m); }
  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool key_ends) override {
    return inner_->wait_ticks(m, ticks, key_ends);
  }
  void present(pc::Machine& m) override { inner_->present(m); }
  void console_write(pc::Machine& m, std::string_view text) override {
    inner_->console_write(m, text);
  }
  void beep(pc::Machine& m) override { inner_->beep(m); }
  void suspend(pc::Machine& m) override { inner_->suspend(m); }
  void resume(pc::Machine& m) override { inner_->resume(m); }
  bool lends_terminal() const override { return inner_->lends_terminal(); }
  void before_final_clear(pc::Machine& m) override {
    write_once(m);
    inner_->before_final_clear(m);
  }
  // A program that never took the screen still leaves the dump asked for.
  void finish(pc::Machine& m, int status) override {
    write_once(m);
    inner_->finish(m, status);
  }

 private:
  void write_once(pc::Machine& m) {
    std::string error;
    if (!written_ && !write_screen_dump(m, path_, error)) std::cerr << error << '\n';
    written_ = true;
  }

  std::unique_ptr<pc::Host> inner_;
  std::string path_;
  bool written_ = false;
};

}  // namespace

std::unique_ptr<pc::Host> make_host(const HostOptions& options, pc::Machine& machine,
                                    std::string& error) {
  if (options.headless || !options.keys_file.empty()) {
    std::string text;
    if (!options.keys_file.empty() && !read_script(options.keys_file, text, error))
      return nullptr;
    std::vector<headless::ScriptStep> steps;
    if (!headless::parse_script(text, steps, error)) {
      error = (options.keys_file == "-" ? std::string("standard input") : options.keys_file) +
              ": " + error;
      return nullptr;
    }
    auto host = std::make_unique<headless::HeadlessHost>(std::move(steps), options.dump_file);
    machine.host = host.get();
    return host;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output are not a terminal (use --headless --keys FILE to run without one)";
    return nullptr;
  }
  std::unique_ptr<pc::Host> host = make_terminal_host(machine, error);
  if (!host) return nullptr;
  if (!options.dump_file.empty())
    host = std::make_unique<DumpOnExit>(std::move(host), options.dump_file);
  machine.host = host.get();
  return host;
}

}  // namespace htx
