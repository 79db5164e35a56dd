// Reading stored card lines into runs: each stored line is made with the
// builder's text codes, and its runs are written out in a short notation so
// that a case reads as "these bytes hold these runs".
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/content/card_line.h"
#include "tools/builder/text_codes.h"

namespace htx {
namespace {

using build::LinkTarget;

std::span<const uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

const char* kind_name(TextRunKind kind) {
  switch (kind) {
    case TextRunKind::Text: return "text";
    case TextRunKind::DoorLink: return "door";
    case TextRunKind::NoteLink: return "note";
    case TextRunKind::GraphicLink: return "graphic";
    case TextRunKind::ActionLink: return "action";
    case TextRunKind::ActionColouredLink: return "action-coloured";
    case TextRunKind::Label: return "label";
    case TextRunKind::Hilite: return "hilite";
    case TextRunKind::InputField: return "input";
    case TextRunKind::OutputField: return "output";
    case TextRunKind::OtherCode: return "other";
  }
  return "?";
}

std::string target_of(const LinkCode& c) {
  const CardRef ref = decode_card_ref(c.ref_bytes);
  const std::string card = std::to_string(ref.topic) + "-" + std::to_string(ref.card);
  switch (c.target_kind) {
    case 1: return " line " + std::to_string(c.line);
    case 2: return " label " + std::to_string(c.label + 1);
    case 3: return " " + card;
    case 4: return " " + card + " line " + std::to_string(c.line);
    case 5: return " " + card + " label " + std::to_string(c.label + 1);
    default: return " kind " + std::to_string(c.target_kind);
  }
}

// One run per bracket: [kind@offset target|text], a field as
// [input@offset field N width W]; then the reason the runs stop, if any.
std::string describe(const CardLine& line) {
  std::string out;
  for (const CardRun& run : line.runs) {
    out += "[";
    out += run.layout == CodeLayout::Literal ? "literal" : kind_name(run.kind);
    out += "@" + std::to_string(run.offset);
    if (run.layout == CodeLayout::Targeted) out += target_of(run.code);
    if (run.layout == CodeLayout::Field)
      out += " field " + std::to_string(run.code.field) + " width " + std::to_string(run.code.width);
    else
      out += "|" + std::string(run.text);
    out += run.selectable() ? "]*" : "]";
  }
  if (line.end == LineEnd::UnknownCode) out += " (unknown code)";
  if (line.end == LineEnd::DamagedCode) out += " (damaged code)";
  return out;
}

std::string two_letters(char high, char low, const LinkTarget& target, const char* text) {
  return build::link_code(uint16_t(uint8_t(high) << 8 | uint8_t(low)), target, text);
}

struct LineCase {
  const char* name;
  std::string stored;
  std::string runs;  // selectable runs are marked with *
};

const CardRef kCard{12, 3};

const LineCase kLineCases[] = {
    {"PlainText", "Just words.", "[text@0|Just words.]"},
    {"Empty", "", ""},
    {"DoorToACard", "Go " + build::link_code('D', LinkTarget::to_card(kCard), "there") + ".",
     "[text@0|Go ][door@4 12-3|there]*[text@16|.]"},
    {"EveryTargetKind",
     build::link_code('N', LinkTarget::to_line(300), "a") + build::link_code('G', LinkTarget::to_label(4), "b") +
         build::link_code('D', LinkTarget::to_card_line(kCard, 7), "c") +
         build::link_code('U', LinkTarget::to_card_label(kCard, 2), "d"),
     "[note@1 line 300|a]*[graphic@9 label 4|b]*[door@16 12-3 line 7|c]*[action-coloured@27 12-3 label 2|d]*"},
    {"ActionLink", build::link_code('A', LinkTarget::to_card({1, 0}), "Run it"), "[action@1 1-0|Run it]*"},
    {"LabelAndHiliteAreNotSelectable", build::label_code("Here") + " and " + build::hilite_code("this"),
     "[label@1|Here][text@8| and ][hilite@14|this]"},
    {"HiliteAlone", build::hilite_code("Look"), "[hilite@1|Look]"},
    {"Fields", "Name: " + build::input_field_code(513, 8) + " = " + build::output_field_code(7, 4),
     "[text@0|Name: ][input@7 field 513 width 8]*[text@13| = ][output@17 field 7 width 4]"},
    {"LiteralLineFeed", "a" + build::literal_byte(10) + "b", "[text@0|a][literal@4|\n][text@5|b]"},
    {"LiteralLineFeedAlone", build::literal_byte(10), "[literal@3|\n]"},
    {"HighLetterDecidesTheKind", two_letters('N', 'D', LinkTarget::to_card(kCard), "x"), "[note@1 12-3|x]*"},
    {"HighKLeavesTheLowLetter", two_letters('K', 'G', LinkTarget::to_card(kCard), "x"), "[graphic@1 12-3|x]*"},
    // A label or input shown by a two-letter code keeps the stored layout of
    // a link: a target and a text.
    {"TwoLetterLabelHasATarget", two_letters('L', 'D', LinkTarget::to_line(2), "x"), "[label@1 line 2|x]"},
    {"TwoLetterInputHasAText", two_letters('K', 'I', LinkTarget::to_card(kCard), "in"), "[input@1 12-3|in]*"},
    {"UnknownLetterHidesTheRest", "seen " + build::link_code('Z', LinkTarget::to_card(kCard), "x") + " hidden",
     "[text@0|seen ] (unknown code)"},
    {"LowByteNotALetter", "a" + build::link_code(uint16_t('D' << 8 | '1'), LinkTarget::to_card(kCard), "x"),
     "[text@0|a] (unknown code)"},
    {"OpenerAtTheEnd", "cut\n", "[text@0|cut] (damaged code)"},
    {"CodeWordCutShort", std::string("cut\n") + char(0), "[text@0|cut] (damaged code)"},
    {"LiteralWithoutItsByte", std::string("ab\n") + char(0) + char(0), "[text@0|ab]"},
    {"TextPastTheLine", build::link_code('D', LinkTarget::to_card(kCard), "long").substr(0, 9),
     " (damaged code)"},
    {"TargetLeavesNoLengthByte", build::link_code('D', LinkTarget::to_card(kCard), "").substr(0, 7),
     " (damaged code)"},
    {"TargetKindOfNoTarget", std::string("\n") + char(0) + 'D' + char(9) + "abcd", " (damaged code)"},
    {"FieldCutShort", build::input_field_code(1, 4).substr(0, 6), " (damaged code)"},
    {"LinksAfterADamagedCodeAreNotRead",
     build::link_code('D', LinkTarget::to_card(kCard), "ok") + std::string("\n") + char(0) + 'H' + char(9) + "ab",
     "[door@1 12-3|ok]* (damaged code)"},
};

class StoredLine : public testing::TestWithParam<LineCase> {};

TEST_P(StoredLine, ReadsIntoRuns) {
  const LineCase& c = GetParam();
  EXPECT_EQ(describe(decode_card_line(bytes_of(c.stored))), c.runs);
}

INSTANTIATE_TEST_SUITE_P(Lines, StoredLine, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredLineReading, EveryCodeKnownReadsAnUnknownCodeAsALink) {
  const std::string stored = "seen " + build::link_code('Z', LinkTarget::to_card(kCard), "x") + " too";
  EXPECT_EQ(describe(decode_card_line(bytes_of(stored), {.every_code_known = true})),
            "[text@0|seen ][other@6 12-3|x]*[text@14| too]");
  // A known code reads the same either way.
  const std::string door = build::link_code('D', LinkTarget::to_card(kCard), "x");
  EXPECT_EQ(describe(decode_card_line(bytes_of(door), {.every_code_known = true})),
            describe(decode_card_line(bytes_of(door))));
}

TEST(StoredLineReading, ReusedLineForgetsItsEarlierRunsAndEnd) {
  CardLine line;
  const std::string damaged = "x\n";
  decode_card_line(bytes_of(damaged), line);
  ASSERT_EQ(line.end, LineEnd::DamagedCode);
  const std::string plain = "fine";
  decode_card_line(bytes_of(plain), line);
  EXPECT_EQ(describe(line), "[text@0|fine]");
}

TEST(HotLetter, FirstLetterOrDigitRaised) {
  const std::pair<const char*, uint16_t> cases[] = {
      {"Index", 'I'}, {" quick", 'Q'}, {"--9 lives", '9'}, {"...", 0}, {"", 0}, {"\x84t", 'T'},
  };
  for (const auto& [text, letter] : cases) EXPECT_EQ(hot_letter_of(text), letter) << text;
}

TEST(SectionLines, StepsByLengthBytesAndClipsTheLast) {
  const uint8_t section[] = {2, 'a', 'b', 0, 5, 'x', 'y'};
  SectionLines lines(section, sizeof section);
  std::vector<std::string> seen;
  std::span<const uint8_t> line;
  while (lines.next(line)) seen.emplace_back(reinterpret_cast<const char*>(line.data()), line.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"ab", "", "xy"}));
}

}  // namespace
}  // namespace htx
