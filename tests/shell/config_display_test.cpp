#include <gtest/gtest.h>

#include "engine/shell/config.h"
#include "engine/shell/options.h"
#include "engine/shell/screen.h"
#include "engine/ui/colours.h"

namespace htx {
namespace {

constexpr uint16_t kVgaColour = kDisplayVga | kDisplayNotMda | kDisplayColour;
constexpr uint16_t kCga = kDisplayCga | kDisplayNotMda;

struct DisplayCase {
  const char* name;
  uint16_t display_flags;
  int text_mode;
  ProgramOptions options;
  uint16_t config_flags;
  uint16_t display_after;
  uint16_t config_after;
  int palette;  // whose working table the slots show; -1: slots untouched
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

ProgramOptions grey() { return {.grey = true}; }
ProgramOptions colour_option() { return {.colour = true}; }

class DisplayOptions : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayOptions, ChooseThePaletteAndRememberTheCgaChoice) {
  const DisplayCase& c = GetParam();
  ScreenState screen;
  screen.DisplayFlags = c.display_flags;
  screen.text_mode = c.text_mode;
  ConfigState config;
  config.ConfigFlags = c.config_flags;
  ColourTable colours;
  // Working tables unlike the defaults, so that applying them shows.
  for (int palette = 0; palette < kPalettes; ++palette) colours.user[palette].fill(0x10 + palette);
  colours.slots.fill(0xEE00);

  apply_display_options(c.options, screen, config, colours);
  EXPECT_EQ(screen.DisplayFlags, c.display_after);
  EXPECT_EQ(config.ConfigFlags, c.config_after);
  const uint16_t expected = c.palette < 0 ? 0xEE00 : static_cast<uint16_t>((0x10 + c.palette) << 8);
  EXPECT_EQ(colours.slots[kNormalText], expected);
  EXPECT_EQ(colours.slots[kMessageText], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, DisplayOptions,
    testing::Values(
        DisplayCase{"GreyOnVgaGivesPaletteOne", kVgaColour, 3, grey(), 0, kVgaColour & ~kDisplayColour, 0, 1},
        DisplayCase{"GreyWithoutColourChangesNothing", kCga, 3, grey(), 0, kCga, 0, -1},
        DisplayCase{"GreyOutweighsTheRememberedCgaChoice", kCga, 3, grey(), kConfigCgaColour, kCga,
                    kConfigCgaColour, -1},
        DisplayCase{"ColourOnCgaIsRemembered", kCga, 3, colour_option(), 0, kCga | kDisplayColour,
                    kConfigCgaColour, 2},
        DisplayCase{"ColourOnVgaIsNotRemembered", kVgaColour, 3, colour_option(), 0, kVgaColour, 0, 2},
        DisplayCase{"ColourIsRefusedInModeSeven", kDisplayMda, 7, colour_option(), 0, kDisplayMda, 0, -1},
        DisplayCase{"RememberedChoiceGivesColourOnCga", kCga, 3, {}, kConfigCgaColour, kCga | kDisplayColour,
                    kConfigCgaColour, 2},
        DisplayCase{"CgaWithoutTheChoiceStaysPlain", kCga, 3, {}, 0, kCga, 0, -1},
        DisplayCase{"RememberedChoiceMeansNothingOffCga", kVgaColour & ~kDisplayColour, 3, {}, kConfigCgaColour,
                    kVgaColour & ~kDisplayColour, kConfigCgaColour, -1},
        DisplayCase{"GreyInModeSevenUsesPaletteZero", kDisplayEga | kDisplayNotMda | kDisplayColour, 7, grey(), 0,
                    kDisplayEga | kDisplayNotMda, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PaletteChoice, ModeSevenIsMonochromeWhateverTheFlags) {
  EXPECT_EQ(palette_for(7, kDisplayColour), 0);
  EXPECT_EQ(palette_for(7, 0), 0);
  EXPECT_EQ(palette_for(3, kDisplayColour), 2);
  EXPECT_EQ(palette_for(3, kDisplayCga), 1);
}

}  // namespace
}  // namespace htx
