// A real terminal emulator for end-to-end tests: one tmux server on a
// private socket with one 80 x 25 pane and no status line, running a
// command; the pane stays after the command ends so that its last screen
// can still be read.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace htx::test {

// `s` in single quotes for the shell.
std::string shell_quote(const std::string& s);
// Runs a shell command and returns what it printed.
std::string command_output(const std::string& command);
bool tmux_available();

// A test that needs tmux fails without it rather than passing unseen:
// scripts/deps.sh installs it with everything else the tests need.
#define HTX_REQUIRE_TMUX() \
  ASSERT_TRUE(::htx::test::tmux_available()) << "tmux is not installed (scripts/deps.sh installs it)"

// Polls `ready` every 50 ms for up to 20 s: a slow machine only waits longer.
template <typename Ready>
bool eventually(Ready ready) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

class TmuxPane {
 public:
  explicit TmuxPane(const std::string& command);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // A directory of the pane's own, removed with it.
  const std::filesystem::path& dir() const { return dir_; }

  // The visible screen (with `escapes`, its colours as escape sequences).
  std::string capture(bool escapes = false);
  // The visible screen with each line's trailing blanks kept (-N).
  std::string capture_full_lines();
  // The screen with the lines pushed off its top: a detached pane may push
  // its very first line there, and the shell's last words go there once a
  // program has put the terminal back.
  std::string capture_with_history();

  // Polls the pane until `text` shows.
  bool wait_for(const std::string& text, bool escapes = false);
  const std::string& last_capture() const { return last_; }

  void send_keys(const std::string& keys);  // tmux key names: "Enter", "M-x"
  void send_literal(const std::string& text);
  void resize(int cols, int rows);
  // A tmux format for the pane: "#{pane_title}" (the title the program
  // gave its window), "#{pane_tty}" (its terminal device).
  std::string show(const std::string& format);
  // Any other tmux command on this server ("set -g set-clipboard on",
  // "show-buffer"); what it printed.
  std::string tmux(const std::string& args);

 private:
  std::string socket_;
  std::filesystem::path dir_;
  std::string tmux_;
  std::string last_;
};

}  // namespace htx::test
