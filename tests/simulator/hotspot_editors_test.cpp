// The hotspot editors driven as an author drives them, with scripted mouse
// clicks and keys over an ANSI screen and over a graphics screen; what they
// leave in HOTSPOT.LOG is compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/media_actions.h"
#include "engine/context.h"
#include "engine/document/document_state.h"
#include "engine/ui/input.h"
#include "simulator/hotspots/hotspot_editors.h"
#include "simulator/hotspots/hotspot_log.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace htx::test {
namespace {

constexpr uint16_t kWhite = 15;

enum class EditorScreen { ansi, graphics };

// One editor call over a fresh run: the log in a scratch drive C:.
class EditorRun {
 public:
  // `log` and `dir` given: a later save of the same run of the simulator,
  // into the same project directory.
  EditorRun(EditorScreen screen, const std::string& script, HotspotLog* log = nullptr,
            const TempDir* dir = nullptr)
      : dir_(dir ? *dir : own_dir_),
        run_(script, settings_for(dir_)),
        log_(log ? *log : own_log_) {
    Context& ctx = run_.ctx;
    EXPECT_TRUE(ctx.buffers.allocate());
    EXPECT_TRUE(create_document_state(ctx, kSimulatorMode));
    ctx.document->current_topic = 3;
    ctx.document->current_card = 1;
    if (log_.path.empty()) log_.path = "C:\\HOTSPOT.LOG";
    if (screen == EditorScreen::ansi) show_ansi_screen(ctx);
    else EXPECT_TRUE(set_video_mode(ctx, 18));
    ctx.input.mouse_state = -1;
    EXPECT_TRUE(mouse_init(ctx));
    beeps_before_ = ctx.machine.speaker.beeps;
    if (screen == EditorScreen::ansi) edit_rectangle_hotspot(ctx, log_, kWhite);
    else edit_polygon_hotspot(ctx, log_, kWhite);
  }

  // The log as a user reads it (CR LF kept).
  std::string log() const { return dir_.read("HOTSPOT.LOG"); }
  bool log_exists() const { return dir_.exists("HOTSPOT.LOG"); }
  uint32_t beeps() const { return run_.ctx.machine.speaker.beeps - beeps_before_; }
  Context& ctx() { return run_.ctx; }

 private:
  TempDir own_dir_;
  const TempDir& dir_;
  HeadlessRun run_;
  HotspotLog own_log_;
  HotspotLog& log_;
  uint32_t beeps_before_ = 0;

  static RunSettings settings_for(const TempDir& dir) {
    RunSettings settings;
    settings.drives = {{'C', dir.path()}};
    return settings;
  }

