#include "terminal_peer.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace htx::bench {

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  start_ = std::chrono::steady_clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ != 0) return;
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/tmp"};
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  execvpe(args[0], args.data(), envp.data());
  _exit(127);
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool PtyProgram::read_some(std::chrono::milliseconds wait) {
  pollfd fd{master_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[8192];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool PtyProgram::read_until(const std::string& text, std::chrono::milliseconds limit) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    read_some(std::chrono::milliseconds(10));
  }
  return true;
}

std::chrono::microseconds PtyProgram::since_start() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_);
}

size_t PtyProgram::read_until_quiet(std::chrono::milliseconds quiet) {
  const size_t before = output_.size();
  while (read_some(quiet)) {
  }
  return output_.size() - before;
}

void PtyProgram::type(const std::string& bytes) {
  if (::write(master_, bytes.data(), bytes.size()) < 0) return;
}

}  // namespace htx::bench
