// The palette each display class starts with, from the display the BIOS
// reports (the --display host option).
#include <gtest/gtest.h>

#include "engine/ui/colours.h"
#include "engine/ui/messages.h"
#include "support/engine_fixture.h"

namespace htx {
namespace {

struct DisplayCase {
  const char* name;
  pc::DisplayKind kind;
  int palette;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class StartingPalette : public testing::TestWithParam<DisplayCase> {};

TEST_P(StartingPalette, FollowsTheDisplayClass) {
  test::EngineFixture f(GetParam().kind);
  detect_display(f.ctx);
  colours_init(f.ctx, false);
  EXPECT_EQ(palette_in_use(f.ctx), GetParam().palette);
  const PaletteSet defaults = default_palettes();
  for (int slot = 0; slot < kColourSlots; ++slot)
    EXPECT_EQ(colour(f.ctx, slot), defaults[GetParam().palette][slot] << 8) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Displays, StartingPalette,
                         testing::Values(DisplayCase{"Mda", pc::DisplayKind::mda, 0},
                                         DisplayCase{"Cga", pc::DisplayKind::cga, 1},
                                         DisplayCase{"Ega", pc::DisplayKind::ega, 2},
                                         DisplayCase{"EgaMono", pc::DisplayKind::ega_mono, 0},
                                         DisplayCase{"Vga", pc::DisplayKind::vga, 2},
                                         DisplayCase{"VgaMono", pc::DisplayKind::vga_mono, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ColourSets, ApplyChoosesTheUsersOrTheAuthorsSet) {
  test::EngineFixture f;
  detect_display(f.ctx);
  colours_init(f.ctx, false);
  f.ctx.colours.user[2][kLabel] = 0x2E;
  f.ctx.colours.author[2][kLabel] = 0x5A;
  colours_apply(f.ctx, true);
  EXPECT_EQ(colour(f.ctx, kLabel), 0x2E00);
  colours_apply(f.ctx, false);
  EXPECT_EQ(colour(f.ctx, kLabel), 0x5A00);
  // Keeping the user's tables: the slots go back to the defaults only.
  colours_init(f.ctx, true);
  EXPECT_EQ(colour(f.ctx, kLabel), default_palettes()[2][kLabel] << 8);
  EXPECT_EQ(f.ctx.colours.user[2][kLabel], 0x2E);
  colours_init(f.ctx, false);
  EXPECT_EQ(f.ctx.colours.user, default_palettes());
}

TEST(InstalledTexts, AuthorDialogTextsAreNumberedFrom2000) {
  test::EngineFixture f;
  EXPECT_EQ(msg_install(f.ctx, "Choose a chapter"), 2000);
  EXPECT_EQ(msg_install(f.ctx, "~Next"), 2001);
  EXPECT_EQ(msg_text(f.ctx, 2001), "~Next");
  EXPECT_EQ(msg_text(f.ctx, 2000), "Choose a chapter");
  EXPECT_EQ(msg_text(f.ctx, 2002), "");
  EXPECT_EQ(msg_text(f.ctx, 507), "~Okay");
  f.ctx.messages.catalogue = &simulator_catalogue();
  EXPECT_EQ(msg_text(f.ctx, 500), "~Okay");
  EXPECT_EQ(msg_text(f.ctx, 2000), "Choose a chapter");
}

}  // namespace
}  // namespace htx