  // An ANSI screen of dots in yellow on blue, as the ANSI display leaves it.
  static void show_ansi_screen(Context& ctx) {
    auto& ram = ctx.machine.video_ram;
    for (size_t i = 0; i < ram.size(); i += 2) {
      ram[i] = '.';
      ram[i + 1] = 0x1E;
    }
    std::copy(ram.begin(), ram.end(), ctx.content.pictures.ansi_cells.begin());
    ctx.actions.ansi_active = 1;
  }
};

// The two tones that open the editor.
constexpr uint32_t kEntryTones = 2;

TEST(RectangleHotspotEditor, RecordsWhatTheAuthorDrew) {
  const struct {
    const char* what;
    const char* script;
    const char* log;
  } cases[] = {
      {"one rectangle, saved with Enter",
       "press:10,5 mouse:15,7 release:20,8 Enter \"door\" Enter",
       "// door\r\nhotspot( ? ,80,25,1,10,5,20,8)\r\n"},
      {"a click after the rectangle sets the goto point and saves",
       "press:10,5 release:20,8 click:15,6 \"door\" Enter",
       "// door\r\nhotspot( ? ,80,25,1,10,5,20,8,goto,15,6)\r\n"},
      {"Space starts a second rectangle",
       "press:1,1 release:3,2 Space press:10,5 release:20,8 Enter \"two\" Enter",
       "// two\r\nhotspot( ? ,80,25,2,1,1,3,2,10,5,20,8)\r\n"},
      {"the right button takes the last rectangle back",
       "press:1,1 release:3,2 Space press:10,5 release:20,8 rclick:0,0 Enter \"one\" Enter",
       "// one\r\nhotspot( ? ,80,25,1,1,1,3,2)\r\n"},
      {"moving above the start gives the rectangle up",
       "press:10,5 mouse:12,4 release:12,4 press:30,10 release:31,11 Enter \"x\" Enter",
       "// x\r\nhotspot( ? ,80,25,1,30,10,31,11)\r\n"},
      {"F1 starts over: only what was drawn after it is saved",
       "press:1,1 release:3,2 F1 Space press:10,5 release:20,8 Enter \"after\" Enter",
       "// after\r\nhotspot( ? ,80,25,1,10,5,20,8)\r\n"},
      {"Esc in the description box still saves, with an empty description",
       "press:10,5 release:20,8 Enter \"half\" Esc",
       "// \r\nhotspot( ? ,80,25,1,10,5,20,8)\r\n"},
  };
  for (const auto& c : cases) {
    EditorRun run(EditorScreen::ansi, c.script);
    EXPECT_EQ(run.log(), c.log) << c.what;
  }
}

TEST(RectangleHotspotEditor, CancelledOrEmptyWritesNothing) {
  for (const char* script : {"press:10,5 release:20,8 Esc", "Enter", "press:10,5 release:20,8 rclick:0,0 Enter"}) {
    EditorRun run(EditorScreen::ansi, std::string("mouse:0,0 ") + script);
    EXPECT_FALSE(run.log_exists()) << script;
  }
}

TEST(RectangleHotspotEditor, MarksCellsWhileDrawingAndPutsTheScreenBack) {
  // The run ends while the button is held: the marked cells are still there.
  EditorRun held(EditorScreen::ansi, "press:10,5 mouse:12,6");
  const auto& ram = held.ctx().machine.video_ram;
  auto cell = [&](int col, int row) { return ram[size_t(row * 80 + col) * 2]; };
  auto attr = [&](int col, int row) { return ram[size_t(row * 80 + col) * 2 + 1]; };
  EXPECT_EQ(cell(10, 5), 0x0A);
  EXPECT_EQ(cell(12, 6), 0x0A);
  EXPECT_EQ(attr(12, 6), 0x0F);
  EXPECT_EQ(cell(13, 6), '.');
  EXPECT_EQ(cell(9, 5), '.');

  EditorRun cancelled(EditorScreen::ansi, "press:10,5 release:12,6 Esc");
  const auto& after = cancelled.ctx().machine.video_ram;
  for (size_t i = 0; i < after.size(); i += 2) ASSERT_EQ(after[i], '.') << i;
  EXPECT_EQ(cancelled.beeps(), kEntryTones + 1);  // and the one tone of Esc
}

TEST(PolygonHotspotEditor, RecordsWhatTheAuthorDrew) {
  const struct {
    const char* what;
    const char* script;
    const char* log;
  } cases[] = {
      {"a triangle closed and saved with Enter",
       "click:100,100 click:200,100 click:150,200 Enter Enter \"tri\" Enter",
       "// tri\r\nhotspot( ? ,640,480,1,3,100,100,200,100,150,200)\r\n"},
      {"a click after closing sets the goto point and saves",
       "click:100,100 click:200,100 click:150,200 Enter click:150,130 \"tri\" Enter",
       "// tri\r\nhotspot( ? ,640,480,1,3,100,100,200,100,150,200,goto,150,130)\r\n"},
      {"with Space the click starts a second polygon",
       "click:1,1 click:9,1 click:5,9 Enter Space click:20,20 click:30,20 click:25,30 Enter Enter "
       "\"two\" Enter",
       "// two\r\nhotspot( ? ,640,480,2,3,1,1,9,1,5,9,3,20,20,30,20,25,30)\r\n"},
      {"the right button takes the last corner back",
       "click:1,1 click:50,50 rclick:50,50 click:9,1 click:5,9 Enter Enter \"undo\" Enter",
       "// undo\r\nhotspot( ? ,640,480,1,3,1,1,9,1,5,9)\r\n"},
      {"two corners and Enter leave the polygon open",
       "click:1,1 click:9,1 Enter click:5,9 Enter Enter \"late\" Enter",
       "// late\r\nhotspot( ? ,640,480,1,3,1,1,9,1,5,9)\r\n"},
      {"F1 starts over",
       "click:1,1 click:9,1 click:5,9 Enter F1 Space click:2,2 click:8,2 click:5,8 Enter Enter "
       "\"again\" Enter",
       "// again\r\nhotspot( ? ,640,480,1,3,2,2,8,2,5,8)\r\n"},
  };
  for (const auto& c : cases) {
    EditorRun run(EditorScreen::graphics, c.script);
    EXPECT_EQ(run.log(), c.log) << c.what;
  }
}

TEST(PolygonHotspotEditor, RefusesWhatBreaksItsLimitsWithTheBeep) {
  EditorRun open(EditorScreen::graphics, "click:1,1 click:9,1 Enter Esc");
  EXPECT_EQ(open.beeps(), kEntryTones + 1 + 1);  // the refused Enter, then Esc's tone
  EXPECT_FALSE(open.log_exists());

  std::string script, expected = "// \r\nhotspot( ? ,640,480,1,24";
  for (int i = 0; i < 25; ++i) {
    script += "click:" + std::to_string(10 + i * 10) + "," + std::to_string(i % 2 ? 20 : 40) + " ";
    if (i < 24) expected += "," + std::to_string(10 + i * 10) + "," + std::to_string(i % 2 ? 20 : 40);
  }
  expected += ")\r\n";
  EditorRun many(EditorScreen::graphics, script + "Enter Enter Enter");
  std::string log = many.log();
  // (The record's one long line is broken in two.)
  if (const size_t at = log.find("\r\n    "); at != std::string::npos) log.erase(at, 6);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(many.beeps(), kEntryTones + 1);  // the 25th corner
}

TEST(PolygonHotspotEditor, RubberBandAndUndoLeaveThePictureAsItWas) {
  // The run ends inside the editor, after the corners were all taken back.
  EditorRun run(EditorScreen::graphics, "click:100,100 mouse:200,150 click:200,150 mouse:300,50 rclick:300,50 rclick:10,10");
  const auto& pixels = run.ctx().machine.graphics.pages[0].pixels;
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p == 0; }));

  EditorRun drawn(EditorScreen::graphics, "click:100,100 mouse:200,150");
  const auto& band = drawn.ctx().machine.graphics.pages[0].pixels;
  EXPECT_EQ(band[size_t(100 * 640 + 100)], kWhite);
  EXPECT_EQ(band[size_t(150 * 640 + 200)], kWhite);
}

