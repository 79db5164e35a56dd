// The reader in a real window on a virtual X display, as a user meets it:
// the window shows exactly what a headless screenshot of the same moment
// shows, scaled by the same whole multiple; keys typed into it act; a click
// on a picture card's hotspot jumps; closing the window ends the run with
// status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/pcx_writer.h"
#include "support/picture_documents.h"
#include "support/run_reader.h"
#include "support/source_document.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace htx::test {
namespace {

std::string whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The headless screenshot after `script`, scaled up for the window.
std::string expected_screen(const TempDir& dir, const std::string& document,
                            const std::string& script, const std::string& name, int scale) {
  const std::string shot = dir.file(name + ".png");
  const ReaderRun run = run_reader({"--screenshot", shot, document}, script, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string scaled = dir.file(name + "-x" + std::to_string(scale) + ".png");
  EXPECT_TRUE(scale_png(shot, scaled, scale));
  return scaled;
}

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x.ok()) << x.error(); }

  void copy_tour() {
    dir.write("TOUR.HTX", whole_file(std::string(HTX_BINARY_DIR) + "/samples/TOUR.HTX"));
  }

  void focus_and_type(const std::string& window, const std::vector<std::string>& keys) {
    EXPECT_EQ(run_on_display(x.display(), {"xdotool", "windowfocus", "--sync", window}).status, 0);
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "30"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    EXPECT_EQ(run_on_display(x.display(), argv).status, 0);
  }

  Xvfb x;
  TempDir dir;
};

TEST_F(WindowRun, ShowsTheScreenshotScaledAndTypedKeysAct) {
  copy_tour();
  const std::string start = expected_screen(dir, "TOUR.HTX", "", "start", 2);
  const std::string moved = expected_screen(dir, "TOUR.HTX", "Tab Tab", "moved", 2);
  DisplayProgram reader(x.display(), {reader_binary(), "--window", "--scale", "2", "TOUR.HTX"},
                        dir.path(), dir.file("window.log"));
  const std::string window = wait_for_window(x.display(), "TOUR.HTX");
  ASSERT_FALSE(window.empty()) << whole_file(dir.file("window.log"));
  EXPECT_EQ(wait_until_window_shows(x.display(), window, start, dir.file("cap.png")), 0);
  focus_and_type(window, {"Tab", "Tab"});
  EXPECT_EQ(wait_until_window_shows(x.display(), window, moved, dir.file("cap.png")), 0);
  EXPECT_TRUE(ask_window_to_close(x.display(), window));
  EXPECT_EQ(reader.wait(10), 0) << whole_file(dir.file("window.log"));
}

TEST_F(WindowRun, ClosingTheWindowEndsTheRunWithStatusZero) {
  copy_tour();
  // As a window manager's close button asks, and as a tool that destroys
  // the window outright does.
  const char* const kWays[] = {"ask", "destroy"};
  for (const char* way : kWays) {
    SCOPED_TRACE(way);
    DisplayProgram reader(x.display(), {reader_binary(), "--window", "TOUR.HTX"}, dir.path(),
                          dir.file("window.log"));
    const std::string window = wait_for_window(x.display(), "TOUR.HTX");
    ASSERT_FALSE(window.empty()) << whole_file(dir.file("window.log"));
    if (std::string(way) == "ask")
      EXPECT_TRUE(ask_window_to_close(x.display(), window));
    else
      EXPECT_EQ(run_on_display(x.display(), {"xdotool", "windowclose", window}).status, 0);
    EXPECT_EQ(reader.wait(10), 0) << whole_file(dir.file("window.log"));
  }
}

