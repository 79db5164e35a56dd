// The real simulator, headless, on a project the builder writes from a
// readable source: the start card, a card argument, links to cards not
// compiled and to Event cards, action lists, fields through the field file,
// the author's keys, the status file and the hotspot editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/dumped_screen.h"
#include "support/golden.h"
#include "support/run_reader.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

// Topic 1: a home card with every kind of link, a second card, an ANSI
// picture card; card 6 (index 5) is an Event card (the action list keyed
// 1 5); card 10 was never compiled.
const char* const kDemoSource = R"(document DEMO
title "Demo project"
title-bar
start 1 0
topic 1
card 0
  title "Home"
  line "{door 1 1|Second} {door 1 5|Event} {action 1 5|List} {door 1 9|Missing} {door 1 2|Picture}"
  line "Name: {input 7 8} is {output 7 8}."
  line "Lost: {output 99 4}."
  line "Line 4"
  line "Line 5"
card 1
  title "Second"
  line "The second card."
card 2 picture
  ANSI "SCREEN.ANS"
action-block
  list 1 5
    JUMP 1 1
field-block
  field 7 type=1 max=8
)";

using Screen = DumpedScreen;

std::string simulator_binary() { return std::string(HTX_BINARY_DIR) + "/simulator/simulator"; }
std::string builder_binary() { return std::string(HTX_BINARY_DIR) + "/tools/htxbuild"; }

// The project written into a scratch directory (DEMO.PRJ beside DEMO\), with
// an ANSI screen for the picture card and the status file the authoring
// tool would have left.
class Project {
 public:
  explicit Project(const std::string& source = kDemoSource, const std::string& more_settings = "") {
    dir.write("demo.src", source);
    const std::string name = source.substr(9, source.find('\n') - 9);
    const ReaderRun built = run_program_raw(builder_binary(), {dir.file("demo.src"), "--project", dir.path()});
    EXPECT_EQ(built.status, 0) << built.output;
    if (!more_settings.empty()) dir.write(name + ".PRJ", dir.read(name + ".PRJ") + more_settings);
    dir.write("SCREEN.ANS", "\r\n\r\n   An ANSI picture card\r\n\r\n         Here\r\n");
  }

  ReaderRun run(const std::vector<std::string>& args, const std::string& script) const {
    return run_program(simulator_binary(), args, script, dir.path());
  }

  std::string status_file() const { return dir.read("DEMO/STATUS.HTX"); }

  TempDir dir;
};

TEST(SimulatorE2e, StartsOnTheHomeCardOfTheProject) {
  Project project;
  const ReaderRun run = project.run({"DEMO"}, "");
  EXPECT_EQ(run.status, 0) << run.output;
  expect_screen_matches_golden(run.dump, "simulator");
}

TEST(SimulatorE2e, CardArgumentChoosesTheFirstCard) {
  Project project;
  const struct {
    const char* card;
    const char* shows;
  } cases[] = {
      {"1,2", "The second card."},  // the comma for the minus
      {"1-2", "The second card."},
      {"1-10", "Card 1-10.HTX has not been compiled"},  // over the home card
      {"1-6", "Name:"},  // an Event card cannot start: the home card does
  };
  for (const auto& c : cases) {
    const ReaderRun run = project.run({"DEMO", c.card}, "");
    const Screen screen(run.dump);
    EXPECT_TRUE(screen.shows(c.shows)) << c.card << "\n" << run.dump;
  }
}

TEST(SimulatorE2e, LinksThatCannotBeFollowedLeaveTheCard) {
  Project project;
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"Tab Enter", "Invalid link: a non-Event link leads to an Event card"},
      {"Tab Tab Tab Enter", "Card 1-10.HTX has not been compiled"},
  };
  for (const auto& c : cases) {
    const ReaderRun run = project.run({"DEMO"}, c.script);
    const Screen screen(run.dump);
    EXPECT_TRUE(screen.shows(c.message)) << c.script << "\n" << run.dump;
    EXPECT_TRUE(screen.shows("Name:")) << c.script;  // the home card stays under it
  }
  // Enter on Second, then on the action link: its Event card's list jumps.
  const ReaderRun list = project.run({"DEMO"}, "Tab Tab Enter wait:1 wait:1");
  EXPECT_TRUE(Screen(list.dump).shows("The second card.")) << list.dump;
}

