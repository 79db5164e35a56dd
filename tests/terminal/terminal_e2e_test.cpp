// The terminal backend seen through a real terminal emulator: tmux runs the
// probe program in an 80 x 25 pane; what the pane shows and what the probe
// reports for keys sent to it are compared with what the PC would have had.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/cp437.h"
#include "support/text_lines.h"
#include "support/tmux_pane.h"

namespace htx {
namespace {

using test::lines_of;

namespace fs = std::filesystem;

using namespace test;

// Each test starts the probe in a tmux pane of its own, waits for its "ready:" line, then sends
// keys, mouse reports, sizes or signals and waits for the text that should follow. The waiting
// matters because probe, tmux and test run side by side; checks on the last capture come after a
// wait has brought the pane to a known state. The tests of how the terminal is left run the probe
// inside a small shell script, and a shared check then types a line into that shell.
const std::string& probe_path() {
  static const std::string path = std::string(HTX_BINARY_DIR) + "/tests/terminal_probe/terminal_probe";
  return path;
}

// Drops spaces and UTF-8 no-break spaces in any mix. Character FFh of the PC set is a no-break
// space and ends the last row of the table, where a capture may or may not keep the blanks. The
// size is tested first so that size() - 2 cannot wrap.
std::string without_trailing_blanks(std::string s) {
  for (;;) {
    if (!s.empty() && s.back() == ' ') s.pop_back();
    else if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\xc2\xa0") == 0) s.resize(s.size() - 2);
    else return s;
  }
}

// A file name of its own for each test process, since tests run side by side.
std::string private_temp_file(const std::string& name) {
  return (fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()))).string();
}

// Only the probe's path is quoted here. The environment must split into separate words for env,
// and the arguments go in as they are, so callers quote any that hold spaces or shell characters.
std::string probe_command(const std::string& env, const std::string& args = "") {
  return "env " + env + " " + shell_quote(probe_path()) + " " + args;
}

// COLORTERM is removed so that a value inherited from the developer's own terminal cannot change
// the colour depth.
constexpr const char* kPlainEnv = "-u COLORTERM TERM=tmux-256color LANG=C.UTF-8";

TEST(TerminalEndToEnd, ShowsBoxesShadesAndEveryCharacter) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(probe_command(kPlainEnv));
  ASSERT_TRUE(pane.wait_for("ready:")) << pane.last_capture();
  const auto lines = lines_of(pane.last_capture());
  // Rows up to 13 + 3 = 16 are read below.
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[0], "╔" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "═"; return s; }() + "╗");
  EXPECT_EQ(lines[1].rfind("║ TERMINAL PROBE ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[3], "shades ░░▒▒▓▓██");
  for (int row = 0; row < 4; ++row) {
    std::string expected = "chars ";
    for (int i = 0; i < 64; ++i) {
      // Row 1, place 1 is byte 65, the letter A.
      const int byte = row * 64 + i;
      pc::append_utf8(expected, byte == 0 ? U' ' : pc::cp437_to_unicode(static_cast<uint8_t>(byte)));
    }
    // Both sides are trimmed alike, so blanks at the end of a row do not count.
    EXPECT_EQ(without_trailing_blanks(lines[13 + row]), without_trailing_blanks(expected))
        << "characters " << row * 64 << " to " << row * 64 + 63;
  }
}

struct ColourCase {
  const char* name;
  const char* env;
  std::vector<std::string> expected;  // in the pane's escapes
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, YellowOnBlueTitleInTheTerminalsDepth) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(probe_command(GetParam().env));
  ASSERT_TRUE(pane.wait_for("ready:"));
  // This capture keeps the colour escapes, which the expected strings are made of.
  const std::string screen = pane.capture(true);
  for (const auto& sgr : GetParam().expected)
    EXPECT_NE(screen.find(sgr), std::string::npos) << "missing " << sgr;
}

