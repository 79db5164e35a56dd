#include "platform/backends/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htx::term {
namespace {

struct KeyCase {
  const char* name;
  std::string bytes;
  bool time_out;  // nothing more comes after the bytes
  std::vector<uint16_t> words;
  uint8_t shift_of_first = 0;
};

std::vector<InputEvent> decode(const KeyCase& c) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.feed(c.bytes, events);
  if (c.time_out) decoder.flush(events);
  return events;
}

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, DecodeToBiosWords) {
  const KeyCase& c = GetParam();
  const auto events = decode(c);
  std::vector<uint16_t> words;
  for (const auto& e : events) {
    ASSERT_EQ(e.kind, InputEvent::Kind::key);
    words.push_back(e.word);
  }
  EXPECT_EQ(words, c.words);
  if (!events.empty()) {
    EXPECT_EQ(events[0].shift, c.shift_of_first);
  }
}

const KeyCase kKeyCases[] = {
    {"Letter", "a", false, {0x1E61}},
    {"CapitalHoldsShift", "A", false, {0x1E41}, 0x02},
    {"Digit", "7", false, {0x0837}},
    {"Punctuation", ",", false, {0x332C}},
    {"ShiftedPunctuation", "?", false, {0x353F}, 0x02},
    {"Space", " ", false, {0x3920}},
    {"Enter", "\r", false, {0x1C0D}},
    {"CtrlEnter", "\n", false, {0x1C0A}, 0x04},
    {"Tab", "\t", false, {0x0F09}},
    {"ShiftTab", "\x1b[Z", false, {0x0F00}, 0x02},
    {"Backspace", "\x7f", false, {0x0E08}},
    {"CtrlH", "\x08", false, {0x2308}, 0x04},
    {"CtrlCIsAKey", "\x03", false, {0x2E03}, 0x04},
    {"CtrlA", "\x01", false, {0x1E01}, 0x04},
    {"CtrlZ", "\x1a", false, {0x2C1A}, 0x04},
    {"CtrlBackslash", "\x1c", false, {0x2B1C}, 0x04},
    {"LoneEscAfterTimeOut", "\x1b", true, {0x011B}},
    {"LoneEscWaitsForMore", "\x1b", false, {}},
    {"EscEscIsTwoEscKeys", "\x1b\x1b", true, {0x011B, 0x011B}},
    {"AltLetter", "\x1bx", false, {0x2D00}, 0x08},
    {"AltShiftLetterIsAltLetter", "\x1bX", false, {0x2D00}, 0x0A},
    {"AltDigit", "\x1b" "1", false, {0x7800}, 0x08},
    {"AltBracketAlone", "\x1b[", true, {0x1A00}, 0x08},
    {"AltBackspace", "\x1b\x7f", false, {0x0E00}, 0x08},
    {"GreyUp", "\x1b[A", false, {0x48E0}},
    {"GreyDown", "\x1b[B", false, {0x50E0}},
    {"GreyRight", "\x1b[C", false, {0x4DE0}},
    {"GreyLeft", "\x1b[D", false, {0x4BE0}},
    {"ApplicationModeUp", "\x1bOA", false, {0x48E0}},
    {"GreyHome", "\x1b[H", false, {0x47E0}},
    {"GreyEndApplicationMode", "\x1bOF", false, {0x4FE0}},
    {"HomeTildeForm", "\x1b[1~", false, {0x47E0}},
    {"Insert", "\x1b[2~", false, {0x52E0}},
    {"Delete", "\x1b[3~", false, {0x53E0}},
    {"EndTildeForm", "\x1b[4~", false, {0x4FE0}},
    {"PgUp", "\x1b[5~", false, {0x49E0}},
    {"PgDn", "\x1b[6~", false, {0x51E0}},
    {"CtrlLeft", "\x1b[1;5D", false, {0x73E0}, 0x04},
    {"CtrlRight", "\x1b[1;5C", false, {0x74E0}, 0x04},
    {"CtrlHome", "\x1b[1;5H", false, {0x77E0}, 0x04},
    {"CtrlEnd", "\x1b[1;5F", false, {0x75E0}, 0x04},
    {"CtrlPgUp", "\x1b[5;5~", false, {0x84E0}, 0x04},
    {"CtrlPgDn", "\x1b[6;5~", false, {0x76E0}, 0x04},
    {"CtrlUp", "\x1b[1;5A", false, {0x8DE0}, 0x04},
    {"AltUp", "\x1b[1;3A", false, {0x9800}, 0x08},
    {"AltDelete", "\x1b[3;3~", false, {0xA300}, 0x08},
    {"ShiftUpHoldsShift", "\x1b[1;2A", false, {0x48E0}, 0x02},
    {"F1", "\x1bOP", false, {0x3B00}},
    {"F4", "\x1bOS", false, {0x3E00}},
    {"F1TildeForm", "\x1b[11~", false, {0x3B00}},
    {"F5", "\x1b[15~", false, {0x3F00}},
    {"F6", "\x1b[17~", false, {0x4000}},
    {"F10", "\x1b[21~", false, {0x4400}},
    {"F11", "\x1b[23~", false, {0x8500}},
    {"F12", "\x1b[24~", false, {0x8600}},
    {"ShiftF1", "\x1b[1;2P", false, {0x5400}, 0x02},
    {"CtrlF5", "\x1b[15;5~", false, {0x6200}, 0x04},
    {"AltF10", "\x1b[21;3~", false, {0x7100}, 0x08},
    {"ShiftF12", "\x1b[24;2~", false, {0x8800}, 0x02},
    {"LinuxConsoleF3", "\x1b[[C", false, {0x3D00}},
    {"KeypadDigitNumLock", "\x1bOx", false, {0x4838}},
    {"KeypadEnter", "\x1bOM", false, {0xE00D}},
    {"ModifyOtherKeysCtrlShiftA", "\x1b[27;6;65~", false, {0x1E01}, 0x06},
    {"CsiUCtrlI", "\x1b[105;5u", false, {0x1709}, 0x04},
    {"Utf8TextAsCp437", "\xc3\xa9", false, {0x0082}},
    {"Utf8BoxCharacter", "\xe2\x95\x94", false, {0x00C9}},
    {"Utf8WithoutCp437FormDropped", "\xe2\x82\xac", false, {}},
    {"InvalidUtf8Dropped", "\xff" "a", false, {0x1E61}},
    {"TruncatedUtf8WaitsThenDrops", "\xc3", true, {}},
    {"UnknownSequenceIgnored", "\x1b[99~z", false, {0x2C7A}},
    {"DeviceReplyIgnored", "\x1b[>1;10;0cz", false, {0x2C7A}},
    {"SequenceCutByControl", "\x1b[1\r", false, {0x1C0D}},
    {"AltOThenEnter", "\x1bO\r", false, {0x1800, 0x1C0D}, 0x0A},
    {"SeveralInOneRead", "\x1b[Aq\x1bOP", false, {0x48E0, 0x1071, 0x3B00}},
};

