// --dump with the terminal backend: the reader runs in a real terminal
// emulator (tmux, an 80 x 25 pane) and leaves the same dump a headless run
// would have left, written as the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
  // The settings come from a file so that the pane has its 25 rows before
  // the command writes anything.
  TmuxPane(const TempDir& temp, const std::string& command)
      : tmux_("tmux -L htx_dump_" + std::to_string(getpid()) + " -f " +
              shell_quote(temp.write("tmux.conf", "set -g status off\nset -g remain-on-exit on\n")) +
              " ") {
    std::system((tmux_ + "new-session -d -x 80 -y 25 " + shell_quote(command) + " >/dev/null 2>&1")
                    .c_str());
  }
  ~TmuxPane() { std::system((tmux_ + "kill-server >/dev/null 2>&1").c_str()); }
  // With the lines scrolled off the top: a detached pane may push its very
  // first line there.
  std::string screen() const { return output_of(tmux_ + "capture-pane -p -S -50 2>/dev/null"); }
  void send(const std::string& keys) const {
    std::system((tmux_ + "send-keys " + keys + " >/dev/null 2>&1").c_str());
  }

 private:
  std::string tmux_;
};

TEST(ReaderTerminal, DumpIsWrittenAsTheProgramEnds) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDir temp;
  const std::string dump = temp.file("screen.dump");
  const std::string reader = std::string(HTX_BINARY_DIR) + "/reader/reader";
  TmuxPane pane(temp, "cd " + shell_quote(temp.path()) + " && " + shell_quote(reader) + " --dump " +
                shell_quote(dump) + "; echo EXIT=$?");
  // Something is drawn (or the build says it has no terminal backend).
  std::string screen;
  ASSERT_TRUE(eventually([&] {
    screen = pane.screen();
    return screen.find_first_not_of(" \n") != std::string::npos;
  }));
  if (screen.find("no terminal backend") != std::string::npos)
    GTEST_SKIP() << "this build has no terminal backend";
  // No document in the directory: the message box, closed by Enter, ends
  // the run with its code.
  ASSERT_TRUE(eventually([&] {
    return pane.screen().find("Specify an HTX file created with Varkon") != std::string::npos;
  })) << pane.screen();
  pane.send("Enter");
  ASSERT_TRUE(eventually([&] { return pane.screen().find("EXIT=") != std::string::npos; }))
      << pane.screen();
  EXPECT_NE(pane.screen().find("EXIT=7"), std::string::npos) << pane.screen();
  std::vector<std::string> lines;
  std::istringstream in(temp.read("screen.dump"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 55u);
  EXPECT_EQ(lines[52], "mode 3");
  EXPECT_EQ(lines[54], "beeps 0");
}

}  // namespace
}  // namespace htx::test
