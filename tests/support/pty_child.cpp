#include "support/pty_child.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace htx::test {
namespace {

[[noreturn]] void child_main(int report_fd, const std::function<std::string(pc::Machine&)>& body,
                             const PtyChildOptions& options) {
  for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
  pc::Machine machine;
  std::string error;
  auto host = make_terminal_host(machine, options.settings, error);
  if (!host) _exit(2);
  pc::present(machine);
  if (::write(report_fd, "R", 1) != 1) _exit(3);
  const std::string answer = body(machine);
  host->finish(machine, 0);
  if (::write(report_fd, answer.data(), answer.size()) < 0) _exit(3);
  _exit(0);
}

}  // namespace

std::string run_on_terminal(const std::function<std::string(pc::Machine&)>& body,
                            const std::string& typed, std::string* shown,
                            const PtyChildOptions& options) {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.cols);
  size.ws_row = static_cast<unsigned short>(options.rows);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return "no pseudo terminal";
  if (pid == 0) {
    ::close(report[0]);
    child_main(report[1], body, options);
  }
  ::close(report[1]);
  std::string answer, output;
  bool ready = false, done = false, resized = false, answered = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  size_t next_piece = 0;
  auto piece_due = deadline;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    if (ready && next_piece < options.typed_then.size() && std::chrono::steady_clock::now() >= piece_due) {
      const std::string& piece = options.typed_then[next_piece++];
      if (::write(master, piece.data(), piece.size()) < 0) break;
      piece_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.pause_ms);
    }
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    if (::poll(fds, 2, next_piece < options.typed_then.size() ? 20 : 100) <= 0) continue;
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) output.append(buffer, static_cast<size_t>(n));
      if (!resized && !options.resize_when_shown.empty() &&
          output.find(options.resize_when_shown) != std::string::npos) {
        resized = true;
        winsize grown{};
        grown.ws_col = static_cast<unsigned short>(options.resize_cols);
        grown.ws_row = static_cast<unsigned short>(options.resize_rows);
        ::ioctl(master, TIOCSWINSZ, &grown);  // the child gets SIGWINCH
      }
      if (!answered && !options.answer_when_shown.empty() &&
          output.find(options.answer_when_shown) != std::string::npos) {
        answered = true;
        if (::write(master, options.answer.data(), options.answer.size()) < 0) break;
      }
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::read(report[0], buffer, sizeof buffer);
      if (n <= 0) {
        done = true;
      } else if (!ready) {
        ready = true;
        answer.append(buffer + 1, static_cast<size_t>(n - 1));
        if (!typed.empty() && ::write(master, typed.data(), typed.size()) < 0) break;
        piece_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.pause_ms);
      } else {
        answer.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  // What is still on its way from the child's last writes.
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    char buffer[4096];
    if (::poll(&fd, 1, 50) <= 0) break;
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  if (!done) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(report[0]);
  ::close(master);
  if (shown) *shown = output;
  if (!done) return "timed out";
  return answer;
}

}  // namespace htx::test