TEST(SimulatorE2e, FieldsComeFromTheFieldFile) {
  Project project;
  // Down to the input field, a name typed into it, and the output field
  // beside it shows it; field 99 is not in the field file: a beep for each
  // time it is drawn, and no message box.
  const ReaderRun run = project.run({"DEMO"}, "Tab Tab Tab Tab Tab Enter \"Ada\" Enter");
  const Screen screen(run.dump);
  EXPECT_TRUE(screen.shows("Ada")) << run.dump;
  EXPECT_GE(screen.beeps(), 1);
  EXPECT_FALSE(screen.shows("Field does not exist")) << run.dump;
}

TEST(SimulatorE2e, AFieldOfAnotherWidthOrNoFieldFileIsOnlyBeepedAt) {
  const char* const source = R"(document WIDTH
start 1 0
topic 1
card 0
  line "Width: {output 8 3}."
field-block
  field 8 type=1 max=5
)";
  Project project(source);
  const ReaderRun wrong = project.run({"WIDTH"}, "");
  const Screen screen(wrong.dump);
  EXPECT_EQ(screen.beeps(), 1) << wrong.dump;
  EXPECT_FALSE(screen.shows("wrong width")) << wrong.dump;
  EXPECT_EQ(wrong.status, 0);

  std::remove(project.dir.file("WIDTH/FIELDS.HTX").c_str());
  const ReaderRun missing = project.run({"WIDTH"}, "");
  EXPECT_EQ(Screen(missing.dump).beeps(), 1) << missing.dump;
  EXPECT_FALSE(Screen(missing.dump).shows("Unable to find")) << missing.dump;
}

TEST(SimulatorE2e, AltF4HandsTheCardBackAndAltXDoesNot) {
  Project project;
  const std::string before = project.status_file();
  ASSERT_GE(before.size(), 128u);
  const ReaderRun quit = project.run({"DEMO", "1-2"}, "Alt-X");
  EXPECT_EQ(quit.status, 0) << quit.output;
  EXPECT_EQ(project.status_file(), before);

  const ReaderRun leave = project.run({"DEMO", "1-2"}, "Alt-F4");
  EXPECT_EQ(leave.status, 0) << leave.output;
  const std::string after = project.status_file();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 122), before.substr(0, 122));
  EXPECT_EQ(after.substr(122, 6), std::string("\0\1\0\2\0\1", 6));  // topic 1, card 2, line 1
  EXPECT_EQ(after.substr(128), before.substr(128));
}

TEST(SimulatorE2e, MenuAndHelpAreLeftToTheImagination) {
  Project project;
  for (const char* key : {"Esc", "F1"}) {
    const ReaderRun run = project.run({"DEMO"}, key);
    EXPECT_TRUE(Screen(run.dump).shows("Here we use our imagination...")) << key << "\n" << run.dump;
  }
  Project no_help(kDemoSource, "NOHOTHELP=1\r\n");
  const ReaderRun run = no_help.run({"DEMO"}, "F1");
  EXPECT_FALSE(Screen(run.dump).shows("imagination")) << run.dump;
}

TEST(SimulatorE2e, F12ReportsTheFreeMemory) {
  Project project;
  const ReaderRun run = project.run({"DEMO"}, "F12");
  const Screen screen(run.dump);
  EXPECT_TRUE(screen.shows("Free in the near heap: ")) << run.dump;
  EXPECT_TRUE(screen.shows("Far heap free: ")) << run.dump;
}

TEST(SimulatorE2e, AltHDrawsAHotspotOnAPictureCardOnly) {
  Project project;
  // On the text card Alt-H is an ordinary key: nothing is drawn or saved.
  const ReaderRun text = project.run({"DEMO"}, "Alt-H press:2,2 release:4,3 Enter Enter");
  EXPECT_FALSE(project.dir.exists("DEMO/HOTSPOT.LOG"));

  const ReaderRun picture = project.run({"DEMO", "1-3"}, "wait:1 Alt-H press:3,2 mouse:10,3 release:12,4 Enter \"door\" Enter");
  EXPECT_EQ(project.dir.read("DEMO/HOTSPOT.LOG"), "// door\r\nhotspot( ? ,80,25,1,3,2,12,4)\r\n");
  EXPECT_TRUE(Screen(picture.dump).shows("An ANSI picture card")) << picture.dump;  // the card again
}