INSTANTIATE_TEST_SUITE_P(Terminal, KeySequences, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeySequencesSplit, ArriveWhateverTheReadBoundaries) {
  const std::string stream = "\x1b[1;5D\x1bOP\xe2\x95\x94\x1bx\x1b[<0;5;6M";
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(stream.substr(0, cut), events);
    decoder.feed(stream.substr(cut), events);
    ASSERT_EQ(events.size(), 5u) << "cut at " << cut;
    EXPECT_EQ(events[0].word, 0x73E0);
    EXPECT_EQ(events[1].word, 0x3B00);
    EXPECT_EQ(events[2].word, 0x00C9);
    EXPECT_EQ(events[3].word, 0x2D00);
    EXPECT_EQ(events[4].kind, InputEvent::Kind::mouse);
    EXPECT_FALSE(decoder.pending());
  }
}

// The answer to the one question asked at the first picture: whether the
// terminal lists sixel graphics (attribute 4) among its features.
TEST(DeviceAttributes, AnswerSaysWhetherSixelsAreThere) {
  struct Case {
    std::string bytes;
    uint16_t sixel;
  };
  const Case cases[] = {
      {"\x1b[?62;4;22c", 1},      // a VT220-class terminal with sixels
      {"\x1b[?64;1;2;6;9;15;18;21;22;28;4c", 1},  // listed last, past the fourth
      {"\x1b[?62;22c", 0},        // colour, no sixels
      {"\x1b[?4;6c", 0},          // a VT132: 4 there is its class, not sixels
      {"\x1b[?1;2c", 0},          // a VT100 with advanced video
      {"\x1b[?62;44c", 0},        // 44 is not 4
  };
  for (const Case& c : cases) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(c.bytes + "z", events);
    ASSERT_EQ(events.size(), 2u) << c.bytes;
    EXPECT_EQ(events[0].kind, InputEvent::Kind::device_attributes) << c.bytes;
    EXPECT_EQ(events[0].word, c.sixel) << c.bytes;
    EXPECT_EQ(events[1].word, 0x2C7A) << c.bytes;  // the key after it still arrives
  }
}

TEST(KeySequencesBackspace, FollowsTheTerminalsBackspaceByte) {
  InputDecoder decoder(0x08);
  std::vector<InputEvent> events;
  decoder.feed("\x08\x7f", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].word, 0x0E08);  // Backspace
  EXPECT_EQ(events[1].word, 0x0E7F);  // Ctrl-Backspace
}

TEST(KeySequencesGarbage, AnOverlongSequenceIsDroppedNotHeld) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.feed("\x1b[" + std::string(200, '1'), events);
  decoder.feed("~a", events);
  EXPECT_FALSE(decoder.pending());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().word, 0x1E61);
}

// The kitty keyboard protocol: every key as CSI u with its event type, and
// the modifier keys themselves reported as they go down and up.
InputEvent key(uint16_t word, uint8_t shift = 0) { return {InputEvent::Kind::key, word, shift}; }
InputEvent held(uint8_t shift) { return {InputEvent::Kind::modifiers, 0, shift}; }

struct KittyCase {
  const char* name;
  std::string bytes;
  std::vector<InputEvent> events;
};

class KittyKeyboard : public testing::TestWithParam<KittyCase> {};

TEST_P(KittyKeyboard, DecodesKeysAndHeldModifiers) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.feed(GetParam().bytes, events);
  EXPECT_EQ(events, GetParam().events);
}

const KittyCase kKittyCases[] = {
    {"LeftShiftDownAndUp", "\x1b[57441;2u\x1b[57441;1:3u", {held(0x02), held(0x00)}},
    {"RightShiftHasItsOwnBit", "\x1b[57447;2u", {held(0x01)}},
    {"ShiftedLetterWhileShiftHeld", "\x1b[57441;2u\x1b[97:65;2u\x1b[57441;1:3u",
     {held(0x02), key(0x1E41, 0x02), held(0x00)}},
    {"ShiftedLetterWithoutAlternateKey", "\x1b[97;2u", {key(0x1E41, 0x02)}},
    {"ShiftedDigitNamesItsCharacter", "\x1b[50:64;2u", {key(0x0340, 0x02)}},
    {"PlainLetter", "\x1b[97u", {key(0x1E61)}},
    {"LetterLetGoQueuesNothing", "\x1b[97;1:3u", {}},
    {"Esc", "\x1b[27u", {key(0x011B)}},
    {"Enter", "\x1b[13u", {key(0x1C0D)}},
    {"Tab", "\x1b[9u", {key(0x0F09)}},
    {"Backspace", "\x1b[127u", {key(0x0E08)}},
    {"Space", "\x1b[32u", {key(0x3920)}},
    {"CtrlC", "\x1b[57442;5u\x1b[99;5u", {held(0x04), key(0x2E03, 0x04)}},
    {"AltX", "\x1b[120;3u", {key(0x2D00, 0x08)}},
    {"ArrowRepeatIsAPress", "\x1b[1;1:2A", {key(0x48E0)}},
    {"ArrowLetGoQueuesNothing", "\x1b[1;1:3A", {}},
    {"KeypadDigitWithNumLock", "\x1b[57407;129u", {key(0x4838)}},
    {"KeypadUpWithoutNumLock", "\x1b[57419u", {key(0x4800)}},
    {"KeypadFiveWithoutNumLock", "\x1b[57427u", {key(0x4C00)}},
    {"KeypadEnter", "\x1b[57414u", {key(0xE00D)}},
    {"LostReleaseCorrectedByNextKey", "\x1b[57441;2u\x1b[97u", {held(0x02), held(0x00), key(0x1E61)}},
    {"CapsLockLetter", "\x1b[97;65u", {key(0x1E41)}},
    {"CapsLockShiftedLetter", "\x1b[97:65;66u", {key(0x1E61, 0x02)}},
    {"CapsLockLeavesDigits", "\x1b[49;65u", {key(0x0231)}},
    {"ProtocolAnswer", "\x1b[?15u", {{InputEvent::Kind::keyboard_protocol, 0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Terminal, KittyKeyboard, testing::ValuesIn(kKittyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MouseCase {
  const char* name;
  std::string bytes;
  std::vector<InputEvent> events;
};

InputEvent mouse(int col, int row, int buttons, uint8_t shift = 0) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse;
  e.col = col;
  e.row = row;
  e.buttons = buttons;
  e.shift = shift;
  return e;
}

class MouseReports : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseReports, DecodeToCellsAndButtons) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.feed(GetParam().bytes, events);
  EXPECT_EQ(events, GetParam().events);
}

const MouseCase kMouseCases[] = {
    {"LeftPressAndRelease", "\x1b[<0;10;5M\x1b[<0;10;5m", {mouse(9, 4, 1), mouse(9, 4, 0)}},
    {"RightPress", "\x1b[<2;1;1M", {mouse(0, 0, 2)}},
    {"MiddlePress", "\x1b[<1;80;25M", {mouse(79, 24, 4)}},
    {"MotionWithoutButton", "\x1b[<35;40;12M", {mouse(39, 11, 0)}},
    {"DragHoldsLeft", "\x1b[<0;3;3M\x1b[<32;4;3M", {mouse(2, 2, 1), mouse(3, 2, 1)}},
    {"ShiftClick", "\x1b[<4;3;3M", {mouse(2, 2, 1, 0x02)}},
    {"CtrlClick", "\x1b[<16;3;3M", {mouse(2, 2, 1, 0x04)}},
    {"WheelIsUpAndDown", "\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<66;3;3M",
     {InputEvent{InputEvent::Kind::key, 0x48E0}, InputEvent{InputEvent::Kind::key, 0x50E0}}},
    {"BothButtons", "\x1b[<0;3;3M\x1b[<2;3;3M\x1b[<0;3;3m", {mouse(2, 2, 1), mouse(2, 2, 3), mouse(2, 2, 2)}},
};

INSTANTIATE_TEST_SUITE_P(Terminal, MouseReports, testing::ValuesIn(kMouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace htx::term
