// The real reader on a pseudo-terminal, its writes traced (strace): the
// terminal set-up (alternate screen, hidden cursor, mouse, title, the
// keyboard query) and the first screen go out in one write before the
// reader first waits for a key, so that a slow link sees one burst; the
// terminal is given back at the end; and a run that never draws (the
// version text) never switches the terminal's screen at all. A start loads
// none of the libraries that only a window or a picture needs.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

using Clock = std::chrono::steady_clock;

bool strace_available() { return std::system("strace -V >/dev/null 2>&1") == 0; }

bool build_from_source(const TempDir& dir, const std::string& source) {
  std::string error;
  if (build_source(source, dir.path(), error, dir.path())) return true;
  ADD_FAILURE() << error;
  return false;
}

const char* const kFrameDocument = R"(document FRAME
title-bar
command-bar
frame 1 1 1 1
start 1 0
topic 1
card 0
  title "First"
  line "The first screen of the document."
  line "{door 1 1|A link}"
card 1
  title "Second"
  line "Another card."
)";

// What the terminal showed, and each write the reader made to it, in
// order, with the moment it first waited for input.
struct TracedRun {
  std::string shown;
  std::vector<std::string> writes;  // strace's quoted forms of the data
  size_t writes_before_first_wait = 0;
  bool waited = false;
  int status = -1;
};

// One call of strace's log: `write(1, "...", N) = N` or a poll of fd 0.
void read_trace(const std::string& log, TracedRun& run) {
  const std::regex write_call(R"re(^write\(1, "(.*)", \d+\) += \d+$)re");
  const std::regex wait_call(R"re(^(poll|ppoll)\(\[\{fd=0,)re");
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    start = end + 1;
    std::smatch m;
    if (std::regex_search(line, m, write_call)) {
      run.writes.push_back(m[1].str());
      if (!run.waited) ++run.writes_before_first_wait;
    } else if (std::regex_search(line, wait_call)) {
      run.waited = true;
    }
  }
}

// Runs the reader under strace (unless `traced` is false) on an 80 x 25
// pseudo-terminal in `dir`; once `first_screen` has been shown,
// `at_first_screen` sees the process and `keys` are typed; the run is
// bounded.
TracedRun run_traced(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& first_screen, const std::string& keys, bool traced = true,
                     const std::function<void(pid_t)>& at_first_screen = {}) {
  TracedRun run;
  const std::string log = dir.file("trace.log");
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return run;
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) _exit(126);
    std::vector<std::string> argv = {"strace", "-qq", "-o", log, "-s", "65536",
                                     "-e", "trace=write,poll,ppoll", "-e", "signal=none", "--", reader_binary()};
    if (!traced) argv = {reader_binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> c_argv;
    for (std::string& a : argv) c_argv.push_back(a.data());
    c_argv.push_back(nullptr);
    // The leak checker of a sanitizer build cannot work under a tracer.
    const char* env[] = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin", "HOME=/tmp",
                         "ASAN_OPTIONS=detect_leaks=0", nullptr};
    execvpe(c_argv[0], c_argv.data(), const_cast<char* const*>(env));
    _exit(127);
  }
  const auto give_up = Clock::now() + std::chrono::seconds(20);
  bool typed = false, ended = false;
  while (!ended && Clock::now() < give_up) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 50) > 0) {
      char buffer[8192];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) run.shown.append(buffer, static_cast<size_t>(n));
    }
    if (!typed && run.shown.find(first_screen) != std::string::npos) {
      typed = true;
      if (at_first_screen) at_first_screen(pid);
      if (!keys.empty() && ::write(master, keys.data(), keys.size()) < 0) break;
    }
    ended = ::waitpid(pid, &run.status, WNOHANG) == pid;
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &run.status, 0);
    run.status = -1;
  }
  ::close(master);
  read_trace(dir.read("trace.log"), run);
  return run;
}

TEST(ReaderFirstFrame, TerminalSetUpAndTheFirstScreenGoOutInOneWrite) {
  ASSERT_TRUE(strace_available()) << "strace is not installed (scripts/deps.sh installs it)";
  // A card, and a start that fails: its message box is a first screen too
  // (with no document open, no title names one).
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* first_screen;
    const char* keys;
    int status;
    bool titled;
  } cases[] = {
      {"card", {"FRAME.HTX"}, "The first screen of the document.", "\x1bx", 0, true},
      {"start error", {"MISSING.HTX"}, "Unable to find", "\r", 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_TRUE(build_from_source(dir, kFrameDocument));
    const TracedRun run = run_traced(dir, c.args, c.first_screen, c.keys);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.shown;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status);
    ASSERT_TRUE(run.waited) << "the reader never waited for a key";
    ASSERT_EQ(run.writes_before_first_wait, 1u) << "writes before the first key wait";
    const std::string& first = run.writes.front();
    for (const char* part : {R"(\33[?1049h)", R"(\33[?25l)", R"(\33[?1003h)", R"(\33[?u)"})
      EXPECT_NE(first.find(part), std::string::npos) << part << " in " << first;
    EXPECT_EQ(first.find(R"(\33]2;FRAME.HTX)") != std::string::npos, c.titled) << first;
    EXPECT_NE(first.find(c.first_screen), std::string::npos) << first;
    // Every way the screen was taken is undone at the end.
    const std::string& last = run.writes.back();
    for (const char* part : {R"(\33[?1049l)", R"(\33[?25h)", R"(\33[?1003l)"})
      EXPECT_NE(last.find(part), std::string::npos) << part << " in " << last;
    EXPECT_EQ(last.find(R"(\33[23;0t)") != std::string::npos, c.titled) << last;
  }
}

TEST(ReaderFirstFrame, TheVersionTextLeavesTheTerminalsScreenAlone) {
  ASSERT_TRUE(strace_available()) << "strace is not installed (scripts/deps.sh installs it)";
  TempDir dir;
  const TracedRun run = run_traced(dir, {"/v"}, "Version 2.11", "");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.shown;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_NE(run.shown.find("Version 2.11"), std::string::npos) << run.shown;
  // Not one control sequence: no alternate screen entered and left.
  EXPECT_EQ(run.shown.find('\x1b'), std::string::npos) << run.shown;
}

}  // namespace
}  // namespace htx::test

namespace htx::test {
namespace {

// Nor the terminal library: the terminal's description is read from its
// file directly.
TEST(ReaderFirstFrame, AStartLoadsNoLibraryThatOnlyAWindowOrAPictureNeeds) {
  TempDir dir;
  ASSERT_TRUE(build_from_source(dir, kFrameDocument));
  std::string maps;
  const TracedRun run = run_traced(dir, {"FRAME.HTX"}, "The first screen of the document.", "\x1bx",
                                   false, [&](pid_t pid) {
                                     std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
                                     maps.assign(std::istreambuf_iterator<char>(in), {});
                                   });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.shown;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  ASSERT_NE(maps.find("/reader"), std::string::npos) << maps;
  for (const char* library :
       {"libSDL2", "libX11", "libchafa", "libglib", "libpng", "libgif", "libz.so", "libtinfo", "libncurses"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded:\n" << maps;
}

}  // namespace
}  // namespace htx::test
