#include "support/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/png_reading.h"

namespace htx::test {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> argv_of(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Waits for a child for at most `seconds`; kills it after that.
int wait_bounded(pid_t pid, unsigned seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 && errno != EINTR) return -1;
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

Xvfb::Xvfb() {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, size_t(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    error_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

Xvfb::~Xvfb() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (wait_bounded(pid_, 5) < 0) kill(pid_, SIGKILL);
  }
}

DisplayCommandRun run_on_display(const std::string& display, const std::vector<std::string>& args,
                          unsigned seconds) {
  DisplayCommandRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    auto argv = argv_of(args);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    run.output.append(buf, size_t(n));
  }
  close(fds[0]);
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now());
  run.status = wait_bounded(pid, unsigned(std::max<long>(left.count(), 1)));
  return run;
}

DisplayProgram::DisplayProgram(const std::string& display, const std::vector<std::string>& args,
                               const std::string& working_dir, const std::string& log_file) {
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    // The window as the tests know it: X11, no sound device to wait for.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("WAYLAND_DISPLAY");
    // In the sanitizer build: what the desktop libraries keep is not ours.
    std::string lsan = std::string("suppressions=") + HTX_SOURCE_DIR + "/tests/window_data/lsan.supp";
    if (const char* earlier = std::getenv("LSAN_OPTIONS")) lsan = std::string(earlier) + ":" + lsan;
    setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    const int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    if (chdir(working_dir.c_str()) != 0) _exit(126);
    alarm(60);  // a run that hangs is ended, not waited for forever
    auto argv = argv_of(args);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

DisplayProgram::~DisplayProgram() {
  if (pid_ > 0) wait(0);
}

int DisplayProgram::wait(unsigned seconds) {
  if (pid_ <= 0) return -1;
  const int status = wait_bounded(pid_, seconds);
  pid_ = -1;
  return status;
}

std::string wait_for_window(const std::string& display, const std::string& name, unsigned seconds) {
  const DisplayCommandRun run = run_on_display(
      display, {"timeout", std::to_string(seconds), "xdotool", "search", "--sync", "--onlyvisible",
                "--name", name},
      seconds + 2);
  const size_t end = run.output.find('\n');
  return run.status == 0 && end != std::string::npos ? run.output.substr(0, end) : std::string();
}

bool capture_window(const std::string& display, const std::string& window, const std::string& png) {
  return run_on_display(display, {"import", "-window", window, png}).status == 0;
}

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

bool read_rgb(const std::string& path, Picture& p) {
  p.rgb = read_png_rgb(path, p.width, p.height);
  return !p.rgb.empty();
}

bool write_rgb(const std::string& path, const Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(p.width);
  image.height = png_uint_32(p.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}

}  // namespace

long differing_pixels(const std::string& a_png, const std::string& b_png) {
  Picture a, b;
  if (!read_rgb(a_png, a) || !read_rgb(b_png, b) || a.width != b.width || a.height != b.height)
    return -1;
  long differing = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
      ++differing;
  return differing;
}

bool scale_png(const std::string& from, const std::string& to, int multiple) {
  Picture in;
  if (!read_rgb(from, in) || multiple < 1) return false;
  Picture out;
  out.width = in.width * multiple;
  out.height = in.height * multiple;
  out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c)
        out.rgb[(size_t(y) * out.width + x) * 3 + c] =
            in.rgb[(size_t(y / multiple) * in.width + x / multiple) * 3 + c];
  return write_rgb(to, out);
}

long wait_until_window_shows(const std::string& display, const std::string& window,
                             const std::string& expected_png, const std::string& capture_png,
                             unsigned seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  long differing = -1;
  do {
    if (capture_window(display, window, capture_png)) {
      differing = differing_pixels(expected_png, capture_png);
      if (differing == 0) return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < deadline);
  return differing;
}

bool ask_window_to_close(const std::string& display, const std::string& window) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  const ::Window id = std::strtoul(window.c_str(), nullptr, 10);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(d, id, False, NoEventMask, &e) != 0;
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}

}  // namespace htx::test