// The title is colour 14 on colour 1. In the 256-colour cube 227 is 16 + 5 * 36 + 5 * 6 + 1, or
// 255, 255, 95, close to the wanted 255, 255, 85; 19 is 16 + 3, or 0, 0, 175, close to 0, 0, 170.
// With eight colours there is no bright yellow, so plain 33 is expected.
const ColourCase kColourCases[] = {
    {"Truecolor", "COLORTERM=truecolor TERM=tmux-256color LANG=C.UTF-8",
     {"38;2;255;255;85", "48;2;0;0;170"}},
    {"Indexed256", "-u COLORTERM TERM=tmux-256color LANG=C.UTF-8", {"38;5;227", "48;5;19"}},
    {"Ansi8", "-u COLORTERM TERM=screen LANG=C.UTF-8", {"\x1b[33mTERMINAL PROBE", "\x1b[44m"}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tmux, TerminalColours, testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalEndToEnd, AttributeBit7BlinksOrBrightensTheBackground) {
  HTX_REQUIRE_TMUX();
  const std::string env = "COLORTERM=truecolor TERM=tmux-256color LANG=C.UTF-8";
  {
    TmuxPane pane(probe_command(env));
    ASSERT_TRUE(pane.wait_for("ready:"));
    const auto lines = lines_of(pane.capture(true));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_NE(lines[12].find("5m"), std::string::npos) << lines[12];  // blink
    EXPECT_NE(lines[12].find("48;2;0;0;170"), std::string::npos) << lines[12];
    // Without blink, bit 7 adds intensity to the background: colour 1 (0, 0, 170) becomes colour 9
    // (85, 85, 255). That must not happen while blinking is on.
    EXPECT_EQ(lines[12].find("48;2;85;85;255"), std::string::npos) << lines[12];
  }
  {
    TmuxPane pane(probe_command(env, "--no-blink"));
    ASSERT_TRUE(pane.wait_for("ready:"));
    const auto lines = lines_of(pane.capture(true));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_NE(lines[12].find("48;2;85;85;255"), std::string::npos) << lines[12];
  }
}

struct SentKey {
  const char* tmux_key;
  const char* shown;  // word and shift bits as the probe shows them
};

TEST(TerminalEndToEnd, KeysArriveAsBiosWords) {
  HTX_REQUIRE_TMUX();
  // The high byte is the scan code and the low byte the character: "a" is 1Eh and 61h. Shift bits
  // are 02 for Shift, 04 for Ctrl and 08 for Alt. The list ends with Escape and then x because a
  // terminal sends Alt-x as the same two bytes, ESC and x; waiting for the Escape to be reported
  // keeps the two keys apart.
  const SentKey keys[] = {
      {"Up", "48E0 shift 00"},     {"Down", "50E0 shift 00"},    {"Left", "4BE0 shift 00"},
      {"Right", "4DE0 shift 00"},  {"Home", "47E0 shift 00"},    {"End", "4FE0 shift 00"},
      {"PPage", "49E0 shift 00"},  {"NPage", "51E0 shift 00"},   {"IC", "52E0 shift 00"},
      {"DC", "53E0 shift 00"},     {"F1", "3B00 shift 00"},      {"F5", "3F00 shift 00"},
      {"F10", "4400 shift 00"},    {"F12", "8600 shift 00"},     {"S-F1", "5400 shift 02"},
      {"C-F5", "6200 shift 04"},   {"M-F10", "7100 shift 08"},   {"M-x", "2D00 shift 08"},
      {"C-Left", "73E0 shift 04"}, {"C-Right", "74E0 shift 04"}, {"C-Home", "77E0 shift 04"},
      {"S-Up", "48E0 shift 02"},   {"BTab", "0F00 shift 02"},    {"Escape", "011B shift 00"},
      {"C-c", "2E03 shift 04"},    {"Enter", "1C0D shift 00"},   {"Tab", "0F09 shift 00"},
      {"BSpace", "0E08 shift 00"}, {"a", "1E61 shift 00"},       {"A", "1E41 shift 02"},
      {"C-a", "1E01 shift 04"},    {"M-1", "7800 shift 08"},     {"Escape", "011B shift 00"},
      {"x", "2D78 shift 00"},
  };
  TmuxPane pane(probe_command(kPlainEnv));
  ASSERT_TRUE(pane.wait_for("ready:"));
  int count = 0;
  for (const auto& key : keys) {
    pane.send_keys(key.tmux_key);
    // The probe numbers its keys from 1, so a key sent twice, such as Escape, cannot be matched by
    // its earlier report.
    const std::string expected = "key " + std::to_string(++count) + " " + key.shown;
    EXPECT_TRUE(pane.wait_for(expected)) << key.tmux_key << ": wanted " << expected << "\n"
                                         << pane.last_capture();
    // A wrong word under the right number is one failure and the loop goes on. The space after the
    // number keeps "key 1 " from matching "key 12 ".
    if (pane.last_capture().find("key " + std::to_string(count) + " ") == std::string::npos)
      return;  // the count is lost: later keys cannot be told apart
  }
}

TEST(TerminalEndToEnd, MouseReportsArriveAsCellsAndButtons) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(probe_command(kPlainEnv));
  ASSERT_TRUE(pane.wait_for("ready:"));
  // SGR mouse reports give button, column and row, counted from 1, so 10;5 is cell 9,4. Adding 32
  // to the button means movement with it held, and a final small m means release.
  pane.send_literal("\x1b[<0;10;5M");
  EXPECT_TRUE(pane.wait_for("mouse 9,4 buttons 1")) << pane.last_capture();
  pane.send_literal("\x1b[<32;30;6M");
  EXPECT_TRUE(pane.wait_for("mouse 29,5 buttons 1")) << pane.last_capture();
  pane.send_literal("\x1b[<0;30;6m");
  EXPECT_TRUE(pane.wait_for("mouse 29,5 buttons 0")) << pane.last_capture();
}

