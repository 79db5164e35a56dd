// What a printed line holds and what the setup string sends.
#include "engine/ui/print_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "support/temp_dir.h"
#include "tools/builder/source_parser.h"

namespace htx {
namespace {

std::string stored(const std::string& notation) {
  std::string bytes, error;
  EXPECT_TRUE(build::encode_text_line(notation, bytes, error)) << error;
  return bytes;
}

class PrintLine : public testing::Test {
 protected:
  PrintLine() : dos_({{'C', temp_.path()}}, temp_.path()), ctx_(machine_, dos_) {}

  std::string printed(const std::string& notation, LineCut cut = {}) {
    const std::string bytes = stored(notation);
    std::string out = "<";
    const size_t added =
        print_line(ctx_, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out, cut);
    EXPECT_EQ(added, out.size() - 1);
    return out.substr(1);
  }

  test::TempDir temp_;
  pc::Machine machine_;
  dos::Dos dos_;
  Context ctx_;
};

TEST_F(PrintLine, ShowsWhatTheReaderShowsEndedByCrLf) {
  const struct {
    const char* name;
    const char* line;
    const char* printed;
  } cases[] = {
      {"PlainText", "Just words", "Just words\r\n"},
      {"EmptyLine", "", "\r\n"},
      {"LinkTextsArePlain", "See {door 2 0|the index} or {action 1 5|run it}.", "See the index or run it.\r\n"},
      {"LabelsAndHilites", "{label|Here} is {hilite|bright}", "Here is bright\r\n"},
      {"EscapedBraceAndLiteralByte", "a \\{b\\} {byte 10}c", "a {b} \nc\r\n"},
      {"UnknownCodeEndsTheLine", "kept {code ZQ 1 1|gone} lost", "kept \r\n"},
      {"CodePage437BytesStay", "caf\\x82 \\xC4\\xC4", "caf\x82 \xC4\xC4\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printed(c.line), c.printed);
  }
}

TEST_F(PrintLine, AMarkedBlockCutsItsFirstAndLastLines) {
  const struct {
    const char* name;
    LineCut cut;
    const char* printed;
  } cases[] = {
      {"FromAColumn", {4, INT_MAX}, "the link text\r\n"},
      {"ToAColumn", {0, 6}, "See the\r\n"},
      {"BothOnOneLine", {4, 6}, "the\r\n"},
      {"PastTheEndKeepsTheWholeTail", {13, 40}, "text\r\n"},
      {"StartPastTheTextPrintsAnEmptyLine", {30, 40}, "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printed("See {door 1 1|the link} text", c.cut), c.printed);
  }
}

TEST(SetupString, DecimalNumbersBetweenCommasGiveTheBytes) {
  const struct {
    const char* setup;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"27,88,87", {27, 88, 87}},
      {"", {}},
      {"27,,300,a12", {27, 12}},         // empty and out-of-range numbers dropped, letters passed over
      {"0,256,255,1", {255, 1}},
      {"1234,27", {123, 27}},            // digits after the third ignored
      {" 27 , 15 ", {27, 15}},
      {"27;15", {}},                     // ";" is no separator: 271 (fourth digit ignored) is too large
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    EXPECT_EQ(setup_string_bytes(c.setup), c.bytes);
  }
}

}  // namespace
}  // namespace htx
