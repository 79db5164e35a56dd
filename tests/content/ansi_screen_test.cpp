#include "engine/content/ansi_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace htx {
namespace {

struct Screen {
  AnsiCells cells{};
  bool shown = false;
  uint8_t ch(int row, int col) const { return cells[size_t(row * 80 + col) * 2]; }
  uint8_t attr(int row, int col) const { return cells[size_t(row * 80 + col) * 2 + 1]; }
  std::string text(int row, int col, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(ch(row, col + i));
    return s;
  }
};

Screen interpret(const std::string& file, bool mono = false) {
  Screen s;
  s.shown = interpret_ansi({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, mono, s.cells);
  return s;
}

TEST(AnsiScreen, AttributesFromColourParameters) {
  struct Case {
    const char* name;
    std::string file;
    bool mono;
    uint8_t attr;
  } cases[] = {
      {"RedBright", "\x1b[31;1mX", false, 0x0C},
      {"BlueOnCyan", "\x1b[34;46mX", false, 0x31},
      {"BlinkYellow", "\x1b[5;33mX", false, 0x86},
      {"Reverse", "\x1b[32;7mX", false, 0x70},
      {"ResetAfterColours", "\x1b[35;44;1m\x1b[0mX", false, 0x07},
      {"EmptyIsReset", "\x1b[31m\x1b[mX", false, 0x07},
      {"UnderlineOnlyOnMono", "\x1b[4mX", false, 0x07},
      {"UnderlineMono", "\x1b[4mX", true, 0x07},
      {"MonoResetKeepsColours", "\x1b[44m\x1b[0mX", true, 0x17},
      {"UnknownNumbersIgnored", "\x1b[38;99;31mX", false, 0x04},
      {"ThirdDigitIgnored", "\x1b[315mX", false, 0x04},
      {"SixthParameterIgnored", "\x1b[0;0;0;0;0;31mX", false, 0x07},
  };
  for (const Case& c : cases) {
    const Screen s = interpret(c.file, c.mono);
    EXPECT_TRUE(s.shown) << c.name;
    EXPECT_EQ(s.ch(0, 0), 'X') << c.name;
    EXPECT_EQ(s.attr(0, 0), c.attr) << c.name;
  }
}

TEST(AnsiScreen, CursorMovesAndLineEnds) {
  struct Case {
    const char* name;
    std::string file;
    int row, col;  // where the X lands
  } cases[] = {
      {"CrLfIsOneRow", "ab\r\nX", 1, 0},
      {"LfAlone", "ab\nX", 1, 0},
      {"LoneCrSwallowsAByte", "ab\rYX", 1, 0},
      {"Position", "\x1b[5;10HX", 4, 9},
      {"PositionF", "\x1b[3;3fX", 2, 2},
      {"PositionDefaults", "abc\x1b[HX", 0, 0},
      {"PositionZeroIsOne", "abc\x1b[0;0HX", 0, 0},
      {"UpStopsAtTheTop", "\n\x1b[9AX", 0, 0},
      {"DownStopsAtTheBottom", "\x1b[99BX", 24, 0},
      {"RightStopsAtTheEdge", "\x1b[99CX", 0, 79},
      {"LeftDefaultsToOne", "abc\x1b[DX", 0, 2},
      {"SaveAndRestore", "\x1b[3;4H\x1b[s\x1b[20;1H\x1b[uX", 2, 3},
      {"WrapsAfterColumn79", std::string(80, '.') + "X", 1, 0},
      {"EscWithoutBracketIsACharacter", "\x1bX", 0, 1},
  };
  for (const Case& c : cases) {
    const Screen s = interpret(c.file);
    ASSERT_TRUE(s.shown) << c.name;
    EXPECT_EQ(s.ch(c.row, c.col), 'X') << c.name;
  }
  EXPECT_EQ(interpret("ab\rYX").text(0, 0, 3), "ab ");  // the Y is gone
  EXPECT_EQ(interpret("\x1bX").ch(0, 0), 0x1B);
}

TEST(AnsiScreen, ClearsUseTheCurrentAttribute) {
  const Screen two_j = interpret("junk\x1b[44m\x1b[2JX");
  EXPECT_EQ(two_j.ch(0, 0), 'X');
  EXPECT_EQ(two_j.ch(0, 1), ' ');
  EXPECT_EQ(two_j.attr(24, 79), 0x17);
  const Screen plain_j = interpret("junk\x1b[44m\x1b[JX");
  EXPECT_EQ(plain_j.text(0, 0, 5), "junkX");
  EXPECT_EQ(plain_j.attr(24, 79), 0x07);
  const Screen k = interpret("abcdef\x1b[1;3H\x1b[41m\x1b[K");
  EXPECT_EQ(k.text(0, 0, 4), "ab  ");
  EXPECT_EQ(k.attr(0, 79), 0x47);
  EXPECT_EQ(k.attr(1, 0), 0x07);
}

TEST(AnsiScreen, ScreensThatAreNotShown) {
  EXPECT_FALSE(interpret("\x1b[26;1HX").shown);
  EXPECT_FALSE(interpret("\x1b[1;81HX").shown);
  EXPECT_TRUE(interpret("\x1b[25;80HX").shown);
  EXPECT_FALSE(interpret(std::string(kAnsiLargestFile + 1, 'a')).shown);
  EXPECT_TRUE(interpret(std::string(kAnsiLargestFile, 'a')).shown);
}

TEST(AnsiScreen, InterpretationStopsBelowTheLastRow) {
  std::string file;
  for (int i = 0; i < 25; ++i) file += "row\n";
  file += "\x1b[1;1HX";  // never reached
  const Screen s = interpret(file);
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.text(0, 0, 3), "row");
  EXPECT_EQ(s.text(24, 0, 3), "row");
  // Wrapping past the last row drops the characters but reads on.
  const Screen wrapped = interpret(std::string(80 * 25, '.') + "Y\x1b[1;1HX");
  EXPECT_TRUE(wrapped.shown);
  EXPECT_EQ(wrapped.ch(0, 0), 'X');
  EXPECT_EQ(wrapped.ch(0, 1), '.');
}

TEST(AnsiScreen, LongOrUnfinishedSequences) {
  EXPECT_EQ(interpret("\x1b[" + std::string(5000, '9') + "mX").ch(0, 0), 'X');
  EXPECT_EQ(interpret("\x1b[" + std::string(5000, ';') + "31mX").attr(0, 0), 0x07);
  const Screen cut = interpret("ab\x1b[31;");
  EXPECT_TRUE(cut.shown);
  EXPECT_EQ(cut.text(0, 0, 3), "ab ");
}

}  // namespace
}  // namespace htx
