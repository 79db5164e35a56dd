// The simulator's start-up and its way out, without a project or with one
// that is not there: the command line by position, the launch token,
// VK.CFG in the program's own directory only, and the screen the launched
// simulator leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/run/shutdown.h"
#include "engine/shell/config.h"
#include "engine/shell/config_file.h"
#include "simulator/command_line.h"
#include "simulator/launch_token.h"
#include "simulator/session.h"
#include "simulator/simulator_services.h"
#include "simulator/startup.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// The launch token this build was made with.
const std::string kToken = HTX_LAUNCH_TOKEN;

TEST(SimulatorCommandLine, TakesItsWordsByPosition) {
  const struct {
    std::vector<std::string> args;
    bool launched;
    const char* project;  // null: none
    bool card;
    int topic, card_index;
  } cases[] = {
      {{}, false, nullptr, false, 0, 0},
      {{kToken}, true, nullptr, false, 0, 0},           // the token and nothing else
      {{"ABCDEFGH"}, false, "ABCDEFGH", false, 0, 0},       // 8 characters, not the token
      {{"ABCDEFG"}, false, "ABCDEFG", false, 0, 0},        // 7 characters
      {{kToken, "DEMO", "3,2"}, true, "DEMO", true, 3, 1},
      {{"DEMO", "3,2"}, false, "DEMO", true, 3, 1},         // the comma stands for the minus
      {{"DEMO", "12-5", "ignored"}, false, "DEMO", true, 12, 4},
      // Only the first comma stands for the minus; the others are skipped
      // as every character but digits and the minus is.
      {{"DEMO", "3,2,1"}, false, "DEMO", true, 3, 20},
      {{"DEMO", "garbage"}, false, "DEMO", false, 0, 0},
      {{"DEMO", kToken}, false, "DEMO", false, 0, 0},   // the token counts only first
  };
  for (const auto& c : cases) {
    SimulatorSession session;
    parse_simulator_command_line(c.args, session);
    const std::string what = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(session.launched_mode, c.launched) << what;
    EXPECT_EQ(session.project_name.has_value(), c.project != nullptr) << what;
    if (c.project && session.project_name) {
      EXPECT_EQ(*session.project_name, c.project) << what;
    }
    ASSERT_EQ(session.first_card.has_value(), c.card) << what;
    if (c.card) {
      EXPECT_EQ(session.first_card->topic, c.topic) << what;
      EXPECT_EQ(session.first_card->card_index, c.card_index) << what;
    }
  }
}

TEST(LaunchToken, IsRecognisedOnlyExactly) {
  EXPECT_TRUE(is_launch_token(kToken));
  for (size_t i = 0; i < kToken.size(); ++i) {
    std::string near = kToken;
    near[i] = char(near[i] ^ 0x20);  // one letter in the other case, or another character
    EXPECT_FALSE(is_launch_token(near)) << near;
  }
  EXPECT_FALSE(is_launch_token(kToken + "X"));
  EXPECT_FALSE(is_launch_token(kToken.substr(0, 7)));
  EXPECT_FALSE(is_launch_token(""));
}

// The simulator run in process: its program file at C:\PROG\SIMULATOR.EXE,
// the current directory C:\WORK.
struct SimulatorRun {
  TempDir drive;
  std::unique_ptr<HeadlessRun> run;
  std::shared_ptr<SimulatorSession> session = std::make_shared<SimulatorSession>();
  int status = -1;

  SimulatorRun(const std::vector<std::string>& args, const std::string& script = "") {
    drive.make_dir("PROG");
    drive.make_dir("WORK");
    RunSettings settings;
    settings.drives = {{'C', drive.path()}};
    settings.working_dir = drive.file("WORK");
    run = std::make_unique<HeadlessRun>(script, settings);
    start = {"C:\\PROG\\SIMULATOR.EXE", args};
    plan_simulator_run(start, *session);
    install_program_services(run->ctx, simulator_services(session));
  }
  void go() {
    (void)run_simulator(run->ctx, start, *session);
    status = end_run(run->ctx, {session->launched_mode, "Doh!\n"});
  }
  std::string screen_row(int row) const {
    std::string text;
    for (int col = 0; col < 80; ++col) text += char(run->machine.video_ram[size_t(row * 80 + col) * 2]);
    return text;
  }
  bool screen_shows(const std::string& words) const {
    for (int row = 0; row < 25; ++row)
      if (screen_row(row).find(words) != std::string::npos) return true;
    return false;
  }

