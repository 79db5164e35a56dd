#include "platform/backends/terminal/colour.h"

#include <gtest/gtest.h>

namespace htx::term {
namespace {

struct DepthCase {
  const char* name;
  const char* colorterm;
  const char* term;
  int terminfo_colours;
  ColourDepth depth;
};

class ColourDepthChoice : public testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepthChoice, FollowsWhatTheTerminalOffers) {
  const DepthCase& c = GetParam();
  EXPECT_EQ(choose_colour_depth(c.colorterm, c.term, c.terminfo_colours), c.depth);
}

const DepthCase kDepthCases[] = {
    {"TruecolorAnnounced", "truecolor", "xterm-256color", 256, ColourDepth::truecolor},
    {"TwentyFourBitAnnounced", "24bit", "xterm", 8, ColourDepth::truecolor},
    {"Xterm256", "", "xterm-256color", 256, ColourDepth::indexed256},
    {"Tmux256", "", "tmux-256color", 256, ColourDepth::indexed256},
    {"UnknownEntryNamed256", "", "tmux-256color", -1, ColourDepth::indexed256},
    {"Sixteen", "", "rxvt-16color", 16, ColourDepth::ansi16},
    // xterm's own 8-colour entry: every emulator answering to it has 16.
    {"XtermEightColourEntry", "", "xterm", 8, ColourDepth::ansi16},
    {"XtermColorEntry", "", "xterm-color", 8, ColourDepth::ansi16},
    {"Eight", "", "ansi", 8, ColourDepth::ansi8},
    {"LinuxConsole", "", "linux", 8, ColourDepth::ansi8},
    {"NothingKnown", "", "", -1, ColourDepth::ansi8},
    {"OtherColortermIgnored", "yes", "screen", 8, ColourDepth::ansi8},
    {"NoColoursVt100", "", "vt100", 0, ColourDepth::monochrome},
    {"NoColoursDumb", "", "dumb", 0, ColourDepth::monochrome},
};

INSTANTIATE_TEST_SUITE_P(Terminal, ColourDepthChoice, testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VgaPalette, BrownIsTheDarkenedYellow) {
  EXPECT_EQ(pc::kTextPalette[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(pc::kTextPalette[14], (Rgb{0xFF, 0xFF, 0x55}));
}

struct Nearest256Case {
  int vga;
  int xterm;
};

TEST(Xterm256Mapping, EachVgaColourGoesToItsNearestCubeOrGrey) {
  const Nearest256Case cases[] = {
      {0, 16},    {1, 19},    {2, 34},    {3, 37},    {4, 124},  {5, 127},
      {6, 130},   {7, 248},   {8, 240},   {9, 63},    {10, 83},  {11, 87},
      {12, 203},  {13, 207},  {14, 227},  {15, 231},
  };
  for (const auto& c : cases) EXPECT_EQ(nearest_xterm256(pc::kTextPalette[c.vga]), c.xterm) << "VGA " << c.vga;
}

TEST(Xterm256Mapping, NeverUsesTheThemedFirstSixteen) {
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 85) {
        const int index = nearest_xterm256({static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                            static_cast<uint8_t>(b)});
        EXPECT_GE(index, 16);
        EXPECT_LE(index, 255);
      }
}

TEST(AnsiMapping, SwapsRedAndBlueAndSplitsIntensity) {
  const struct {
    int vga;
    int number;
    bool bright;
  } cases[] = {{0, 0, false}, {1, 4, false}, {2, 2, false}, {3, 6, false}, {4, 1, false},
               {5, 5, false}, {6, 3, false}, {7, 7, false}, {9, 4, true},  {14, 3, true},
               {15, 7, true}};
  for (const auto& c : cases) {
    const AnsiColour a = ansi_for_vga(c.vga);
    EXPECT_EQ(a.number, c.number) << "VGA " << c.vga;
    EXPECT_EQ(a.bright, c.bright) << "VGA " << c.vga;
  }
}

struct SgrCase {
  const char* name;
  uint8_t attr;
  bool blink;
  ColourDepth depth;
  const char* sgr;
};

class AttributeSgr : public testing::TestWithParam<SgrCase> {};

TEST_P(AttributeSgr, DrawsTheAttribute) {
  const SgrCase& c = GetParam();
  std::string out;
  append_attribute_sgr(out, c.attr, c.blink, c.depth);
  EXPECT_EQ(out, c.sgr);
}

const SgrCase kSgrCases[] = {
    {"TruecolorYellowOnBlue", 0x1E, true, ColourDepth::truecolor,
     "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
    {"TruecolorBlinking", 0x9F, true, ColourDepth::truecolor,
     "\x1b[0;5;38;2;255;255;255;48;2;0;0;170m"},
    {"TruecolorBrightBackground", 0x9F, false, ColourDepth::truecolor,
     "\x1b[0;38;2;255;255;255;48;2;85;85;255m"},
    {"Indexed256", 0x70, true, ColourDepth::indexed256, "\x1b[0;38;5;16;48;5;248m"},
    {"Ansi16BrightForeground", 0x4E, true, ColourDepth::ansi16, "\x1b[0;93;41m"},
    {"Ansi16BrightBackground", 0xC1, false, ColourDepth::ansi16, "\x1b[0;34;101m"},
    {"Ansi8BoldForBright", 0x0F, true, ColourDepth::ansi8, "\x1b[0;1;37;40m"},
    {"Ansi8BrightBackgroundFallsToDim", 0xC1, false, ColourDepth::ansi8, "\x1b[0;34;41m"},
};

INSTANTIATE_TEST_SUITE_P(Terminal, AttributeSgr, testing::ValuesIn(kSgrCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MonoCase {
  const char* name;
  uint8_t attr;
  bool blink;
  const char* sgr;
};

class MonoAttributeSgr : public testing::TestWithParam<MonoCase> {};

TEST_P(MonoAttributeSgr, DrawsTheMonochromeLook) {
  std::string out;
  append_mono_attribute_sgr(out, GetParam().attr, GetParam().blink, ColourDepth::ansi16);
  EXPECT_EQ(out, GetParam().sgr);
}

const MonoCase kMonoCases[] = {
    {"Normal", 0x07, true, "\x1b[0;37;40m"},
    {"Bright", 0x0F, true, "\x1b[0;97;40m"},
    {"Underlined", 0x01, true, "\x1b[0;4;37;40m"},
    {"BrightUnderlined", 0x09, true, "\x1b[0;4;97;40m"},
    {"Reverse", 0x70, true, "\x1b[0;30;47m"},
    {"Invisible", 0x00, true, "\x1b[0;30;40m"},
    {"Blinking", 0x87, true, "\x1b[0;5;37;40m"},
    {"BrightBackgroundWithoutBlink", 0x87, false, "\x1b[0;37;100m"},
};

INSTANTIATE_TEST_SUITE_P(Terminal, MonoAttributeSgr, testing::ValuesIn(kMonoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal without colours: the monochrome adapter's looks as renditions,
// and a colour attribute by which of its two planes is the lighter.
TEST(NoColourTerminal, DrawsLooksAsRenditionsOnly) {
  const struct {
    uint8_t attr;
    bool mono_adapter;
    const char* sgr;
  } cases[] = {
      {0x07, true, "\x1b[0m"},     {0x0F, true, "\x1b[0;1m"},    {0x01, true, "\x1b[0;4m"},
      {0x70, true, "\x1b[0;7m"},   {0x00, true, "\x1b[0;8m"},    {0x87, true, "\x1b[0;5m"},
      {0x1F, false, "\x1b[0;1m"},  {0x17, false, "\x1b[0m"},     {0x70, false, "\x1b[0;7m"},
      {0x30, false, "\x1b[0;7m"},  {0x44, false, "\x1b[0;8m"},
  };
  for (const auto& c : cases) {
    std::string out;
    if (c.mono_adapter) append_mono_attribute_sgr(out, c.attr, true, ColourDepth::monochrome);
    else append_attribute_sgr(out, c.attr, true, ColourDepth::monochrome);
    EXPECT_EQ(out, c.sgr) << std::hex << int(c.attr) << (c.mono_adapter ? " mono" : " colour");
  }
  std::string change;
  append_look_change(change, mono_look(0x07, true), mono_look(0x07, true), ColourDepth::monochrome);
  EXPECT_EQ(change, "");
  append_look_change(change, mono_look(0x07, true), mono_look(0x70, true), ColourDepth::monochrome);
  EXPECT_EQ(change, "\x1b[0;7m");
}

struct ChangeCase {
  const char* name;
  uint8_t from, to;
  bool blink;
  ColourDepth depth;
  const char* sgr;
};

class LookChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(LookChange, SendsOnlyWhatDiffers) {
  const ChangeCase& c = GetParam();
  std::string out;
  append_look_change(out, colour_look(c.from, c.blink), colour_look(c.to, c.blink), c.depth);
  EXPECT_EQ(out, c.sgr);
}

const ChangeCase kChangeCases[] = {
    {"SameAttribute", 0x1E, 0x1E, true, ColourDepth::truecolor, ""},
    {"ForegroundOnly", 0x1E, 0x1F, true, ColourDepth::truecolor, "\x1b[38;2;255;255;255m"},
    {"BackgroundOnly", 0x1E, 0x4E, true, ColourDepth::indexed256, "\x1b[48;5;124m"},
    {"BlinkOff", 0x9E, 0x1E, true, ColourDepth::ansi16, "\x1b[25m"},
    {"BlinkOn", 0x1E, 0x9E, true, ColourDepth::ansi16, "\x1b[5m"},
    {"BitSevenWithoutBlinkIsBackground", 0x1E, 0x9E, false, ColourDepth::ansi16, "\x1b[104m"},
    {"Ansi8BrightToDimIsUnbold", 0x0F, 0x07, true, ColourDepth::ansi8, "\x1b[22m"},
    {"Ansi8DimToBrightOtherColour", 0x07, 0x0E, true, ColourDepth::ansi8, "\x1b[1;33m"},
    {"Ansi8BackgroundHalvesAlike", 0x1F, 0x9F, false, ColourDepth::ansi8, ""},
};

INSTANTIATE_TEST_SUITE_P(Terminal, LookChange, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::term
