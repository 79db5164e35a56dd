// Running another program, the way the PC handed itself over: the host
// gives up the terminal, the program runs in the current DOS directory and
// the host takes the terminal back. A program is started from an argument
// list, never through a shell; only a command line, whose whole point is
// the interpreter, goes through one.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "platform/dos/dos_internal.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

extern char** environ;

namespace htx::dos {

namespace {

// While the program runs, Ctrl-C and Ctrl-\ at the terminal are its own and
// must not end this program; restored afterwards.
class IgnoreTerminalSignals {
 public:
  IgnoreTerminalSignals() {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_int_);
    sigaction(SIGQUIT, &ignore, &saved_quit_);
  }
  ~IgnoreTerminalSignals() {
    sigaction(SIGINT, &saved_int_, nullptr);
    sigaction(SIGQUIT, &saved_quit_, nullptr);
  }

 private:
  struct sigaction saved_int_{};
  struct sigaction saved_quit_{};
};

bool is_executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Fork and exec `argv` in `dir`; the exit status, or -1 when it could not
// start (a close-on-exec pipe tells the two apart).
int spawn(const std::vector<std::string>& argv, const std::optional<std::string>& dir, bool own_terminal) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -1;
  IgnoreTerminalSignals ignore;
  pid_t child = fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here to exec.
    struct sigaction deflt{};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTERM, SIGHUP, SIGCHLD})
      sigaction(sig, &deflt, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!own_terminal) {
      // No terminal to lend: nothing to read, and the output beside ours.
      const int none = open("/dev/null", O_RDONLY);
      if (none >= 0) {
        dup2(none, 0);
        if (none != 0) ::close(none);
      }
      dup2(2, 1);
    }
    if (dir && chdir(dir->c_str()) != 0) {
      // Not being able to enter the directory is not being able to start.
      int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      _exit(127);
    }
    execve(args[0], args.data(), environ);
    int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    _exit(127);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t got;
  do got = ::read(report[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (got > 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The host gives the terminal up for the run and takes it back after.
int run_handed_over(pc::Machine* machine, const std::vector<std::string>& argv,
                    const std::optional<std::string>& dir) {
  pc::Host* host = machine ? machine->host : nullptr;
  if (host) host->suspend(*machine);
  int status = spawn(argv, dir, host == nullptr || host->lends_terminal());
  if (host) host->resume(*machine);
  return status;
}

std::string upper_base_name(std::string_view dos_path) {
  size_t cut = dos_path.find_last_of("\\/:");
  std::string name(cut == std::string_view::npos ? dos_path : dos_path.substr(cut + 1));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

int Dos::run_program(pc::Machine* machine, std::string_view dos_path,
                     const std::vector<std::string>& args) {
  auto linux_path = find_linux_path(dos_path);
  if (!linux_path || !is_executable_file(*linux_path)) return -1;
  for (const std::string& arg : args)
    if (arg.find('\0') != std::string::npos) return -1;
  std::vector<std::string> argv{*linux_path};
  argv.insert(argv.end(), args.begin(), args.end());
  DosPath here;
  parse_dos_path(*impl_, "", here);
  const int status = run_handed_over(machine, argv, find_components(*impl_, here, here.components.size()));
  ++impl_->changes;  // the program may have changed any file
  return status;
}

int Dos::run_command_line(pc::Machine* machine, std::string_view command_line) {
  if (command_line.find('\0') != std::string_view::npos) return -1;
  std::string interpreter = comspec();
  std::vector<std::string> args;
  if (!command_line.empty()) {
    // A DOS interpreter takes /C; a Linux shell takes -c.
    std::string name = upper_base_name(interpreter);
    bool dos_style = name == "COMMAND.COM" || name == "CMD.EXE" || name == "4DOS.COM";
    args.push_back(dos_style ? "/C" : "-c");
    args.emplace_back(command_line);
  }
  return run_program(machine, interpreter, args);
}

}  // namespace htx::dos
