// The printer port's destinations: a file or device the bytes are appended
// to, or a command run once per print run.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/machine.h"
#include "platform/pc/printer.h"

extern char** environ;

namespace htx::pc {

namespace {

// Bytes are collected and written in pieces of this size.
constexpr size_t kFlushBytes = 4096;

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Code page 437 as a Linux user reads it: line ends, tabs and form feeds
// stay what they are, every other byte becomes its character.
void append_readable(std::string& out, uint8_t byte) {
  if (byte == '\r' || byte == '\n' || byte == '\t' || byte == '\f') {
    out.push_back(char(byte));
    return;
  }
  append_utf8(out, cp437_to_unicode(byte));
}

// A file or a device: every byte as the port would send it.
class FilePrinter final : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override { close_file(); }

  uint8_t start_run() override {
    close_file();
    // A device that is not there is not made: only an ordinary file is
    // created when missing.
    const int create = path_.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | create, 0666);
    failed_ = false;
    pending_.clear();
    return fd_ < 0 ? kPrinterAbsent : kPrinterReady;
  }

  uint8_t send(uint8_t byte, bool) override {
    if (fd_ < 0 || failed_) return kPrinterIoError;
    pending_.push_back(char(byte));
    if (pending_.size() >= kFlushBytes) flush();
    return failed_ ? kPrinterIoError : kPrinterReady;
  }

  std::string end_run() override {
    flush();
    const bool failed = failed_;
    close_file();
    return failed ? "Could not write to the printer " + path_ + ": " + std::strerror(error_) : "";
  }

 private:
  void flush() {
    if (fd_ < 0 || failed_ || pending_.empty()) return;
    if (!write_all(fd_, pending_)) {
      failed_ = true;
      error_ = errno;
    }
    pending_.clear();
  }
  void close_file() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  std::string pending_;
  int fd_ = -1;
  bool failed_ = false;
  int error_ = EIO;
};

// A command: started at the start of a run with the text on its standard
// input, its output discarded and its error output kept for the report.
class CommandPrinter final : public PrinterPort {
 public:
  CommandPrinter(std::vector<std::string> words, bool raw) : words_(std::move(words)), raw_(raw) {}
  ~CommandPrinter() override {
    if (pid_ > 0) (void)end_run();
  }

  uint8_t start_run() override {
    if (pid_ > 0) (void)end_run();
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return kPrinterAbsent;
    errors_ = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors_) posix_spawn_file_actions_adddup2(&actions, fileno(errors_), STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& w : words_) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[0]);
    if (spawned != 0) {
      ::close(pipe_fds[1]);
      drop_errors();
      return kPrinterAbsent;
    }
    pid_ = pid;
    fd_ = pipe_fds[1];
    failed_ = false;
    pending_.clear();
    // A command that stops reading must not end the reader: the write
    // fails instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous_pipe_);
    return kPrinterReady;
  }

  uint8_t send(uint8_t byte, bool setup) override {
    if (fd_ < 0 || failed_) return kPrinterIoError;
    if (raw_) pending_.push_back(char(byte));
    else if (!setup) append_readable(pending_, byte);
    if (pending_.size() >= kFlushBytes) flush();
    return failed_ ? kPrinterIoError : kPrinterReady;
  }

  std::string end_run() override {
    if (pid_ <= 0) return {};
    flush();
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    sigaction(SIGPIPE, &previous_pipe_, nullptr);
    const std::string said = first_error_line();
    drop_errors();
    std::string report;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      report = "The printer command " + words_[0] + " ended with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      report = "The printer command " + words_[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
    else if (failed_)
      report = "The printer command " + words_[0] + " did not take all the text";
    if (!report.empty() && !said.empty()) report += ": " + said;
    return report;
  }

 private:
  void flush() {
    if (fd_ < 0 || failed_ || pending_.empty()) return;
    if (!write_all(fd_, pending_)) failed_ = true;
    pending_.clear();
  }
  std::string first_error_line() {
    if (!errors_) return {};
    std::rewind(errors_);
    char line[200] = {};
    if (!std::fgets(line, sizeof line, errors_)) return {};
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  void drop_errors() {
    if (errors_) std::fclose(errors_);
    errors_ = nullptr;
  }

  std::vector<std::string> words_;
  bool raw_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool failed_ = false;
  std::string pending_;
  std::FILE* errors_ = nullptr;
  struct sigaction previous_pipe_ {};
};

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

// The printer when none was named: lp, looked for on the PATH at the first
// print rather than at start-up (a dozen look-ups that most runs never need
// before the first card is on screen).
class DefaultPrinter final : public PrinterPort {
 public:
  explicit DefaultPrinter(bool raw) : raw_(raw) {}
  uint8_t start_run() override {
    if (!looked_) {
      looked_ = true;
      if (on_path("lp")) lp_ = std::make_unique<CommandPrinter>(std::vector<std::string>{"lp"}, raw_);
    }
    return lp_ ? lp_->start_run() : kPrinterAbsent;
  }
  uint8_t send(uint8_t byte, bool setup) override { return lp_ ? lp_->send(byte, setup) : kPrinterAbsent; }
  std::string end_run() override { return lp_ ? lp_->end_run() : std::string(); }

 private:
  bool raw_;
  bool looked_ = false;
  std::unique_ptr<CommandPrinter> lp_;
};

}  // namespace

std::unique_ptr<PrinterPort> make_printer_port(const std::optional<std::string>& destination, bool raw) {
  if (!destination) return std::make_unique<DefaultPrinter>(raw);
  const std::string& dest = *destination;
  if (dest.empty()) return nullptr;
  if (dest[0] == '|') {
    std::vector<std::string> words = split_words(std::string_view(dest).substr(1));
    if (words.empty()) return nullptr;
    return std::make_unique<CommandPrinter>(std::move(words), raw);
  }
  return std::make_unique<FilePrinter>(dest);
}

uint8_t printer_start(Machine& m) { return m.printer ? m.printer->start_run() : kPrinterAbsent; }

uint8_t printer_send(Machine& m, uint8_t byte, bool setup) {
  return m.printer ? m.printer->send(byte, setup) : kPrinterAbsent;
}

std::string printer_end(Machine& m) { return m.printer ? m.printer->end_run() : std::string(); }

void copy_to_clipboard(Machine& m, std::string_view utf8) {
  m.clipboard.assign(utf8);
  if (m.host) m.host->set_clipboard(utf8);
}

}  // namespace htx::pc