// Topic 1 again, with a graphics picture card (drawn by its own records, no
// picture file), an ANSI card with a hotspot whose goto point is at 9, 4,
// and a command bar whose button asks for the help the simulator has not.
const char* const kPictureSource = R"(document PICS
title-bar
command-bar
command-bar-script "{^Assist|help} {^Hop|1-3}"
start 1 0
topic 1
card 0
  line "{door 1 1|Graphics} {door 1 2|Ansi}"
card 1 picture
  SET MODE=18 DRAW=14
  GBOX colour=1 0 0 640 480
card 2 picture
  ANSI blink=0 "SCREEN.ANS"
  HOTSPOT ansi target 1 0 key H width=80 height=25 shapes=1 x=9 y=4 09040C04
)";

// The simulator takes a waiting key before each record of a list (Esc ends
// the list, any other key is dropped): a script lets the picture card's
// records pass before the author's first key.
const std::string kPictureDrawn = "wait:1 wait:1 wait:1 wait:1 ";

TEST(SimulatorE2e, PolygonHotspotOverAPictureCard) {
  Project project(kPictureSource);
  const ReaderRun run = project.run(
      {"PICS", "1-2"},
      kPictureDrawn + "Alt-H click:100,100 click:200,100 click:150,200 Enter Enter \"tri\" Enter wait:1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(project.dir.read("PICS/HOTSPOT.LOG"), "// tri\r\nhotspot( ? ,640,480,1,3,100,100,200,100,150,200)\r\n");
  // The card's picture is shown again after the description box.
  const Screen screen(run.dump);
  EXPECT_NE(screen.facts.find("mode 18"), std::string::npos) << screen.facts;
}

TEST(SimulatorE2e, EditorScreensAsTheAuthorSeesThem) {
  Project project(kPictureSource);
  // The instructions of the polygon editor (F1), and the description box of
  // a saved hotspot, each kept as a golden screen.
  const std::string instructions = project.dir.file("instructions.dump");
  const std::string describe = project.dir.file("describe.dump");
  (void)project.run({"PICS", "1-2"}, kPictureDrawn + "Alt-H wait:1 F1 dump:" + instructions + " Enter Esc");
  expect_screen_matches_golden(project.dir.read("instructions.dump"), "simulator", "PolygonEditorInstructions");
  (void)project.run({"PICS", "1-3"}, "wait:1 wait:1 Alt-H press:2,2 release:5,3 Enter \"door\" dump:" + describe + " Enter");
  expect_screen_matches_golden(project.dir.read("describe.dump"), "simulator", "HotspotDescriptionBox");
}

TEST(SimulatorE2e, ButtonForHelpIsLeftToTheImagination) {
  Project project(kPictureSource);
  const ReaderRun run = project.run({"PICS"}, "Alt-A");
  EXPECT_TRUE(Screen(run.dump).shows("Here we use our imagination...")) << run.dump;
}

TEST(SimulatorE2e, AltHIsABarButtonsKeyOnATextCard) {
  Project project(kPictureSource);
  // On the text card the button Hop takes Alt-H to the ANSI card; there
  // Alt-H starts the editor (its two tones), before any button.
  const ReaderRun run = project.run({"PICS"}, "Alt-H wait:1 wait:1 wait:1 Alt-H wait:1 Esc");
  const Screen screen(run.dump);
  EXPECT_TRUE(screen.shows("An ANSI picture card")) << run.dump;
  EXPECT_EQ(screen.beeps(), 3);  // the editor's two tones and the one of Esc
}

TEST(SimulatorE2e, ShiftAltMShowsTheKeyboardMarkerOnTheFirstHotspot) {
  Project project(kPictureSource);
  // The mouse off: the marker (a "?" on an ANSI screen) stands on the
  // hotspot's goto point; on again: it is taken away.
  const ReaderRun off = project.run({"PICS", "1-3"}, "wait:1 wait:1 Shift-Alt-M wait:1");
  const Screen marked(off.dump);
  ASSERT_EQ(marked.text.size(), 25u);
  EXPECT_EQ(marked.text[4].substr(9, 1), "?") << off.dump;
  const ReaderRun on = project.run({"PICS", "1-3"}, "wait:1 wait:1 Shift-Alt-M wait:1 Shift-Alt-M wait:1");
  EXPECT_NE(Screen(on.dump).text[4].substr(9, 1), "?") << on.dump;
}

}  // namespace
}  // namespace htx::test
