// Pictures on a terminal: which form the environment leads to, where the
// 4:3 screen lies on the terminal and how its cells map back to pixels,
// and what the symbol mosaic looks like in a real terminal emulator
// (libvterm): coloured where the picture is, with the text over it
// readable, blank beside it.
#include <gtest/gtest.h>
#include <vterm.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backends/terminal/picture_fit.h"
#include "platform/backends/terminal/picture_form.h"
#include "platform/backends/terminal/picture_painter.h"
#include "platform/backends/terminal/picture_screen.h"

namespace htx::term {
namespace {

struct FormCase {
  const char* name;
  PictureSetting setting;
  std::map<std::string, std::string> env;
  PictureForm form;
  bool ask;
};

EnvLookup lookup(const std::map<std::string, std::string>& env) {
  return [&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

TEST(PictureForms, ChosenFromTheSettingAndTheEnvironment) {
  using S = PictureSetting;
  using F = PictureForm;
  const FormCase cases[] = {
      {"KittyWindow", S::automatic, {{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}}, F::kitty, false},
      {"KittyTerm", S::automatic, {{"TERM", "xterm-kitty"}}, F::kitty, false},
      {"WezTerm", S::automatic, {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "WezTerm"}}, F::kitty, false},
      {"Ghostty", S::automatic, {{"TERM", "xterm-ghostty"}}, F::kitty, false},
      {"Foot", S::automatic, {{"TERM", "foot"}}, F::sixel, false},
      {"Mlterm", S::automatic, {{"TERM", "mlterm"}}, F::sixel, false},
      {"ITerm", S::automatic, {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}}, F::sixel, false},
      // A multiplexer in between: symbols, even inside kitty, never a question.
      {"TmuxInKitty", S::automatic, {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/t,1,0"}, {"KITTY_WINDOW_ID", "1"}}, F::symbols, false},
      {"Screen", S::automatic, {{"TERM", "screen"}}, F::symbols, false},
      {"Console", S::automatic, {{"TERM", "linux"}}, F::symbols, false},
      {"Vt100", S::automatic, {{"TERM", "vt100"}}, F::symbols, false},
      {"NoTerm", S::automatic, {}, F::symbols, false},
      // Nothing said: symbols unless the terminal answers that it has sixels.
      {"PlainXterm", S::automatic, {{"TERM", "xterm-256color"}}, F::symbols, true},
      {"Vte", S::automatic, {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7200"}}, F::symbols, true},
      // Named forms are taken as they are, whatever the terminal.
      {"NamedSixelInTmux", S::sixel, {{"TMUX", "x"}}, F::sixel, false},
      {"NamedKitty", S::kitty, {{"TERM", "linux"}}, F::kitty, false},
      {"NamedSymbolsInKitty", S::symbols, {{"KITTY_WINDOW_ID", "1"}}, F::symbols, false},
      {"Off", S::off, {{"KITTY_WINDOW_ID", "1"}}, F::off, false},
  };
  for (const FormCase& c : cases) {
    const PictureFormChoice choice = choose_picture_form(c.setting, lookup(c.env));
    EXPECT_EQ(choice.form, c.form) << c.name;
    EXPECT_EQ(choice.ask_terminal, c.ask) << c.name;
  }
}

TEST(PictureForms, OptionWordsParse) {
  EXPECT_EQ(parse_picture_setting("auto"), PictureSetting::automatic);
  EXPECT_EQ(parse_picture_setting("kitty"), PictureSetting::kitty);
  EXPECT_EQ(parse_picture_setting("sixel"), PictureSetting::sixel);
  EXPECT_EQ(parse_picture_setting("symbols"), PictureSetting::symbols);
  EXPECT_EQ(parse_picture_setting("off"), PictureSetting::off);
  EXPECT_FALSE(parse_picture_setting("sixels"));
  EXPECT_FALSE(parse_picture_setting(""));
}

TEST(PictureFitting, KeepsTheScreensShapeInTheTerminal) {
  struct Case {
    int cols, rows;
    CellPixels cell;
    PictureFit fit;
  };
  const Case cases[] = {
      {80, 25, {}, {0, 0, 66, 25}},         // cells twice as high as wide: the height decides
      {200, 60, {}, {0, 0, 160, 60}},
      {80, 60, {}, {0, 0, 80, 30}},         // a tall terminal: the width decides
      {80, 25, {8, 16}, {0, 0, 66, 25}},
      {100, 40, {10, 10}, {0, 0, 53, 40}},  // square cells
      {120, 30, {9, 22}, {0, 0, 97, 30}},
      {1, 1, {}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fit_picture(c.cols, c.rows, c.cell), c.fit) << c.cols << "x" << c.rows;
}

TEST(PictureFitting, ACellMeansThePixelUnderItsMiddle) {
  const PictureFit fit{0, 0, 64, 24};
  struct Case {
    int col, row;
    std::optional<Pixel> pixel;
  };
  const Case cases[] = {
      {0, 0, Pixel{5, 10}},      // 640 x 480: cells of 10 x 20 pixels
      {63, 23, Pixel{635, 470}},
      {32, 12, Pixel{325, 250}},
      {64, 0, std::nullopt},     // beside the picture
      {0, 24, std::nullopt},
      {-1, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pixel_at_cell(fit, 640, 480, c.col, c.row), c.pixel) << c.col << "," << c.row;
  // 320 x 200 on 66 x 25 cells: every cell's pixel stays inside the picture
  // and the cells step across it in order.
  const PictureFit wide{0, 0, 66, 25};
  int last_x = -1;
  for (int col = 0; col < 66; ++col) {
    const auto p = pixel_at_cell(wide, 320, 200, col, 24);
    ASSERT_TRUE(p);
    EXPECT_GT(p->x, last_x);
    EXPECT_LT(p->x, 320);
    EXPECT_LT(p->y, 200);
    last_x = p->x;
  }
}

TEST(PictureFitting, TextCellsLandOverTheSamePlace) {
  const PictureFit fit{0, 0, 66, 25};
  EXPECT_EQ(terminal_cell_of(fit, 40, 25, 0, 0), (Pixel{0, 0}));
  EXPECT_EQ(terminal_cell_of(fit, 40, 25, 20, 12), (Pixel{33, 12}));
  EXPECT_EQ(terminal_cell_of(fit, 80, 30, 79, 29), (Pixel{65, 24}));
  EXPECT_EQ(terminal_cell_of(fit, 80, 30, 40, 15), (Pixel{33, 12}));
}

// A 640 x 480 screen of 16 colours: red on the left half, blue on the
// right, a white word in the mode's cells (80 x 30).
struct TestScreen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480, 0);
  std::vector<pc::PaletteEntry> palette = std::vector<pc::PaletteEntry>(256);
  std::vector<uint8_t> cells = std::vector<uint8_t>(80 * 30 * 2, 0);

  TestScreen() {
    palette[1] = {0, 0, 63};
    palette[4] = {63, 0, 0};
    palette[15] = {63, 63, 63};
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[size_t(y) * 640 + x] = x < 320 ? 4 : 1;
  }
  void write(int col, int row, const std::string& text, uint8_t colour) {
    for (size_t i = 0; i < text.size(); ++i) {
      cells[(size_t(row) * 80 + col + i) * 2] = uint8_t(text[i]);
      cells[(size_t(row) * 80 + col + i) * 2 + 1] = colour;
    }
  }
  pc::ScreenView view() const {
    pc::ScreenView v;
    v.mode = 18;
    v.graphics = true;
    v.cells = cells;
    v.cols = 80;
    v.rows = 30;
    v.width = 640;
    v.height = 480;
    v.pixels = pixels;
    v.palette = palette;
    return v;
  }
};

class PictureEmulator {
 public:
  PictureEmulator() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~PictureEmulator() { vterm_free(vt_); }
  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    return c;
  }
  Rgb rgb(VTermColor colour) const {
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour) || VTERM_COLOR_IS_DEFAULT_FG(&colour)) return {1, 1, 1};
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
  }
  std::string row_text(int row, int from, int count) const {
    std::string text;
    for (int col = from; col < from + count; ++col) {
      const uint32_t ch = cell(row, col).chars[0];
      text += ch == 0 ? ' ' : ch < 0x80 ? char(ch) : '#';
    }
    return text;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

TEST(PictureSymbols, ColouredWhereThePictureIsWithItsTextReadable) {
  TestScreen screen;
  screen.write(30, 15, "HELLO there", 15);
  const PictureFit fit = fit_picture(80, 25, {});
  PicturePainter painter(PictureForm::symbols, ColourDepth::truecolor, false);
  std::string out;
  painter.paint(screen.view(), fit, {}, out);
  PictureEmulator vt;
  vt.feed("\x1b[2J");
  vt.feed(out);
  // Every cell of the picture shows its half's colour, as symbol or ground.
  for (int row = 0; row < fit.rows; ++row)
    for (int col = 0; col < fit.cols; ++col) {
      if (row == 12 && col >= 24 && col < 24 + 11) continue;  // the text
      const VTermScreenCell c = vt.cell(row, col);
      const Rgb want = col < fit.cols / 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
      const uint32_t ch = c.chars[0];
      // A full cell shows its ground; a space its background.
      const Rgb shown = (ch == 0 || ch == ' ') ? vt.rgb(c.bg) : vt.rgb(c.fg);
      ASSERT_EQ(shown, want) << "row " << row << " col " << col;
    }
  // The word, white, side by side where the mode's cells put it (col 30 of
  // 80 -> 24 of 66, row 15 of 30 -> 12 of 25), on the picture's colour.
  EXPECT_EQ(vt.row_text(12, 24, 11), "HELLO there");
  EXPECT_EQ(vt.rgb(vt.cell(12, 24).fg), (Rgb{255, 255, 255}));
  EXPECT_EQ(vt.rgb(vt.cell(12, 24).bg), (Rgb{255, 0, 0}));
  EXPECT_EQ(vt.rgb(vt.cell(12, 34).bg), (Rgb{0, 0, 255}));
  // Beside the picture the terminal stays blank.
  for (int row = 0; row < 25; ++row) EXPECT_EQ(vt.row_text(row, 66, 14), std::string(14, ' '));
}

TEST(PictureSymbols, IndexedColoursStayOffTheThemedSixteen) {
  TestScreen screen;
  PicturePainter painter(PictureForm::symbols, ColourDepth::indexed256, false);
  std::string out;
  painter.paint(screen.view(), fit_picture(80, 25, {}), {}, out);
  EXPECT_NE(out.find("48;5;196"), std::string::npos);  // red
  EXPECT_NE(out.find("48;5;21"), std::string::npos);   // blue
  EXPECT_EQ(out.find(";5;1m"), std::string::npos);
  EXPECT_EQ(out.find(";5;4m"), std::string::npos);
}

TEST(PictureImages, KittyAndSixelsCarryTheImageThenTheText) {
  TestScreen screen;
  screen.write(0, 0, "Hi", 15);
  const PictureFit fit{0, 0, 64, 24};
  {
    PicturePainter kitty(PictureForm::kitty, ColourDepth::truecolor, false);
    std::string out;
    kitty.paint(screen.view(), fit, {10, 20}, out);
    const size_t image = out.find("\x1b_Ga=T,");
    ASSERT_NE(image, std::string::npos);
    // Placed in the cells, under the text, quietly (no answers to read).
    EXPECT_NE(out.find("c=64,r=24", image), std::string::npos);
    EXPECT_NE(out.find("z=-", image), std::string::npos);
    EXPECT_NE(out.find("q=2", image), std::string::npos);
    EXPECT_NE(out.find("Hi", image), std::string::npos);
    std::string removal;
    kitty.append_removal(removal);
    EXPECT_EQ(removal, "\x1b_Ga=d,d=A,q=2\x1b\\");
  }
  {
    PicturePainter sixel(PictureForm::sixel, ColourDepth::truecolor, false);
    std::string out;
    sixel.paint(screen.view(), fit, {10, 20}, out);
    const size_t image = out.find("\x1bP");
    ASSERT_NE(image, std::string::npos);
    EXPECT_NE(out.find("q", image), std::string::npos);
    EXPECT_NE(out.find("Hi", out.find("\x1b\\", image)), std::string::npos);
    std::string removal;
    sixel.append_removal(removal);
    EXPECT_TRUE(removal.empty());  // the full redraw clears sixels
  }
}

TEST(PictureScreens, DrawnAgainOnlyWhenSomethingChanged) {
  TestScreen screen;
  int questions = 0;
  PictureScreen pictures(PictureSetting::automatic,
                         [](const char* name) -> const char* {
                           return std::string_view(name) == "TERM" ? "xterm" : nullptr;
                         },
                         [&] { ++questions; return false; }, ColourDepth::truecolor, false);
  pc::ScreenView text_view;
  EXPECT_FALSE(pictures.takes(text_view));
  EXPECT_EQ(questions, 0);  // text screens never ask
  ASSERT_TRUE(pictures.takes(screen.view()));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(pictures.form(), PictureForm::symbols);
  std::string out;
  pictures.show(screen.view(), 80, 25, {}, out);
  EXPECT_FALSE(out.empty());
  EXPECT_TRUE(pictures.shown());
  out.clear();
  pictures.show(screen.view(), 80, 25, {}, out);
  EXPECT_TRUE(out.empty());  // the same frame: nothing sent
  screen.pixels[1000] = 15;
  pictures.show(screen.view(), 80, 25, {}, out);
  EXPECT_FALSE(out.empty());
  out.clear();
  screen.palette[4] = {0, 63, 0};
  pictures.show(screen.view(), 80, 25, {}, out);
  EXPECT_FALSE(out.empty());
  out.clear();
  pictures.show(screen.view(), 100, 30, {}, out);  // resized
  EXPECT_FALSE(out.empty());
  out.clear();
  pictures.invalidate();
  pictures.show(screen.view(), 100, 30, {}, out);
  EXPECT_FALSE(out.empty());
  // Clicks: the cells of the shown picture, 80 x 30 after the resize.
  EXPECT_EQ(pictures.pixel_at(0, 0), (Pixel{4, 8}));
  EXPECT_FALSE(pictures.pixel_at(80, 0));
  EXPECT_TRUE(pictures.takes(screen.view()));
  EXPECT_EQ(questions, 1);  // asked once only
  out.clear();
  pictures.leave(out);
  EXPECT_FALSE(pictures.shown());
  EXPECT_FALSE(pictures.pixel_at(0, 0));
}

TEST(PictureScreens, OffLeavesGraphicsScreensToTheTextRenderer) {
  TestScreen screen;
  PictureScreen pictures(PictureSetting::off, [](const char*) -> const char* { return nullptr; },
                         [] { return true; }, ColourDepth::truecolor, false);
  EXPECT_FALSE(pictures.takes(screen.view()));
}

}  // namespace
}  // namespace htx::term
