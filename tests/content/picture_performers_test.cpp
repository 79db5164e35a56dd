// The performers of a picture card's list, run as the reader runs them:
// modes and pages, fades as timed waits, boxes and text in cells or pixels,
// ANSI screens, and the way back to the text screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/picture_card.h"
#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/document/card_loading.h"
#include "kit/pcx_writer.h"
#include "platform/kit/fades.h"
#include "support/document_fixture.h"

namespace htx::test {
namespace {

struct PictureCardRig {
  DocumentRun run;
  bool ok = false;
  int shown = -9;
  explicit PictureCardRig(const std::string& records, pc::DisplayKind display = pc::DisplayKind::vga) {
    run.machine.display = display;
    PcxPicture pic = pcx_test_pattern(16, 8, 1, 4);
    for (auto& i : pic.indices) i = 9;
    pic.palette[9] = {252, 0, 0};
    run.temp.write("PIC.PCX", write_pcx(pic));
    run.temp.write("SCREEN.ANS", "\x1b[2J\x1b[1;31mRed\x1b[0m\r\n\x1b[5;10HHere");
    const std::string source = "topic 1\ncard 0\n  line \"x\"\ncard 1 picture\n  content plain\n" + records;
    ok = run.build_source(source) && run.open() && locate_card(*run.ctx, 1, 1) && read_card_header(*run.ctx);
    EXPECT_TRUE(ok) << run.error;
    if (!ok) return;
    CardRef target;
    shown = show_picture_card(*run.ctx, target);
  }
  Context& ctx() { return *run.ctx; }
  kit::Graphics& g() { return run.machine.graphics; }
  uint8_t pixel(int page, int x, int y) { return g().pages[size_t(page)].pixels[size_t(y) * g().mode->width + x]; }
};

TEST(PicturePerformers, PictureIsDrawnInItsModeWithItsPalette) {
  PictureCardRig rig("  GRAPHIC format=2 mode=18 \"PIC.PCX\" 8 4\n");
  ASSERT_EQ(rig.shown, kPictureShown);
  EXPECT_EQ(rig.run.machine.video_mode, 18);
  EXPECT_EQ(rig.pixel(0, 8, 4), 9);
  EXPECT_EQ(rig.pixel(0, 23, 11), 9);
  EXPECT_EQ(rig.pixel(0, 24, 11), 0);
  EXPECT_EQ(rig.g().palette[9], (kit::Dac{63, 0, 0}));
  EXPECT_EQ(rig.ctx().content.pictures.current.file.find("PIC.PCX") != std::string::npos, true);
  // Keeping the palette leaves the mode's own colours.
  PictureCardRig keep("  GRAPHIC keep format=2 mode=18 \"PIC.PCX\" 8 4\n");
  EXPECT_EQ(keep.g().palette[9], (kit::Dac{21, 21, 63}));
}

TEST(PicturePerformers, FailingPicturesSetTheFlagAndShowNothing) {
  const struct {
    const char* name;
    const char* records;
    pc::DisplayKind display;
  } cases[] = {
      {"FormatFour", "  GRAPHIC format=4 mode=18 \"PIC.PCX\" 0 0\n", pc::DisplayKind::vga},
      {"ModeTheDisplayLacks", "  GRAPHIC format=2 mode=18 \"PIC.PCX\" 0 0\n", pc::DisplayKind::ega},
      {"NotAMode", "  GRAPHIC format=2 mode=31 \"PIC.PCX\" 0 0\n", pc::DisplayKind::vga},
      {"AnAnsiFileAsPcx", "  GRAPHIC format=2 mode=18 \"SCREEN.ANS\" 0 0\n", pc::DisplayKind::vga},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureCardRig rig(c.records, c.display);
    EXPECT_EQ(rig.shown, kPictureNothingShown);
    EXPECT_EQ(rig.ctx().actions.failed_flag, 1);
  }
}

TEST(PicturePerformers, ASecondPageFadesThePictureInUnlessFadeInIsOff) {
  // SET MODE notes the second page; the picture is drawn on it and faded in.
  PictureCardRig fading("  SET MODE=16 DELAY=2\n  GRAPHIC format=2 mode=16 \"PIC.PCX\" 0 0\n");
  ASSERT_EQ(fading.shown, kPictureShown);
  EXPECT_EQ(fading.g().visual_page, 1);
  EXPECT_EQ(fading.pixel(1, 0, 0), 9);
  EXPECT_EQ(fading.pixel(0, 0, 0), 0);
  EXPECT_EQ(fading.run.machine.ticks, uint32_t(kit::kFadeSteps * 2));
  EXPECT_EQ(fading.g().palette[9], (kit::Dac{63, 0, 0}));

  PictureCardRig direct("  SET MODE=16 DELAY=2 FADEIN=60\n  GRAPHIC format=2 mode=16 \"PIC.PCX\" 0 0\n");
  ASSERT_EQ(direct.shown, kPictureShown);
  EXPECT_EQ(direct.g().visual_page, 0);
  EXPECT_EQ(direct.pixel(0, 0, 0), 9);
  EXPECT_EQ(direct.run.machine.ticks, 0u);
}

TEST(PicturePerformers, ChangingModesFadesTheOldPictureOut) {
  PictureCardRig faded("  SET DELAY=3\n  GRAPHIC format=2 mode=18 \"PIC.PCX\" 0 0\n"
                       "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 0 0\n");
  ASSERT_EQ(faded.shown, kPictureShown);
  EXPECT_EQ(faded.run.machine.video_mode, 19);
  EXPECT_EQ(faded.run.machine.ticks, uint32_t(kit::kFadeSteps * 3));
  PictureCardRig cut("  SET DELAY=3 FADEOUT=60\n  GRAPHIC format=2 mode=18 \"PIC.PCX\" 0 0\n"
                     "  GRAPHIC format=2 mode=19 \"PIC.PCX\" 0 0\n");
  EXPECT_EQ(cut.run.machine.ticks, 0u);
}

TEST(PicturePerformers, BoxesAndTextInCellsOrPixels) {
  PictureCardRig rig("  GRAPHIC format=2 mode=18 \"PIC.PCX\" 600 400\n"
                     "  GBOX cells colour=5 10 2 1 1\n"
                     "  GBOX colour=6 300 300 2 0\n"
                     "  GTEXT colour=7 85 40 \"ab\" \"c\"\n"
                     "  GTEXT cells colour=3 70 29 \"z\"\n");
  ASSERT_EQ(rig.shown, kPictureShown);
  // Cells: column 10 is x 80, row 2 y 32; the box runs to x + width.
  EXPECT_EQ(rig.pixel(0, 80, 32), 5);
  EXPECT_EQ(rig.pixel(0, 88, 48), 5);
  EXPECT_EQ(rig.pixel(0, 89, 48), 0);
  EXPECT_EQ(rig.pixel(0, 302, 300), 6);
  EXPECT_EQ(rig.pixel(0, 302, 301), 0);
  // Pixels 85, 40 fall in column 10, row 2 (cells of 8 x 16).
  const kit::CellGrid& cells = rig.g().pages[0].cells;
  EXPECT_EQ(cells.at(10, 2).ch, 'a');
  EXPECT_EQ(cells.at(11, 2).ch, 'b');
  EXPECT_EQ(cells.at(10, 3).ch, 'c');
  EXPECT_EQ(cells.at(10, 3).attr, 7);
  EXPECT_EQ(cells.at(70, 29).ch, 'z');
}

TEST(PicturePerformers, BoxesAndTextNeedAGraphicsScreen) {
  PictureCardRig rig("  GBOX cells colour=5 10 2 1 1\n  GTEXT colour=7 85 40 \"ab\"\n  SET MODE=3\n");
  EXPECT_FALSE(rig.g().active());
  EXPECT_EQ(rig.run.machine.video_ram[0], ' ');
}

TEST(PicturePerformers, AnsiScreenIsShownWithItsHotspots) {
  PictureCardRig rig("  ANSI blink=0 \"SCREEN.ANS\"\n"
                     "  HOTSPOT ansi target 1 0 key H width=80 height=25 shapes=1 x=9 y=4 09040C04\n");
  ASSERT_EQ(rig.shown, kPictureShown);
  const auto& ram = rig.run.machine.video_ram;
  EXPECT_EQ(ram[0], 'R');
  EXPECT_EQ(ram[1], 0x0C);
  EXPECT_EQ(ram[(4 * 80 + 9) * 2], 'H');
  EXPECT_EQ(rig.ctx().actions.ansi_active, 1);
  EXPECT_FALSE(rig.run.machine.blink);
  HotspotState& hotspots = rig.ctx().content.hotspots;
  EXPECT_TRUE(hotspot_at(hotspots, 11, 4, hotspot_screen(rig.ctx())));
  EXPECT_TRUE(hotspot_by_key(hotspots, 'H'));
  // A menu over it is followed by the screen again.
  std::fill(rig.run.machine.video_ram.begin(), rig.run.machine.video_ram.end(), 0);
  repaint_screen(rig.ctx());
  EXPECT_EQ(ram[0], 'R');
}

TEST(PicturePerformers, AnsiFromAGraphicsScreenAndBackToText) {
  PictureCardRig rig("  GRAPHIC format=2 mode=18 \"PIC.PCX\" 0 0\n  ANSI blink=1 \"SCREEN.ANS\"\n");
  ASSERT_EQ(rig.shown, kPictureShown);
  EXPECT_EQ(rig.run.machine.video_mode, 3);
  EXPECT_EQ(rig.ctx().actions.graphics_active, 0);
  EXPECT_TRUE(rig.run.machine.blink);  // the record's blink setting
  EXPECT_TRUE(leave_graphics(rig.ctx()));  // the text card is drawn afresh
  EXPECT_EQ(rig.ctx().actions.ansi_active, 0);
}

TEST(PicturePerformers, LeavingGraphicsRestoresTheTextScreen) {
  PictureCardRig rig("  GRAPHIC format=2 mode=18 \"PIC.PCX\" 0 0\n");
  rig.run.doc().redraw_all = 0;
  EXPECT_TRUE(leave_graphics(rig.ctx()));
  EXPECT_EQ(rig.run.machine.video_mode, 3);
  EXPECT_FALSE(rig.g().active());
  EXPECT_EQ(rig.ctx().actions.graphics_active, 0);
  EXPECT_EQ(rig.run.doc().redraw_all, 1);
  EXPECT_FALSE(rig.run.machine.blink);
  rig.run.doc().redraw_all = 0;
  EXPECT_FALSE(leave_graphics(rig.ctx()));  // already there, nothing due
  // The picture comes back as it was shown.
  repaint_screen(rig.ctx());
  EXPECT_EQ(rig.run.machine.video_mode, 18);
  EXPECT_EQ(rig.pixel(0, 0, 0), 9);
}

TEST(PicturePerformers, TryModeAsksTheDisplay) {
  const struct {
    pc::DisplayKind display;
    int mode;
    int failed;
  } cases[] = {{pc::DisplayKind::vga, 27, 0}, {pc::DisplayKind::ega, 16, 0}, {pc::DisplayKind::ega, 18, 1},
               {pc::DisplayKind::cga, 4, 0},  {pc::DisplayKind::mda, 6, 1},   {pc::DisplayKind::vga, 12, 1}};
  for (const auto& c : cases) {
    PictureCardRig rig("  TRYMODE " + std::to_string(c.mode) + "\n", c.display);
    EXPECT_EQ(rig.ctx().actions.failed_flag, c.failed) << int(c.display) << " " << c.mode;
  }
}

}  // namespace
}  // namespace htx::test