TEST(HotspotLogFile, FirstSaveOfARunStartsItLaterOnesAppend) {
  TempDir project;
  project.write("HOTSPOT.LOG", "// from an earlier run\r\nhotspot( ? ,80,25,1,0,0,0,0)\r\n");
  const char* first = "press:1,1 release:2,2 Enter \"a\" Enter";
  const char* second = "press:3,3 release:4,4 Enter \"b\" Enter";
  const std::string a = "// a\r\nhotspot( ? ,80,25,1,1,1,2,2)\r\n";
  const std::string b = "// b\r\nhotspot( ? ,80,25,1,3,3,4,4)\r\n";
  HotspotLog log;  // one run of the simulator
  { EditorRun run(EditorScreen::ansi, first, &log, &project); }
  EXPECT_EQ(project.read("HOTSPOT.LOG"), a);
  { EditorRun run(EditorScreen::ansi, second, &log, &project); }
  EXPECT_EQ(project.read("HOTSPOT.LOG"), a + b);

  HotspotLog next_run;
  { EditorRun run(EditorScreen::ansi, second, &next_run, &project); }
  EXPECT_EQ(project.read("HOTSPOT.LOG"), b);
}

TEST(HotspotLogFile, ALogThatCannotBeOpenedLosesTheHotspotWithItsMessage) {
  HotspotLog log;
  log.path = "C:\\MISSING\\HOTSPOT.LOG";  // a directory that is not there
  EditorRun run(EditorScreen::ansi, "press:1,1 release:2,2 Enter \"never asked\" Enter", &log);
  EXPECT_EQ(run.ctx().last_error, 2);
  EXPECT_EQ(run.ctx().current_file_name, "C:\\MISSING\\HOTSPOT.LOG");
  // The description box never came: the typing went nowhere.
  EXPECT_EQ(run.ctx().machine.video_ram[size_t(10 * 80 + 9) * 2], '.');

  // Once a log of this run is gone, a later save does not make it again.
  TempDir project;
  HotspotLog same;
  { EditorRun first(EditorScreen::ansi, "press:1,1 release:2,2 Enter Enter", &same, &project); }
  ASSERT_TRUE(project.exists("HOTSPOT.LOG"));
  std::remove(project.file("HOTSPOT.LOG").c_str());
  EditorRun second(EditorScreen::ansi, "press:3,3 release:4,4 Enter Enter", &same, &project);
  EXPECT_FALSE(project.exists("HOTSPOT.LOG"));
  EXPECT_EQ(second.ctx().last_error, 2);
}

}  // namespace
}  // namespace htx::test
