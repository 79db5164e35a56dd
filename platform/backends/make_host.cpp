#include "platform/backends/make_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/terminal/terminal_host.h"
#include "platform/backends/window/window_host.h"

namespace htx {
namespace {

// A script is typed by hand or written by a test; anything bigger is a
// wrong file (a device, a disk image) and is refused rather than swallowed.
constexpr size_t kMaxScriptBytes = 16u << 20;

// Read with the system's own calls: the C++ streams would cost every start
// of the program their set-up, used or not.
bool read_all(int fd, const std::string& shown, std::string& text, std::string& error) {
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      // A directory opens but cannot be read; the reason says which it was.
      error = "cannot read the key script " + shown + ": " + std::strerror(errno);
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxScriptBytes) {
      error = "the key script " + shown + " is larger than 16 MB";
      return false;
    }
  }
}

bool read_script(const std::string& file, std::string& text, std::string& error) {
  if (file == "-") return read_all(STDIN_FILENO, "from standard input", text, error);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the key script " + file + ": " + std::strerror(errno);
    return false;
  }
  const bool read = read_all(fd, file, text, error);
  ::close(fd);
  return read;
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

std::unique_ptr<pc::Host> make_window(const HostOptions& options, pc::Machine& machine,
                                      std::string& error) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.font_file = options.font_file;
  settings.fullscreen = options.fullscreen;
  settings.mute = options.mute;
  return make_window_host(machine, settings, error);
}

bool has_display() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Asked for by name, else the terminal the program runs in, else a window
// on the display there is, else nothing to run on.
std::unique_ptr<pc::Host> make_chosen(const HostOptions& options, pc::Machine& machine,
                                      std::string& error) {
  if (options.headless || !options.keys_file.empty()) return make_headless(options, machine, error);
  if (options.window) return make_window(options, machine, error);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return make_terminal(options, machine, error);
  if (has_display()) return make_window(options, machine, error);
  error = "standard input and output are not a terminal and there is no display (use --headless --keys FILE to run without either)";
  return nullptr;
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
  std::unique_ptr<pc::Host> host = make_chosen(options, machine, error);
  if (!host) return nullptr;
  auto* headless = dynamic_cast<headless::HeadlessHost*>(host.get());
  auto backend = std::make_unique<Backend>(machine, std::move(host));
  backend->set_screenshot_font(options.font_file);
  if (headless) headless->set_screenshots(&backend->screenshots());
  if (!options.dump_file.empty()) backend->add_dump(options.dump_file);
  if (!options.screenshot_file.empty())
    backend->add_screenshot(backend->screenshots(), options.screenshot_file);
  if (log) {
    log->set_next(machine.sound);
    backend->add_sound_log(std::move(log));
  }
  return backend;
}

}  // namespace htx
