#include "platform/backends/host_options.h"

#include <gtest/gtest.h>

#include "platform/backends/make_host.h"
#include "support/temp_dir.h"

namespace htx {
namespace {

TEST(HostOptions, TakenOutLeavingTheProgramsArgumentsAsTheyWere) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse_host_options({"/NM", "--headless", "manual", "--keys", "k.txt", "-v",
                                  "--dump=s.dump", "--display", "ega-mono", "12-3", "--sound-log",
                                  "t.log", "--charset=ascii"},
                                 nullptr, o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keys_file, "k.txt");
  EXPECT_EQ(o.dump_file, "s.dump");
  EXPECT_EQ(o.sound_log, "t.log");
  EXPECT_EQ(o.charset, "ascii");
  EXPECT_EQ(o.display, pc::DisplayKind::ega_mono);
  EXPECT_TRUE(o.display_named);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.program_args, (std::vector<std::string>{"/NM", "manual", "-v", "12-3"}));
}

TEST(HostOptions, WindowOptionsAndTheScreenshot) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse_host_options({"--window", "--scale", "3", "--font=my.psf", "--fullscreen",
                                  "--mute", "--screenshot", "shot.png", "DOC"},
                                 nullptr, o, error))
      << error;
  EXPECT_TRUE(o.window);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.font_file, "my.psf");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.screenshot_file, "shot.png");
  EXPECT_EQ(o.program_args, (std::vector<std::string>{"DOC"}));
  HostOptions defaults;
  EXPECT_FALSE(defaults.window);
  EXPECT_EQ(defaults.scale, 0);  // the largest multiple that fits
}

TEST(HostOptions, DefaultsWithoutOptions) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse_host_options({}, nullptr, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.display, pc::DisplayKind::vga);
  EXPECT_TRUE(o.drives.empty());
  EXPECT_TRUE(o.program_args.empty());
  EXPECT_EQ(o.programs, ProgramRuns::ask);
}

TEST(HostOptions, ProgramsOptionSaysWhetherDocumentsMayStartPrograms) {
  const struct {
    std::vector<std::string> args;
    ProgramRuns programs;
  } cases[] = {
      {{"--programs", "yes"}, ProgramRuns::yes},
      {{"--programs=no"}, ProgramRuns::no},
      {{"--programs", "ask"}, ProgramRuns::ask},
      {{"--programs", "yes", "--programs", "no"}, ProgramRuns::no},
  };
  for (const auto& c : cases) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse_host_options(c.args, nullptr, o, error)) << error;
    EXPECT_EQ(o.programs, c.programs);
  }
}

TEST(HostOptions, DriveOptionWinsOverTheEnvironment) {
  test::TempDir temp;
  const std::string a = temp.make_dir("a"), b = temp.make_dir("b"), c = temp.make_dir("c");
  HostOptions o;
  std::string error;
  // D: in the environment points nowhere; the option's D: replaces it unread.
  const std::string env = "C=" + a + ",D=/no/such/dir";
  ASSERT_TRUE(parse_host_options({"--drive", "D=" + b, "--drive=e=" + c}, env.c_str(), o, error))
      << error;
  EXPECT_EQ(o.drives.at('C'), a);
  EXPECT_EQ(o.drives.at('D'), b);
  EXPECT_EQ(o.drives.at('E'), c);
}

struct BadOptionsCase {
  std::vector<std::string> args;
  const char* env;
  const char* message;
};

TEST(HostOptions, NotesOptionNamesTheNotesDirectory) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse_host_options({"--notes", "my notes", "MANUAL"}, nullptr, o, error)) << error;
  EXPECT_EQ(o.notes_dir, "my notes");
  EXPECT_EQ(o.program_args, std::vector<std::string>{"MANUAL"});
  HostOptions defaults;
  EXPECT_EQ(defaults.notes_dir, "");
}

TEST(HostOptions, BadOptionsGiveOneClearLine) {
  const BadOptionsCase cases[] = {
      {{"--fast"}, nullptr, "unknown host option --fast (see --help)"},
      {{"--"}, nullptr, "unknown host option -- (see --help)"},
      {{"--keys"}, nullptr, "--keys needs a value (see --help)"},
      {{"--dump="}, nullptr, "--dump needs a value (see --help)"},
      {{"--display", "hercules"}, nullptr,
       "unknown display kind \"hercules\" for --display (mda, cga, ega, ega-mono, vga, vga-mono)"},
      {{"--drive", "D=/no/such/dir"}, nullptr, "--drive D=/no/such/dir: "},
      {{"--programs", "sometimes"}, nullptr, "unknown value \"sometimes\" for --programs (ask, yes, no)"},
      {{"--programs"}, nullptr, "--programs needs a value (see --help)"},
      {{"--charset", "latin1"}, nullptr, "unknown character set \"latin1\" for --charset (utf8, ascii)"},
      {{"--sound-log"}, nullptr, "--sound-log needs a value (see --help)"},
      {{"--notes"}, nullptr, "--notes needs a value (see --help)"},
      {{"--notes="}, nullptr, "--notes needs a value (see --help)"},
      {{}, "D=/no/such/dir", "HTX_DRIVES: "},
      {{"--scale", "0"}, nullptr, "--scale takes a whole number from 1 to 16, not \"0\""},
      {{"--scale=17"}, nullptr, "--scale takes a whole number from 1 to 16, not \"17\""},
      {{"--scale", "2x"}, nullptr, "--scale takes a whole number from 1 to 16, not \"2x\""},
      {{"--scale"}, nullptr, "--scale needs a value (see --help)"},
      {{"--font"}, nullptr, "--font needs a value (see --help)"},
      {{"--screenshot="}, nullptr, "--screenshot needs a value (see --help)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    HostOptions o;
    std::string error;
    EXPECT_FALSE(parse_host_options(c.args, c.env, o, error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(MakeHost, ScriptProblemsAreNamedWithTheFile) {
  test::TempDir temp;
  const std::string bad = temp.write("bad.keys", "Esc\nNoSuchKey\n");
  const struct {
    std::string keys;
    std::string message;
  } cases[] = {
      {temp.file("missing.keys"),
       "cannot read the key script " + temp.file("missing.keys") + ": No such file or directory"},
      {bad, bad + ": line 2: unknown token: NoSuchKey"},
      {"/dev/zero", "the key script /dev/zero is larger than 16 MB"},
      {temp.path(), "cannot read the key script " + temp.path() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    HostOptions o;
    o.headless = true;
    o.keys_file = c.keys;
    pc::Machine machine;
    std::string error;
    EXPECT_EQ(make_host(o, machine, error), nullptr);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(machine.host, nullptr);
  }
}

TEST(MakeHost, HeadlessWithoutScriptEndsAtTheFirstPoll) {
  HostOptions o;
  o.headless = true;
  pc::Machine machine;
  std::string error;
  auto host = make_host(o, machine, error);
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(machine.host, &host->host());
  EXPECT_EQ(pc::bios_key_poll(machine), 0);
  EXPECT_TRUE(machine.input_ended);
}

}  // namespace
}  // namespace htx