TEST(TerminalEndToEnd, ATooSmallTerminalGetsANoticeUntilLargeEnough) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(probe_command(kPlainEnv));
  ASSERT_TRUE(pane.wait_for("ready:"));
  pane.resize(60, 20);
  EXPECT_TRUE(pane.wait_for("needs a terminal of at least 80 columns")) << pane.last_capture();
  // The notice also tells the size the terminal has now.
  EXPECT_TRUE(pane.wait_for("60 x 20")) << pane.last_capture();
  pane.resize(80, 25);
  EXPECT_TRUE(pane.wait_for("TERMINAL PROBE")) << pane.last_capture();
  // Looks at the same capture that showed the probe's title, so the notice must be gone once the
  // screen is back.
  EXPECT_EQ(pane.last_capture().find("needs a terminal"), std::string::npos);
}

// After the probe, the shell shows the exit status and the terminal's modes,
// then reads a line: typed text is echoed and arrives whole only when the
// terminal is back in its usual line mode.
std::string probe_then_shell(const std::string& pid_file) {
  // The pid file is quoted once for the inner command and again with the whole script for sh -c,
  // which leaves $? and $line for that inner shell to expand. $? is printed before stty runs,
  // since stty would replace it.
  return "sh -c " + shell_quote(probe_command(kPlainEnv, "--pid-file " + shell_quote(pid_file)) +
                                "; echo \"ended $?\"; stty -a; printf 'type: '; read line; "
                                "echo \"got [$line]\"");
}

// Callers first wait for "icanon", so the stty output is already in the last capture. That wait
// also matches "-icanon"; the checks here tell the two apart. The spaces around "echo" keep out
// longer names such as echoe and -echonl.
void expect_terminal_usable(TmuxPane& pane) {
  const std::string modes = pane.last_capture();
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  EXPECT_TRUE(pane.wait_for("type:")) << pane.last_capture();
  pane.send_keys("hello Enter");
  // The typed text on screen proves echo; the "got" line proves that the shell's read received the
  // whole line.
  EXPECT_TRUE(pane.wait_for("type: hello")) << pane.last_capture();
  EXPECT_TRUE(pane.wait_for("got [hello]")) << pane.last_capture();
}

TEST(TerminalEndToEnd, TerminalUsableAfterTheProgramEnds) {
  HTX_REQUIRE_TMUX();
  const std::string pid_file = private_temp_file("probe-end.pid");
  TmuxPane pane(probe_then_shell(pid_file));
  ASSERT_TRUE(pane.wait_for("ready:"));
  pane.send_keys("q");
  ASSERT_TRUE(pane.wait_for("ended 0")) << pane.last_capture();
  // This test never reads the file; it is removed because the shared command has the probe write
  // one.
  std::remove(pid_file.c_str());
  ASSERT_TRUE(pane.wait_for("icanon")) << pane.last_capture();
  expect_terminal_usable(pane);
}

