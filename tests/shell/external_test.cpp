/*
 * Runs real shell scripts through run_external and checks what the program received, what the
 * screen looked like at the hand-over and what was put back afterwards. The fixture maps drive C
 * to a temporary directory and makes C:\WORK the current one, where scripts leave their output.
 * HandOverHost takes the place of the terminal: suspend copies the screen, cursor and blink state,
 * and resume marks the end of the hand-over. The last test needs none of this and checks plan_run,
 * the choice of what to run, from a table of flags.
 */
#include "engine/shell/external.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/ui/messages.h"
#include "platform/pc/host.h"
#include "reader/reader_catalogue.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

// Records how the terminal was handed over: the screen and blink state the
// program found, and whether it was taken back.
class HandOverHost : public pc::Host {
 public:
  int suspends = 0;
  int resumes = 0;
  // Counts only the draws that follow a resume, so a redraw before the program ran cannot pass for
  // the one needed afterwards.
  int presents_after = 0;
  std::array<uint8_t, pc::kVideoBytes> screen_at_start{};
  int cursor_row = -1;
  int cursor_col = -1;
  bool blink_at_start = false;
  // Not owned. While it is null, suspend leaves the current directory alone.
  dos::Dos* dos = nullptr;
  std::optional<std::string> program_changes_to;  // what a program's cd would do

  // Nobody types in these tests, so input is marked as ended instead of waiting for a key.
  void idle(pc::Machine& m) override { m.input_ended = true; }
  bool wait_ticks(pc::Machine& m, uint32_t ticks, bool) override {
    m.ticks += ticks;
    return false;
  }
  void present(const pc::Machine&) override {
    if (resumes) ++presents_after;
  }
  // The state is copied here because run_external may clear the screen and set the mode again
  // before it returns, when the machine no longer shows what the program found.
  void suspend(pc::Machine& m) override {
    ++suspends;
    screen_at_start = m.video_ram;
    cursor_row = m.cursor_row;
    cursor_col = m.cursor_col;
    blink_at_start = m.blink;
    if (dos && program_changes_to) {
      dos->set_current_drive('C');
      dos->change_directory(*program_changes_to);
    }
  }
  void resume(pc::Machine&) override { ++resumes; }
  // Text that arrives before the first suspend or after the first resume gets an extra phrase,
  // which makes the exact comparisons of console fail.
  void console_write(std::string_view text) override {
    console += text;
    if (!suspends || resumes) console += "(while the reader had the terminal)";
  }

