#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"
#include "support/temp_dir.h"

namespace htx::dos {
namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Records the hand-over of the terminal.
class RecordingHost : public pc::Host {
 public:
  void idle(pc::Machine&) override {}
  bool wait_ticks(pc::Machine&, uint32_t, bool) override { return false; }
  void present(const pc::Machine&) override {}
  void suspend(pc::Machine&) override { events += "suspend "; }
  void resume(pc::Machine&) override { events += "resume "; }
  std::string events;
};

class DosRun : public ::testing::Test {
 protected:
  DosRun() {
    script("EXIT3.SH", "exit 3");
    script("ARGS.SH", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.out");
    script("WHERE.SH", "pwd > where.out");
    script("KILLED.SH", "kill -TERM $$");
    script("CTRLC.SH", "kill -INT $PPID; kill -QUIT $PPID; exit 4");
    script("FDS.SH", "for f in /proc/$$/fd/*; do readlink \"$f\"; done > fds.out; exit 0");
    temp_.write("PLAIN.TXT", "not a program");
    temp_.make_dir("Work");
  }

  void script(const char* name, const std::string& body) {
    std::string path = temp_.write(name, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
  }

  test::TempDir temp_;
  Dos dos_{{{'C', "/"}, {'D', temp_.path()}}, temp_.path()};
};

TEST_F(DosRun, ProgramGivesItsExitStatusOrMinusOneWhenItCannotStart) {
  struct Case {
    const char* dos_path;
    int status;
  };
  const Case cases[] = {
      {"D:\\EXIT3.SH", 3},
      {"exit3.sh", 3},  // found whatever its case
      {"D:\\KILLED.SH", 128 + SIGTERM},
      {"D:\\MISSING.EXE", -1},
      {"D:\\PLAIN.TXT", -1},  // not executable
      {"D:\\WORK", -1},       // a directory
      {"Q:\\EXIT3.SH", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_path);
    EXPECT_EQ(dos_.run_program(nullptr, c.dos_path, {}), c.status);
  }
}

TEST_F(DosRun, CtrlCAtTheTerminalBelongsToTheProgramNotToUs) {
  // Sent to this process while the program runs: it must survive both.
  EXPECT_EQ(dos_.run_program(nullptr, "CTRLC.SH", {}), 4);
}

TEST_F(DosRun, ProgramDoesNotInheritOurOpenFiles) {
  int handle = dos_.open("PLAIN.TXT", OpenMode::read);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(dos_.run_program(nullptr, "FDS.SH", {}), 0);
  std::string seen = temp_.read("fds.out");
  EXPECT_NE(seen, "");
  EXPECT_EQ(seen.find("PLAIN.TXT"), std::string::npos) << seen;
  dos_.close(handle);
}

TEST_F(DosRun, ArgumentsArriveAsGivenWithoutAShell) {
  ASSERT_EQ(dos_.run_program(nullptr, "ARGS.SH", {"a b", "$HOME", "x;touch hacked", "*"}), 0);
  EXPECT_EQ(temp_.read("args.out"), "[a b][$HOME][x;touch hacked][*]");
  EXPECT_FALSE(temp_.exists("hacked"));
}

TEST_F(DosRun, ProgramStartsInTheCurrentDosDirectory) {
  ASSERT_TRUE(dos_.change_directory("WORK"));
  ASSERT_EQ(dos_.run_program(nullptr, "..\\WHERE.SH", {}), 0);
  EXPECT_EQ(temp_.read("Work/where.out"), temp_.file("Work") + "\n");
}

TEST_F(DosRun, HostHandsTheTerminalOverAroundTheRun) {
  pc::Machine machine;
  RecordingHost host;
  machine.host = &host;
  EXPECT_EQ(dos_.run_program(&machine, "EXIT3.SH", {}), 3);
  EXPECT_EQ(host.events, "suspend resume ");
  host.events.clear();
  EXPECT_EQ(dos_.run_program(&machine, "MISSING.EXE", {}), -1);
  EXPECT_EQ(host.events, "");  // nothing to hand over for a program that is not there
}

TEST_F(DosRun, CommandLineGoesThroughTheInterpreter) {
  ScopedEnv comspec("COMSPEC", nullptr);
  ScopedEnv shell("SHELL", "/bin/sh");
  EXPECT_EQ(dos_.run_command_line(nullptr, "exit 7"), 7);
  EXPECT_EQ(dos_.run_command_line(nullptr, "echo hi > said.out; exit 0"), 0);
  EXPECT_EQ(temp_.read("said.out"), "hi\n");
}

// A program may change any file: what a document's handle had read ahead
// of it is read again.
TEST_F(DosRun, AFileChangedByAProgramReadsAfresh) {
  ScopedEnv comspec("COMSPEC", nullptr);
  ScopedEnv shell("SHELL", "/bin/sh");
  temp_.write("DATA.BIN", "0123456789");
  const int handle = dos_.open("D:\\DATA.BIN", OpenMode::read);
  ASSERT_GE(handle, 0);
  dos_.read_ahead(handle);
  char got[3];
  ASSERT_EQ(dos_.read(handle, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "012");
  ASSERT_EQ(dos_.run_command_line(nullptr, "printf ABCDEFGHIJ > DATA.BIN"), 0);
  ASSERT_TRUE(dos_.seek(handle, 0, false));
  ASSERT_EQ(dos_.read(handle, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "ABC");
  dos_.close(handle);
}

TEST_F(DosRun, InterpreterGetsTheSwitchItsKindTakes) {
  script("COMMAND.COM", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/cmd.out\"");
  script("mysh", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/cmd.out\"");
  struct Case {
    const char* comspec;
    const char* command_line;
    const char* arguments;
  };
  const Case cases[] = {
      {"D:\\COMMAND.COM", "DIR /W", "/C|DIR /W|"},
      {"D:\\COMMAND.COM", "", "|"},  // no command: a DOS shell
      {"D:\\MYSH", "ls -l", "-c|ls -l|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_line);
    ScopedEnv comspec("COMSPEC", c.comspec);
    EXPECT_EQ(dos_.run_command_line(nullptr, c.command_line), 0);
    EXPECT_EQ(temp_.read("cmd.out"), c.arguments);
  }
}

TEST_F(DosRun, InterpreterIsComspecElseTheUsersShell) {
  struct Case {
    const char* comspec;
    const char* shell;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\DOS\\COMMAND.COM", "/bin/bash", "C:\\DOS\\COMMAND.COM"},
      {"/bin/dash", "/bin/bash", "C:\\bin\\dash"},
      {nullptr, "/bin/bash", "C:\\bin\\bash"},
      {"", "/bin/bash", "C:\\bin\\bash"},
      {nullptr, nullptr, "C:\\bin\\sh"},
      {nullptr, "bash", "C:\\bin\\sh"},  // not a path: the standard shell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv comspec("COMSPEC", c.comspec);
    ScopedEnv shell("SHELL", c.shell);
    EXPECT_EQ(dos_.comspec(), c.expected);
    EXPECT_EQ(dos_.getenv("COMSPEC"), c.comspec ? std::optional<std::string>(c.comspec)
                                                : std::nullopt);
  }
}

TEST_F(DosRun, MissingInterpreterCannotStart) {
  ScopedEnv comspec("COMSPEC", "C:\\NO\\COMMAND.COM");
  EXPECT_EQ(dos_.run_command_line(nullptr, "exit 0"), -1);
  EXPECT_EQ(dos_.run_command_line(nullptr, ""), -1);
}

}  // namespace
}  // namespace htx::dos
