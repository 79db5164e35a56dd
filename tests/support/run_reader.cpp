#include "support/run_reader.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/temp_dir.h"

namespace htx::test {
namespace {

constexpr unsigned kRunSeconds = 30;

}  // namespace

std::string reader_binary() { return std::string(HTX_BINARY_DIR) + "/reader/reader"; }
std::string samples_dir() { return std::string(HTX_BINARY_DIR) + "/samples"; }

ReaderRun run_program_raw(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& working_dir) {
  ReaderRun result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return result;
  }
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
    dup2(pipe_fds[1], STDOUT_FILENO);
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    if (!working_dir.empty() && chdir(working_dir.c_str()) != 0) _exit(126);
    alarm(kRunSeconds);  // a hung run is killed, not waited for forever
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

ReaderRun run_reader_raw(const std::vector<std::string>& args, const std::string& working_dir) {
  return run_program_raw(reader_binary(), args, working_dir);
}

ReaderRun run_program(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& script, const std::string& working_dir) {
  TempDir temp;
  const std::string keys = temp.write("keys.txt", script);
  const std::string dump = temp.file("screen.dump");
  std::vector<std::string> all = {"--headless", "--keys", keys, "--dump", dump};
  all.insert(all.end(), args.begin(), args.end());
  ReaderRun result = run_program_raw(binary, all, working_dir);
  result.dump = temp.read("screen.dump");
  return result;
}

ReaderRun run_reader(const std::vector<std::string>& args, const std::string& script,
                     const std::string& working_dir) {
  return run_program(reader_binary(), args, script, working_dir);
}

}  // namespace htx::test