  std::string console;
};

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  // The old value is copied, as setenv may overwrite the storage that getenv points to. Only the
  // pointer to name is kept, so name must outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was not set before is removed, not set to empty, since programs can tell the
  // two apart.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ExternalPrograms : public testing::Test {
 protected:
  // The initialisers feed one another: temp_ makes the directory for work_, both go into dos_, and
  // ctx_ takes machine_ and dos_. Members are built in the order of their declaration, so that
  // order must stay.
  ExternalPrograms() : work_(temp_.make_dir("work")), dos_({{'C', temp_.path()}}, work_), ctx_(machine_, dos_) {
    temp_.make_dir("work/sub");
    machine_.host = &host_;
    host_.dos = &dos_;
    detect_display(ctx_);
    colours_init(ctx_, false);
    // A value other than -1, so a test can see whether the run asked for the mouse to be set up
    // again.
    ctx_.input.mouse_state = 1;
    blink_off(ctx_);  // as the reader runs: bright backgrounds
    ProgramServices services;
    services.catalogue = &reader_catalogue();
    install_program_services(ctx_, std::move(services));
    // Video memory alternates character and attribute bytes, hence the step of 2. With the screen
    // full of r, a cleared row can be told from one left alone.
    for (int i = 0; i < pc::kVideoBytes; i += 2) {
      machine_.video_ram[i] = 'r';
      machine_.video_ram[i + 1] = 0x1E;
    }
  }

  // An executable shell script in C:\WORK.
  std::string script(const std::string& name, const std::string& body) {
    const std::string path = temp_.write("work/" + name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
  }

  // Characters sit at even offsets: row 2, column 0 is byte (2 * 80 + 0) * 2 = 320. Trailing
  // blanks are dropped, so a cleared row gives an empty string.
  std::string row_text(const std::array<uint8_t, pc::kVideoBytes>& screen, int row) {
    std::string text;
    for (int col = 0; col < pc::kTextCols; ++col) text.push_back(static_cast<char>(screen[(row * 80 + col) * 2]));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  test::TempDir temp_;
  std::string work_;
  pc::Machine machine_;
  dos::Dos dos_;
  Context ctx_;
  HandOverHost host_;
};

// The arguments hold blanks, quotes and characters that a shell would split or expand. The script
// prints one per line, so the empty last argument shows as the bare line end that closes the
// expected text.
TEST_F(ExternalPrograms, ArgumentListReachesTheProgramUnchanged) {
  script("ARGS.SH", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.out\n");
  const std::vector<std::string> args{"two words", "$HOME", "a;b|c&d>e", "'q'\"", "*", ""};
  const auto before = machine_.video_ram;
  EXPECT_TRUE(run_external(ctx_, "C:\\WORK\\ARGS.SH", args, kRunForAction | kRunProgram));
  EXPECT_EQ(temp_.read("work/args.out"), "two words\n$HOME\na;b|c&d>e\n'q'\"\n*\n\n");
  EXPECT_EQ(ctx_.last_error, 0);
  EXPECT_EQ(host_.suspends, 1);
  EXPECT_EQ(host_.resumes, 1);
  // For an action without the DOS screen the caller redraws: nothing here
  // touched the screen.
  EXPECT_EQ(host_.screen_at_start, before);
  EXPECT_EQ(machine_.video_ram, before);
}

TEST_F(ExternalPrograms, InterpreterFormReadsTheLineAsTyped) {
  // The interpreter must live on a mapped drive; this one hands over to sh.
  ScopedEnv comspec("COMSPEC", script("SH.SH", "exec /bin/sh \"$@\"\n"));
  // Here the > works as a redirection, because the interpreter gets a command line to parse.
  EXPECT_TRUE(run_external(ctx_, "echo", {"through", "the", "shell", ">", "line.out"},
                           kRunForAction | kRunProgram | kRunInterpreter));
  EXPECT_EQ(temp_.read("work/line.out"), "through the shell\n");
}

TEST_F(ExternalPrograms, ProgramThatCannotStartGivesItsName) {
  struct Case {
    const Catalogue& catalogue;
    int16_t code;
  };
  for (const Case& c : {Case{reader_catalogue(), 6}, Case{simulator_catalogue(), 24}}) {
    ctx_.messages.catalogue = &c.catalogue;
    ctx_.last_error = 0;
    EXPECT_FALSE(run_external(ctx_, "C:\\WORK\\NOPE.EXE", {}, kRunForAction | kRunProgram));
    EXPECT_EQ(ctx_.last_error, c.code);
    EXPECT_EQ(ctx_.current_file_name, "C:\\WORK\\NOPE.EXE");
    EXPECT_EQ(compose_message(c.catalogue, c.code, "", ctx_.current_file_name, "").text,
              "Unable to find or execute C:\\WORK\\NOPE.EXE");
  }
  temp_.write("work/PLAIN.TXT", "not a program");
  // The loop ends with the simulator's catalogue in place, under which the code would be 24.
  ctx_.messages.catalogue = &reader_catalogue();
  EXPECT_FALSE(run_external(ctx_, "PLAIN.TXT", {}, kRunForAction | kRunProgram));
  EXPECT_EQ(ctx_.last_error, 6);
}

TEST_F(ExternalPrograms, ShellGetsTheDosScreenAndTheReturnMessage) {
  ScopedEnv comspec("COMSPEC", script("SHELL.SH", "exit 0\n"));
  ctx_.config.ConfigFlags = kConfigBlinkOn;
  machine_.video_mode = 0x12;  // a picture was on the screen
  // An empty program name with no flags starts the interpreter named by COMSPEC, here a script
  // that exits at once.
  EXPECT_TRUE(run_external(ctx_, "", {}, 0));

  EXPECT_EQ(row_text(host_.screen_at_start, 0), "");
  EXPECT_EQ(row_text(host_.screen_at_start, 1), "");
  EXPECT_EQ(row_text(host_.screen_at_start, 2), "To return to the Reader, type EXIT and press <ENTER>");
  // Byte 321 is the attribute of row 2, column 0. Engine attributes keep the colour in the high
  // byte while video memory holds it as a single byte, hence the shift.
  EXPECT_EQ(host_.screen_at_start[(2 * 80) * 2 + 1], ctx_.screen.dos_screen_attr >> 8);
  EXPECT_EQ(host_.cursor_row, 3);
  EXPECT_EQ(host_.cursor_col, 0);
  EXPECT_TRUE(host_.blink_at_start);
  // The same hint on the user's own terminal once it is handed over.
  EXPECT_EQ(host_.console, "To return to the Reader, type EXIT and press <ENTER>\r\n");

  // Back: text mode, bright backgrounds, cleared in the card colour, the
  // mouse to be set up again, the terminal redrawn.
  EXPECT_EQ(machine_.video_mode, ctx_.screen.text_mode);
  EXPECT_FALSE(machine_.blink);
  EXPECT_EQ(row_text(machine_.video_ram, 2), "");
  EXPECT_EQ(machine_.video_ram[1], colour(ctx_, kNormalText) >> 8);
  EXPECT_EQ(ctx_.input.mouse_state, -1);
  EXPECT_EQ(host_.resumes, 1);
  EXPECT_GE(host_.presents_after, 1);
}

TEST_F(ExternalPrograms, SimulatorNamesItselfInTheReturnMessage) {
  ScopedEnv comspec("COMSPEC", script("SHELL.SH", "exit 0\n"));
  ctx_.messages.catalogue = &simulator_catalogue();
  ctx_.config.simulator_rules = true;
  EXPECT_TRUE(run_external(ctx_, "", {}, 0));
  EXPECT_EQ(row_text(host_.screen_at_start, 2), "To return to Simulator, type EXIT and press <ENTER>");
  EXPECT_EQ(ctx_.input.mouse_state, 1);  // the mode did not have to be set again
}

// The script exits with status 3 and run_external still returns true: a nonzero exit status does
// not count as a failure to run.
TEST_F(ExternalPrograms, ProgramForAnActionWithTheDosScreenHasNoMessage) {
  script("OK.SH", "exit 3\n");
  EXPECT_TRUE(run_external(ctx_, "OK.SH", {}, kRunForAction | kRunDosScreen | kRunProgram));
  EXPECT_EQ(row_text(host_.screen_at_start, 2), "");
  EXPECT_EQ(host_.console, "");
  EXPECT_EQ(host_.cursor_row, 2);
  EXPECT_EQ(host_.screen_at_start[1], ctx_.screen.dos_screen_attr >> 8);
  EXPECT_FALSE(host_.blink_at_start);  // ConfigFlags bit 4 clear
  // The caller redraws: the DOS screen is still there.
  EXPECT_EQ(machine_.video_ram, host_.screen_at_start);
}

// The host moves the current directory to C:\WORK\SUB during the hand-over, so the run has to note
// the directory beforehand and set it again afterwards.
TEST_F(ExternalPrograms, CurrentDirectoryComesBackAfterTheRun) {
  script("OK.SH", "exit 0\n");
  const std::string before = dos_.current_directory('C');
  host_.program_changes_to = "C:\\WORK\\SUB";
  EXPECT_TRUE(run_external(ctx_, "C:\\WORK\\OK.SH", {}, kRunForAction | kRunProgram));
  EXPECT_EQ(dos_.current_directory('C'), before);
}

TEST(RunPlan, FlagsChooseWhatRunsAndWhoRestoresTheScreen) {
  struct Case {
    uint16_t run_flags;
    uint16_t config_flags;
    RunKind kind;
    bool dos_screen;
    bool swapped;
    bool restore_screen;
  };
  // Without kRunForAction the plan is a shell on the DOS screen, restored afterwards, and swapping
  // follows the configuration. With it, swapping and the DOS screen follow the run flags, and the
  // screen is not restored. The interpreter flag gives a command line only together with
  // kRunProgram; the last row, without it, gives a shell.
  const Case cases[] = {
      {0, 0, RunKind::shell, true, false, true},
      {0, kConfigUseSpawner, RunKind::shell, true, true, true},
      {kRunSwapped, 0, RunKind::shell, true, false, true},  // bit 1 counts only for an action
      {kRunForAction | kRunProgram, kConfigUseSpawner, RunKind::program, false, false, false},
      {kRunForAction | kRunSwapped | kRunDosScreen | kRunProgram, 0, RunKind::program, true, true, false},
      {kRunForAction | kRunProgram | kRunInterpreter, 0, RunKind::command_line, false, false, false},
      {kRunForAction | kRunInterpreter, 0, RunKind::shell, false, false, false},
  };
  for (const Case& c : cases) {
    const RunPlan plan = plan_run(c.run_flags, c.config_flags, "GO.BAT", {"A", "B C"});
    SCOPED_TRACE(testing::Message() << "run flags " << c.run_flags);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.dos_screen, c.dos_screen);
    EXPECT_EQ(plan.swapped, c.swapped);
    EXPECT_EQ(plan.restore_screen, c.restore_screen);
    if (plan.kind == RunKind::command_line) {
      // Arguments are joined by single blanks without quotes, so the two arguments "A" and "B C"
      // read the same as three.
      EXPECT_EQ(plan.command_line, "GO.BAT A B C");
    }
  }
}

}  // namespace
}  // namespace htx