TEST(TerminalEndToEnd, AChildProgramGetsTheTerminalAndGivesItBack) {
  HTX_REQUIRE_TMUX();
  const std::string report = private_temp_file("probe-child.txt");
  // The child records the terminal's modes while it has the terminal. Its second read holds it
  // open, so the pane can be checked before the probe draws over it.
  const std::string child = "stty -a > " + shell_quote(report) +
                            "; printf 'child: '; read x; echo \"got [$x]\"; read y; echo \"[$x]\" >> " +
                            shell_quote(report);
  TmuxPane pane(probe_command(kPlainEnv, "--child " + shell_quote(child)));
  ASSERT_TRUE(pane.wait_for("ready:"));
  pane.send_keys("s");
  ASSERT_TRUE(pane.wait_for("child:")) << pane.last_capture();
  pane.send_keys("abc Enter");
  EXPECT_TRUE(pane.wait_for("got [abc]")) << pane.last_capture();
  EXPECT_NE(pane.last_capture().find("child: abc"), std::string::npos)  // echoed while lent
      << pane.last_capture();
  // Answers the second read; the child then adds the first line to the report and ends.
  pane.send_keys("Enter");
  ASSERT_TRUE(pane.wait_for("child ended 0")) << pane.last_capture();
  EXPECT_NE(pane.last_capture().find("TERMINAL PROBE"), std::string::npos) << pane.last_capture();
  // The report is complete by now, because the probe has already said that the child ended.
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(report.c_str());
  EXPECT_NE(text.find(" icanon"), std::string::npos) << text;
  EXPECT_EQ(text.find("-icanon"), std::string::npos) << text;
  EXPECT_NE(text.find("[abc]"), std::string::npos) << text;
  pane.send_keys("Up");  // and the keys come to the probe again
  // The "s" was key 1 and this is key 2: what was typed for the child was not counted as keys of
  // the probe.
  EXPECT_TRUE(pane.wait_for("key 2 48E0")) << pane.last_capture();
}

TEST(TerminalEndToEnd, CtrlCForTheChildDoesNotEndTheProgram) {
  HTX_REQUIRE_TMUX();
  TmuxPane pane(probe_command(kPlainEnv, "--child " + shell_quote("printf 'child: '; read x")));
  ASSERT_TRUE(pane.wait_for("ready:"));
  pane.send_keys("s");
  ASSERT_TRUE(pane.wait_for("child:")) << pane.last_capture();
  // While the child has the terminal, Ctrl-C is turned into SIGINT, signal 2. It must end the
  // child and leave the probe running.
  pane.send_keys("C-c");
  ASSERT_TRUE(pane.wait_for("child ended by signal 2")) << pane.last_capture();
  pane.send_keys("C-c");  // back with the probe, Ctrl-C is a key again
  EXPECT_TRUE(pane.wait_for("key 2 2E03")) << pane.last_capture();
}

struct SignalCase {
  const char* name;
  int signal;
  int status;  // as the shell reports it: 128 + the signal
};

class TerminalAfterSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(TerminalAfterSignal, IsRestoredAndTheSignalStillEndsTheProgram) {
  HTX_REQUIRE_TMUX();
  const SignalCase& c = GetParam();
  const std::string pid_file = private_temp_file("probe-signal.pid");
  TmuxPane pane(probe_then_shell(pid_file));
  ASSERT_TRUE(pane.wait_for("ready:"));
  // Read only after "ready:", so the probe has to write its pid before it shows that line. The
  // signal must go to the probe itself, because the shell around it has to live on to print the
  // status.
  std::ifstream pid_in(pid_file);
  pid_t pid = 0;
  ASSERT_TRUE(pid_in >> pid);
  // A pid of 0 would make kill() signal the test's own process group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, c.signal), 0);
  std::remove(pid_file.c_str());
  // For SIGTERM, 15, the shell prints 143. A probe that caught the signal, restored the terminal
  // and then exited normally would show another status and fail here.
  ASSERT_TRUE(pane.wait_for("ended " + std::to_string(c.status))) << pane.last_capture();
  ASSERT_TRUE(pane.wait_for("icanon")) << pane.last_capture();
  expect_terminal_usable(pane);
}

// The crash signals are sent from outside too, so the probe needs no real fault to test its
// restoring of the terminal.
const SignalCase kSignalCases[] = {
    {"Sigterm", SIGTERM, 128 + SIGTERM},
    {"Sigint", SIGINT, 128 + SIGINT},
    {"Sighup", SIGHUP, 128 + SIGHUP},
    {"CrashSigsegv", SIGSEGV, 128 + SIGSEGV},
    {"CrashSigabrt", SIGABRT, 128 + SIGABRT},
    {"CrashSigbus", SIGBUS, 128 + SIGBUS},
    {"CrashSigfpe", SIGFPE, 128 + SIGFPE},
};

INSTANTIATE_TEST_SUITE_P(Tmux, TerminalAfterSignal, testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx
