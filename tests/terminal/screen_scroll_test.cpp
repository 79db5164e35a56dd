// The renderer's scrolling checked against a real terminal emulator
// (libvterm): on random runs of scrolls, page moves, selection changes and
// stray edits of a card screen, what the emulator shows after every frame
// is exactly the machine's video memory, characters and colours.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/terminal/colour.h"
#include "platform/backends/terminal/screen_renderer.h"
#include "platform/pc/cp437.h"

namespace htx::term {
namespace {

// Two tests drive the renderer from plain video memory. In the first, one renderer and one
// emulator live through the 150 frames of a seed: a step changes the card's memory, the renderer
// turns it into bytes, the emulator applies them to the screen that earlier frames left, and each
// cell is compared. An error in one frame therefore shows up as a wrong cell, whichever bytes
// caused it. The second test counts the bytes sent for a one-line scroll, with scrolling on and
// off.
constexpr int kRows = pc::kTextRows, kCols = pc::kTextCols;
// Text rows are 2 to 22; the frame's edges are rows 1 and 23 (2 + 21).
constexpr int kWindowTop = 2, kWindowRows = 21;  // the card window, as the reader draws it

class ScrollEmulator {
 public:
  ScrollEmulator() : vt_(vterm_new(kRows, kCols)) {
    vterm_set_utf8(vt_, 1);
    // The screen belongs to the terminal object, so the destructor frees only that.
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~ScrollEmulator() { vterm_free(vt_); }
  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // The first cell that differs from the video memory, or "" when none.
  std::string difference(const std::array<uint8_t, pc::kVideoBytes>& ram) const {
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        // Two bytes a cell, character first: row 2, column 3 is at (2 * 80 + 3) * 2 = 326.
        const uint8_t ch = ram[(row * kCols + col) * 2];
        const uint8_t attr = ram[(row * kCols + col) * 2 + 1];
        // Byte 0 and an empty emulator cell both look blank, so both compare as a space.
        const char32_t want = ch == 0 ? U' ' : pc::cp437_to_unicode(ch);
        const char32_t got = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        // Attribute 4Eh is foreground 14 on background 4; bit 7 stays out of the background and is
        // compared as blink.
        const bool colours = same(cell.fg, pc::kTextPalette[attr & 0x0F]) &&
                             same(cell.bg, pc::kTextPalette[(attr >> 4) & 0x07]);
        if (got != want || !colours || bool(cell.attrs.blink) != bool(attr & 0x80))
          return "row " + std::to_string(row) + " col " + std::to_string(col);
      }
    return "";
  }

 private:
  bool same(VTermColor colour, Rgb want) const {
    // The conversion rewrites its argument, hence the copy; without it an indexed colour would
    // have no RGB values to compare.
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return colour.rgb.red == want.r && colour.rgb.green == want.g && colour.rgb.blue == want.b;
  }
  VTerm* vt_;
  VTermScreen* screen_;
};

// A long card of prose in a framed window with a scroll bar, scrolled and
// edited at random.
class CardScreen {
 public:
  explicit CardScreen(unsigned seed) : rng_(seed) {
    // Pieces start at 40 or before and have at most 12 characters, so they stay inside these 61.
    const std::string words = "the reader shows a card of text where links lead on and back ";
    for (int i = 0; i < 120; ++i) {
      std::string line;
      while (line.size() < 70) line += words.substr(pick(0, 40), pick(3, 12));
      lines_.push_back(line.substr(0, 70));
    }
    for (int i = 0; i < pc::kVideoBytes; i += 2) ram[i] = ' ', ram[i + 1] = 0x07;
    draw();
  }

  // One random step of what a user does.
  void step() {
    // Out of ten: four line moves, one page, one jump of up to three lines, two selections, two
    // stray edits.
    const int choice = pick(0, 9);
    if (choice < 4) top_ += pick(0, 1) ? 1 : -1;           // a line
    else if (choice < 5) top_ += pick(0, 1) ? kWindowRows : -kWindowRows;  // a page
    else if (choice < 6) top_ += pick(-3, 3);
    else if (choice < 8) selected_ = pick(0, kWindowRows - 1);
    else put(pick(0, kRows - 1), pick(0, kCols - 1), static_cast<uint8_t>(pick('A', 'Z')), 0x4E);
    top_ = std::clamp(top_, 0, static_cast<int>(lines_.size()) - kWindowRows);
    // A stray letter goes straight into memory and stays until a later step redraws the whole
    // screen over it.
    if (choice < 8) draw();
  }

