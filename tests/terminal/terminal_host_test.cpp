#include "platform/backends/terminal/terminal_host.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace htx
