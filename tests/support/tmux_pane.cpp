#include "support/tmux_pane.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace htx::test {

namespace fs = std::filesystem;

std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string command_output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

bool tmux_available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxPane::TmuxPane(const std::string& command) {
  static int counter = 0;
  socket_ = "htx-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  dir_ = fs::path(testing::TempDir()) / socket_;
  fs::create_directories(dir_);
  // The settings come from a file so that the pane has its 25 rows before
  // the command writes anything.
  const fs::path conf = dir_ / "tmux.conf";
  std::ofstream(conf) << "set -g status off\n"
                         "set -g remain-on-exit on\n"
                         "set -g default-terminal tmux-256color\n";
  tmux_ = "env -u TMUX tmux -L " + socket_ + " -f " + shell_quote(conf.string());
  command_output(tmux_ + " new-session -d -x 80 -y 25 -s e2e " + shell_quote(command) + " 2>&1");
}

std::string TmuxPane::tmux(const std::string& args) { return command_output(tmux_ + " " + args + " 2>&1"); }

TmuxPane::~TmuxPane() {
  // What still runs in the pane is stopped outright first. Left to the
  // server's end, it would get a hangup, and a program of the sanitizer
  // build that a hangup ends can stick in the leak checker's stopping of
  // its threads, spinning for ever after the test.
  std::istringstream pids(command_output(tmux_ + " list-panes -a -F '#{pane_pid}' 2>/dev/null"));
  for (long pid = 0; pids >> pid;)
    if (pid > 1) ::kill(pid_t(-pid), SIGKILL);
  command_output(tmux_ + " kill-server >/dev/null 2>&1");
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::string TmuxPane::capture(bool escapes) {
  return command_output(tmux_ + " capture-pane -p " + (escapes ? "-e " : "") + "-t e2e 2>/dev/null");
}

std::string TmuxPane::capture_full_lines() {
  return command_output(tmux_ + " capture-pane -p -N -t e2e 2>/dev/null");
}

std::string TmuxPane::capture_with_history() {
  return command_output(tmux_ + " capture-pane -p -S -50 -t e2e 2>/dev/null");
}

bool TmuxPane::wait_for(const std::string& text, bool escapes) {
  return eventually([&] {
    last_ = capture(escapes);
    return last_.find(text) != std::string::npos;
  });
}

void TmuxPane::send_keys(const std::string& keys) {
  command_output(tmux_ + " send-keys -t e2e " + keys + " 2>&1");
}

void TmuxPane::send_literal(const std::string& text) {
  command_output(tmux_ + " send-keys -t e2e -l " + shell_quote(text) + " 2>&1");
}

std::string TmuxPane::show(const std::string& format) {
  std::string shown =
      command_output(tmux_ + " display-message -p -t e2e " + shell_quote(format) + " 2>/dev/null");
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  return shown;
}

void TmuxPane::resize(int cols, int rows) {
  command_output(tmux_ + " resize-window -t e2e -x " + std::to_string(cols) + " -y " +
                 std::to_string(rows) + " 2>&1");
}

}  // namespace htx::test