  std::array<uint8_t, pc::kVideoBytes> ram{};

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  void put(int row, int col, uint8_t ch, uint8_t attr) {
    ram[(row * kCols + col) * 2] = ch;
    ram[(row * kCols + col) * 2 + 1] = attr;
  }
  void draw() {
    for (int col = 0; col < kCols; ++col) {
      put(0, col, col < 10 ? "Esc: Menu "[col] : ' ', 0x70);
      put(1, col, 0xCD, 0x1F);
      put(kWindowTop + kWindowRows, col, 0xCD, 0x1F);
      put(kRows - 1, col, ' ', 0x70);
    }
    // The thumb has 19 places, 0 to 18, between the arrows: top_ 50 gives 50 * 18 / 99 = 9.
    const int thumb = top_ * (kWindowRows - 3) / (static_cast<int>(lines_.size()) - kWindowRows);
    for (int r = 0; r < kWindowRows; ++r) {
      const int row = kWindowTop + r;
      const std::string& text = lines_[top_ + r];
      put(row, 0, 0xBA, 0x1F);
      for (int col = 1; col < kCols - 1; ++col) {
        // In column 1 this wraps to a huge value, so col >= 2 is tested before each use. For a
        // line's first word find_last_of gives npos, and npos + 1 is 0, the word's start.
        const size_t at = static_cast<size_t>(col - 2);
        const uint8_t ch = col >= 2 && at < text.size() ? text[at] : ' ';
        // Words that start with 'l' are links, in their own colour.
        const bool link = col >= 2 && at < text.size() && text[at] != ' ' &&
                          text.find_last_of(' ', at) + 1 < text.size() &&
                          text[text.find_last_of(' ', at) + 1] == 'l';
        put(row, col, ch, r == selected_ && link ? 0x70 : link ? 0x1E : 0x17);
      }
      put(row, kCols - 1, r == 0 ? 0x18 : r == kWindowRows - 1 ? 0x19 : r - 1 == thumb ? 0xDB : 0xB0,
          0x13);
    }
  }

  std::mt19937 rng_;
  std::vector<std::string> lines_;
  int top_ = 0;
  // A row of the window, not of the card: the highlight stays put while the text scrolls under it.
  int selected_ = 0;
};

std::string render(ScreenRenderer& renderer, const std::array<uint8_t, pc::kVideoBytes>& ram) {
  Frame frame;
  frame.cells = ram.data();
  std::string out;
  renderer.render(frame, out);
  return out;
}

TEST(ScreenScrolling, TheEmulatorShowsVideoMemoryAfterEveryFrame) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CardScreen card(seed);
    ScreenRenderer renderer(ColourDepth::truecolor);
    renderer.set_scrolling(true);
    ScrollEmulator emulator;
    for (int frame = 0; frame < 150; ++frame) {
      card.step();
      emulator.feed(render(renderer, card.ram));
      const std::string wrong = emulator.difference(card.ram);
      // Stops at the first wrong frame, since later ones build on it.
      ASSERT_EQ(wrong, "") << "frame " << frame;
    }
  }
}

TEST(ScreenScrolling, AOneLineScrollSendsTheNewLineNotTheWindow) {
  std::array<uint8_t, pc::kVideoBytes> ram{};
  std::mt19937 rng(7);
  for (int i = 0; i < pc::kVideoBytes; i += 2) {
    ram[i] = static_cast<uint8_t>('a' + rng() % 26);
    ram[i + 1] = 0x17;
  }
  // The new row is 80 characters, leaving 120 bytes for escapes. A redraw covers 21 * 80 = 1680
  // cells, of which about one in 26 matches by chance.
  const struct {
    bool scrolling;
    size_t at_most;
    size_t at_least;
  } cases[] = {{true, 200, 0}, {false, 100000, 1500}};
  for (const auto& c : cases) {
    ScreenRenderer renderer(ColourDepth::ansi16);
    renderer.set_scrolling(c.scrolling);
    std::array<uint8_t, pc::kVideoBytes> frame = ram;
    // The first frame paints everything and is not counted; it gives the renderer a screen to
    // scroll.
    render(renderer, frame);
    // Rows 2..22 move up one; row 22 is new.
    std::memmove(frame.data() + 2 * 160, frame.data() + 3 * 160, 20 * 160);
    for (int col = 0; col < kCols; ++col) frame[(22 * kCols + col) * 2] = 'N';
    const std::string bytes = render(renderer, frame);
    EXPECT_LE(bytes.size(), c.at_most) << (c.scrolling ? "scrolling" : "redrawing");
    EXPECT_GE(bytes.size(), c.at_least) << (c.scrolling ? "scrolling" : "redrawing");
  }
}

}  // namespace
}  // namespace htx::term