  SimulatorStart start;
};

TEST(SimulatorStartup, WithoutAProjectThereIsNothingToDo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {kToken}}) {
    SimulatorRun sim(args, "wait:1");
    sim.go();
    EXPECT_EQ(sim.status, 6);
    EXPECT_EQ(sim.run->ctx.last_error, 6);
  }
}

TEST(SimulatorStartup, AProjectThatIsNotThereIsNamed) {
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"ABCDEFGH"}, "ABCDEFGH.PRJ"},  // 8 characters but not the token: a project
      {{kToken, "demo"}, "demo.PRJ"},
      {{"demo.txt"}, "demo.txt.PRJ"},
      {{"demo.prj"}, "demo.prj"},
  };
  for (const auto& c : cases) {
    SimulatorRun sim(c.args, "wait:1");
    (void)run_simulator(sim.run->ctx, sim.start, *sim.session);
    EXPECT_EQ(sim.run->ctx.last_error, 4) << c.named;
    EXPECT_EQ(sim.run->ctx.current_file_name, c.named);
  }
}

TEST(SimulatorStartup, LaunchedModeLeavesTheLastScreen) {
  SimulatorRun launched({kToken}, "wait:1");
  launched.go();
  EXPECT_TRUE(launched.screen_shows("Nothing to do!"));
  EXPECT_FALSE(launched.run->machine.blink);

  SimulatorRun plain({}, "wait:1");
  plain.go();
  EXPECT_FALSE(plain.screen_shows("Nothing to do!"));  // cleared for DOS
}

TEST(SimulatorStartup, AFatalErrorEndsWithDohAndStatusOne) {
  SimulatorRun sim({}, "wait:1");
  (void)run_simulator(sim.run->ctx, sim.start, *sim.session);
  sim.run->ctx.last_error = -1;  // an internal error, already reported
  testing::internal::CaptureStdout();
  const int status = end_run(sim.run->ctx, {false, "Doh!\n"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doh!\n");
  EXPECT_EQ(status, 1);
}

TEST(SimulatorStartup, NotEnoughMemoryIsSaidOnTheConsole) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"DEMO"}, "\r\nNot enough memory\r\n"},
      // Launched, the message waits for a key before the tool takes over.
      {{kToken, "DEMO"}, "\r\nNot enough memory\r\n\nPress any key to continue\r\n"},
  };
  for (const auto& c : cases) {
    SimulatorRun sim(c.args, "Space");
    sim.start.memory_limit = 64;
    testing::internal::CaptureStdout();
    sim.go();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
    EXPECT_EQ(sim.status, 1);
  }
}

TEST(SimulatorStartup, ReadsVkCfgFromItsOwnDirectoryOnly) {
  // A VK.CFG whose message text is white on red, and another one in the
  // current directory that must not be read.
  auto config_bytes = [](uint8_t message_text) {
    ConfigState config;
    ColourTable colours;
    for (auto& palette : colours.user) palette[kMessageText] = message_text;
    std::vector<uint8_t> bytes(kConfigMaxWrittenBytes);
    bytes.resize(write_configuration_bytes(config, colours, bytes));
    return std::string(bytes.begin(), bytes.end());
  };
  {
    SimulatorRun sim({}, "wait:1");
    sim.drive.write("PROG/VK.CFG", config_bytes(0x4F));
    sim.drive.write("WORK/VK.CFG", config_bytes(0x2E));
    sim.drive.write("WORK/SIMULATOR.CFG", config_bytes(0x2E));
    (void)run_simulator(sim.run->ctx, sim.start, *sim.session);
    EXPECT_EQ(sim.run->ctx.colours.slots[kMessageText], 0x4F00);
    // The file is never written back, nor marked as read to its end.
    EXPECT_EQ(sim.run->ctx.config.ConfigFlags & kConfigReadToEnd, 0);
  }
  {
    SimulatorRun sim({}, "wait:1");
    sim.drive.write("WORK/VK.CFG", config_bytes(0x2E));
    (void)run_simulator(sim.run->ctx, sim.start, *sim.session);
    EXPECT_NE(sim.run->ctx.colours.slots[kMessageText], 0x2E00);
    EXPECT_EQ(sim.run->ctx.config.ConfigFlags, kSimulatorConfigFlags);  // 24 hex without a file
  }
}

}  // namespace
}  // namespace htx::test
