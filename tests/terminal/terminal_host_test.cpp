#include "platform/backends/terminal/terminal_host.h"

#include "support/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace htx {
namespace {

// Runs make_terminal_host in a child whose standard input and output are
// /dev/null, and returns what it reported: "null:<error>" or "host".
std::string make_host_without_a_terminal() {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    pc::Machine machine;
    std::string error;
    auto host = make_terminal_host(machine, error);
    const std::string answer = host ? "host" : "null:" + error;
    if (::write(report[1], answer.data(), answer.size()) < 0) _exit(2);
    _exit(0);
  }
  ::close(report[1]);
  std::string answer;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(report[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return answer;
}

TEST(TerminalHostStart, WithoutATerminalGivesNoHostAndOneLineReason) {
  const std::string answer = make_host_without_a_terminal();
  ASSERT_EQ(answer.rfind("null:", 0), 0u) << answer;
  const std::string reason = answer.substr(5);
  EXPECT_NE(reason.find("not a terminal"), std::string::npos) << reason;
  EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
}

using test::run_on_terminal;

std::string hex_word(unsigned word) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", word);
  return text;
}

TEST(TerminalHostInput, ATimedWaitEndsEarlyOnAKeyThatStaysQueued) {
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        // A minute, unless a key comes first.
        const bool ended_by_key = pc::wait_ticks(m, 18 * 60, true);
        return std::string(ended_by_key ? "key " : "time ") +
               hex_word(m.key_queue.empty() ? 0 : m.key_queue.front());
      },
      "x");
  EXPECT_EQ(answer, "key 2D78");
}

TEST(TerminalHostInput, ATimedWaitWithoutKeysLetsItsTicksPass) {
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        const uint32_t before = pc::clock_ticks(m);
        const bool ended_by_key = pc::wait_ticks(m, 3, true);
        const uint32_t passed = pc::clock_ticks(m) - before;
        return std::string(ended_by_key ? "key" : "time") + (passed >= 3 ? " enough" : " short");
      },
      "");
  EXPECT_EQ(answer, "time enough");
}

TEST(TerminalHostInput, ShiftBitsHeldWhileTheShiftedKeyIsPending) {
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pc::bios_key_ready(m) && std::chrono::steady_clock::now() < end) m.host->idle(m);
        const std::string pending = "pending " + hex_word(m.shift_state);
        const uint16_t key = pc::bios_key_poll(m);
        m.host->idle(m);
        return pending + " key " + hex_word(key) + " after " + hex_word(m.shift_state);
      },
      "\x1b[1;2A");
  EXPECT_EQ(answer, "pending 0002 key 48E0 after 0000");
}

TEST(TerminalHostInput, ALoneEscArrivesAfterTheTimeOut) {
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        uint16_t key = 0;
        while (key == 0 && std::chrono::steady_clock::now() < end) key = pc::bios_key_poll(m);
        return hex_word(key);
      },
      "\x1b");
  EXPECT_EQ(answer, "011B");
}

// A user double-tapping Esc: both bytes come in one read.
TEST(TerminalHostInput, TwoEscPressesInOneReadAreTwoEscKeys) {
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string keys;
        while (keys.size() < 20 && std::chrono::steady_clock::now() < end)
          if (const uint16_t key = pc::bios_key_poll(m)) keys += hex_word(key) + " ";
        return keys;
      },
      "\x1b\x1b\x1b\x1bx");
  EXPECT_EQ(answer, "011B 011B 011B 2D00 ");
}

TEST(TerminalHostInput, KittyProtocolSwitchedOnWhenTheTerminalAnswersAndOffAtTheEnd) {
  std::string shown;
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The answer, then a Shift press in the protocol's form, then a key.
        while (!pc::bios_key_ready(m) && std::chrono::steady_clock::now() < end) m.host->idle(m);
        return "shift " + hex_word(m.shift_state) + " key " + hex_word(pc::bios_key_poll(m));
      },
      "\x1b[?15u\x1b[57441;2u\x1b[97:65;2u", &shown);
  EXPECT_EQ(answer, "shift 0002 key 1E41");
  const size_t query = shown.find("\x1b[?u");
  const size_t on = shown.find("\x1b[>15u");
  const size_t off = shown.find("\x1b[<u");
  ASSERT_NE(query, std::string::npos);
  ASSERT_NE(on, std::string::npos);
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(query, on);
  EXPECT_LT(on, off);
}

TEST(TerminalHostOutput, MouseReportingEndsWhenTheProgramHasNoMouse) {
  std::string shown;
  const std::string answer = run_on_terminal(
      [](pc::Machine& m) {
        m.mouse.installed = false;  // as the reader's "no mouse" option does
        pc::present(m);
        return std::string("done");
      },
      "", &shown);
  EXPECT_EQ(answer, "done");
  const size_t on = shown.find("\x1b[?1003h");
  const size_t off = shown.find("\x1b[?1003l");
  ASSERT_NE(on, std::string::npos);
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(on, off);
  EXPECT_EQ(shown.find("\x1b[?1003l", off + 1), std::string::npos);  // once, not again at the end
}

}  // namespace
}  // namespace htx