TEST_F(WindowRun, ClickOnAPictureHotspotJumps) {
  PcxPicture picture = pcx_test_pattern(64, 40, 1, 4);
  dir.write("PIC.PCX", write_pcx(picture));
  std::string error;
  ASSERT_TRUE(build_source(home_and_picture_source(), dir.path(), error)) << error;

  const std::string picture_screen = expected_screen(dir, "PICS.HTX", "", "picture", 1);
  const std::string home = expected_screen(dir, "PICS.HTX", "click:120,60 wait:1", "home", 1);
  DisplayProgram reader(x.display(), {reader_binary(), "--window", "--scale", "1", "PICS.HTX"},
                        dir.path(), dir.file("window.log"));
  const std::string window = wait_for_window(x.display(), "PICS.HTX");
  ASSERT_FALSE(window.empty()) << whole_file(dir.file("window.log"));
  EXPECT_EQ(wait_until_window_shows(x.display(), window, picture_screen, dir.file("cap.png")), 0);
  EXPECT_EQ(run_on_display(x.display(), {"xdotool", "mousemove", "--window", window, "120", "60",
                                         "click", "1"})
                .status,
            0);
  EXPECT_EQ(wait_until_window_shows(x.display(), window, home, dir.file("cap.png")), 0);
  EXPECT_TRUE(ask_window_to_close(x.display(), window));
  EXPECT_EQ(reader.wait(10), 0) << whole_file(dir.file("window.log"));
}

// The window sees Shift pressed and released on its own, as the PC did:
// a press and release starts marking, and moving with Shift held marks the
// text, exactly as the same keys do in a headless run.
TEST_F(WindowRun, ABareShiftPressStartsMarking) {
  copy_tour();
  const std::string start = expected_screen(dir, "TOUR.HTX", "", "start", 1);
  const std::string marked =
      expected_screen(dir, "TOUR.HTX", "shift:down shift:up shift:down Down Down shift:up", "marked", 1);
  DisplayProgram reader(x.display(), {reader_binary(), "--window", "--scale", "1", "TOUR.HTX"}, dir.path(),
                        dir.file("window.log"));
  const std::string window = wait_for_window(x.display(), "TOUR.HTX");
  ASSERT_FALSE(window.empty()) << whole_file(dir.file("window.log"));
  // Shift alone is a state the reader looks at while it reads, not a key
  // kept for it: the card must be up first.
  EXPECT_EQ(wait_until_window_shows(x.display(), window, start, dir.file("cap.png")), 0);
  EXPECT_EQ(run_on_display(x.display(), {"xdotool", "windowfocus", "--sync", window}).status, 0);
  EXPECT_EQ(run_on_display(x.display(), {"xdotool", "keydown", "--delay", "30", "Shift_L", "keyup", "--delay", "30",
                                         "Shift_L", "keydown", "--delay", "30", "Shift_L", "key", "--delay", "30",
                                         "Down", "Down", "keyup", "Shift_L"})
                .status,
            0);
  EXPECT_EQ(wait_until_window_shows(x.display(), window, marked, dir.file("cap.png")), 0);
  EXPECT_TRUE(ask_window_to_close(x.display(), window));
  EXPECT_EQ(reader.wait(10), 0) << whole_file(dir.file("window.log"));
}

// The simulator runs an author's project in a window as the reader runs a
// document: the window shows what its headless screenshot shows, and
// closing it ends the run with status 0.
TEST_F(WindowRun, SimulatorShowsTheSampleProject) {
  const std::filesystem::path samples = samples_dir();
  for (const char* file : {"SIMTOUR.PRJ", "SIMTOUR.ANS"})
    std::filesystem::copy(samples / file, dir.file(file));
  std::filesystem::copy(samples / "SIMTOUR", dir.file("SIMTOUR"), std::filesystem::copy_options::recursive);
  const std::string simulator = std::string(HTX_BINARY_DIR) + "/simulator/simulator";
  const std::string shot = dir.file("project.png");
  const ReaderRun headless = run_program(simulator, {"--screenshot", shot, "SIMTOUR"}, "", dir.path());
  ASSERT_EQ(headless.status, 0) << headless.output;
  DisplayProgram run(x.display(), {simulator, "--window", "--scale", "1", "SIMTOUR"}, dir.path(),
                     dir.file("window.log"));
  const std::string window = wait_for_window(x.display(), "SIMTOUR");
  ASSERT_FALSE(window.empty()) << whole_file(dir.file("window.log"));
  EXPECT_EQ(wait_until_window_shows(x.display(), window, shot, dir.file("cap.png")), 0);
  EXPECT_TRUE(ask_window_to_close(x.display(), window));
  EXPECT_EQ(run.wait(10), 0) << whole_file(dir.file("window.log"));
}

}  // namespace
}  // namespace htx::test
