// The guided tour read in a real terminal (tmux, an 80 x 25 pane): follow a
// link, follow a jump within the card, return, scroll, open the menu bar and
// close it; the pane shows what the headless run of the same keys shows, and
// Alt-X quits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

template <typename Ready>
bool eventually(Ready ready) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

// The first `rows` lines of a screen text, trailing blanks cut.
std::vector<std::string> text_rows(const std::string& text, size_t rows) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; out.size() < rows && std::getline(in, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }
  return out;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

class TmuxPane {
 public:
  TmuxPane(const TempDir& temp, const std::string& command)
      : tmux_("tmux -L htx_reading_" + std::to_string(getpid()) + " -f " +
              shell_quote(temp.write("tmux.conf", "set -g status off\nset -g remain-on-exit on\n")) + " ") {
    std::system((tmux_ + "new-session -d -x 80 -y 25 " + shell_quote(command) + " >/dev/null 2>&1").c_str());
  }
  ~TmuxPane() { std::system((tmux_ + "kill-server >/dev/null 2>&1").c_str()); }
  std::string screen() const { return output_of(tmux_ + "capture-pane -p -N 2>/dev/null"); }
  // With the lines pushed off the top, where the shell's last words may go
  // once the reader has put the terminal back.
  std::string with_history() const { return output_of(tmux_ + "capture-pane -p -S -50 2>/dev/null"); }
  void send(const std::string& keys) const {
    std::system((tmux_ + "send-keys " + keys + " >/dev/null 2>&1").c_str());
  }

 private:
  std::string tmux_;
};

TEST(ReadingTerminal, TourFollowedReturnedAndScrolledShowsTheHeadlessScreen) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string samples = std::string(HTX_BINARY_DIR) + "/samples";
  const ReaderRun headless = run_reader({"TOUR.HTX"}, "Tab Tab Enter Enter Backspace PgDn", samples);
  const std::vector<std::string> expected = text_rows(headless.dump, 25);
  ASSERT_EQ(expected.size(), 25u) << headless.output;

  TempDir temp;
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane(temp, "cd " + shell_quote(samples) + " && LANG=C.UTF-8 " + shell_quote(reader) +
                          " TOUR.HTX; echo EXIT=$?");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("Welcome to the reader") != std::string::npos; }))
      << pane.screen();
  if (pane.screen().find("no terminal backend") != std::string::npos)
    GTEST_SKIP() << "this build has no terminal backend";
  // One key at a time, each after the screen it acts on has settled.
  pane.send("Tab Tab Enter");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("This card is longer") != std::string::npos; }))
      << pane.screen();
  pane.send("Enter");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("The middle.") != std::string::npos; }))
      << pane.screen();
  pane.send("BSpace");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("This card is longer") != std::string::npos; }))
      << pane.screen();
  pane.send("NPage");
  std::vector<std::string> shown;
  EXPECT_TRUE(eventually([&] {
    shown = text_rows(pane.screen(), 25);
    return shown == expected;
  })) << "pane:\n" << joined(shown) << "headless:\n" << joined(expected);
  pane.send("M-x");
  EXPECT_TRUE(eventually([&] { return pane.with_history().find("EXIT=0") != std::string::npos; }))
      << pane.with_history();
}

// Esc in a real terminal reaches the reader as the Esc key, alone: the menu
// bar opens over the title bar, a letter opens its drop-down, and Esc puts
// the card back exactly as the headless run shows it.
TEST(ReadingTerminal, EscOpensTheMenuBarAndEscGivesTheCardBack) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string samples = std::string(HTX_BINARY_DIR) + "/samples";
  const ReaderRun headless_start = run_reader({"TOUR.HTX"}, "", samples);
  const std::vector<std::string> expected = text_rows(headless_start.dump, 25);
  ASSERT_EQ(expected.size(), 25u) << headless_start.output;

  TempDir temp;
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane(temp, "cd " + shell_quote(samples) + " && LANG=C.UTF-8 " + shell_quote(reader) +
                          " TOUR.HTX; echo EXIT=$?");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("Welcome to the reader") != std::string::npos; }))
      << pane.screen();
  if (pane.screen().find("no terminal backend") != std::string::npos)
    GTEST_SKIP() << "this build has no terminal backend";
  pane.send("Escape");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("File  Read  Options") != std::string::npos; }))
      << pane.screen();
  pane.send("r");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("Notepad") != std::string::npos; }))
      << pane.screen();
  pane.send("Escape");
  std::vector<std::string> shown;
  EXPECT_TRUE(eventually([&] {
    shown = text_rows(pane.screen(), 25);
    return shown == expected;
  })) << "pane:\n" << joined(shown) << "headless:\n" << joined(expected);
  pane.send("M-x");
  EXPECT_TRUE(eventually([&] { return pane.with_history().find("EXIT=0") != std::string::npos; }))
      << pane.with_history();
}

}  // namespace
}  // namespace htx::test
