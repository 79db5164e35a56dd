// The builder's readable source and the inspector that reads documents back
// in the same notation.
#include <gtest/gtest.h>

#include "engine/document/card_loading.h"
#include "engine/document/document_state.h"
#include "support/document_fixture.h"
#include "tools/builder/document_inspector.h"
#include "tools/builder/source_parser.h"

namespace htx {
namespace {

TEST(TextLineNotation, CodesSurviveEncodingAndDescription) {
  const char* lines[] = {
      "plain text",
      "See {door 2 0|the index}.",
      "{note line 5|a note} {graphic label 3|pic} {action 12 4|run it}",
      "{action-coloured 7 1 line 300|x} {door 7 2 label 9|y}",
      "{code DU 3 4|two letters} {label|Here} {hilite|bright}",
      "Name: {input 12 20} and {output 12 20}",
      "A literal {byte 10} and \\{braces\\}",
  };
  for (const char* text : lines) {
    std::string bytes, error;
    ASSERT_TRUE(build::encode_text_line(text, bytes, error)) << text << ": " << error;
    EXPECT_EQ(build::describe_text_line(bytes), text);
  }
}

TEST(TextLineNotation, DoorLinkBytes) {
  std::string bytes, error;
  ASSERT_TRUE(build::encode_text_line("{door 2 1|Go}", bytes, error));
  const std::string expected = {10, 0, 'D', 3, 0, 2, 1, 2, 'G', 'o'};
  EXPECT_EQ(bytes, expected);
}

TEST(TextLineNotation, BadCodesAreReported) {
  for (const char* text : {"{door|no target}", "{unknown 1 2|x}", "{door 1 2|open", "{input 1}"}) {
    std::string bytes, error;
    EXPECT_FALSE(build::encode_text_line(text, bytes, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

constexpr const char* kSource = R"(# A small guide
document GUIDE
title "Small Guide"
start 1 0
title-bar
command-bar
frame 1 1 0 0
top-bar "\x01\x05Top"
hot-area 24 0 10 40 0 0 0x2D00
colour 3 0x70 0x0F 0x1E
entries volumes
volumes 2

topic 1
card 0
  title "Welcome"
  next 1 1
  line "Hello, {door 1 1|next card}."
  line "Second line"
  section xor
  line "Third"
  label 1 2
card 1 volume=1
  section compressed
  line "Far away"
topic 2
card 3 picture
  title "A picture"
  records 29 00 03

action-block
  list 1 0 04 00 06 00 02 00
field-block volume=1
  field 1 type=1 max=10
)";

TEST(DocumentSource, ParsedBuiltAndReadBack) {
  build::DocumentPlan plan;
  std::string error;
  ASSERT_TRUE(build::parse_document_source(kSource, ".", plan, error)) << error;
  EXPECT_EQ(plan.name, "GUIDE");
  ASSERT_EQ(plan.topics.size(), 2u);
  ASSERT_EQ(plan.topics[0].cards.size(), 2u);
  EXPECT_EQ(plan.topics[0].cards[0].sections.size(), 2u);
  EXPECT_EQ(plan.topics[1].cards[0].type, 2);

  test::DocumentRun run;
  ASSERT_TRUE(run.build(plan)) << run.error;
  ASSERT_TRUE(run.open()) << run.ctx->last_error;
  const DocumentState& doc = run.doc();
  EXPECT_EQ(doc.document_title, "Small Guide");
  EXPECT_EQ(doc.hot_area_count, 1);
  EXPECT_EQ(doc.text_left, 1);
  EXPECT_EQ(doc.action_block_count, 1);
  EXPECT_EQ(doc.field_block_count, 1);
  ASSERT_NE(locate_card(*run.ctx, 1, 0), 0u);
  ASSERT_TRUE(read_card_header(*run.ctx));
  EXPECT_STREQ(doc.card_title, "Welcome");
  EXPECT_EQ(doc.next_ref, (CardRef{1, 1}));
  EXPECT_EQ(doc.line_count, 3);
  EXPECT_EQ(doc.label_count, 1);
  EXPECT_EQ(locate_card(*run.ctx, 2, 3), 1u);
}

TEST(DocumentSource, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* where;
  };
  const Case cases[] = {{"document X\nbogus 1\n", "line 2"},
                        {"topic 1\ncard 300\n", "line 2"},
                        {"card 0\n", "line 1"},
                        {"topic 1\ncard 0\n  line \"{door|x}\"\n", "line 3"}};
  for (const Case& c : cases) {
    build::DocumentPlan plan;
    std::string error;
    EXPECT_FALSE(build::parse_document_source(c.source, ".", plan, error)) << c.source;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
  }
}

TEST(DocumentInspector, PrintsStructureAndCardText) {
  build::DocumentPlan plan;
  std::string error;
  ASSERT_TRUE(build::parse_document_source(kSource, ".", plan, error)) << error;
  test::DocumentRun run;
  ASSERT_TRUE(run.build(plan)) << run.error;
  build::InspectOptions options;
  options.text = CardRef{1, 0};
  const build::InspectReport report = build::inspect_document(*run.ctx, run.dos_path("GUIDE.HTX"), options);
  EXPECT_EQ(report.status, 0) << report.problems;
  const std::string& out = report.out;
  for (const char* expected : {"title \"Small Guide\"", "directory: 2 topics", "topic 1:", "card 1: type 1, volume 1",
                               "card 3: type 2", "title \"Welcome\"", "next 1 1", "section 1: method 1",
                               "label 1 at line 2", "Hello, {door 1 1|next card}.", "action block 0",
                               "field block 0: volume 1"})
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}

TEST(DocumentInspector, DamagedDocumentGivesTheReadersText) {
  test::DocumentRun run;
  build::Bytes bytes(300, 0);
  run.temp.write("BAD.HTX", std::string(bytes.begin(), bytes.end()));
  const build::InspectReport report = build::inspect_document(*run.ctx, run.dos_path("BAD.HTX"), {});
  EXPECT_EQ(report.status, 8);
  EXPECT_EQ(report.problems, "File corrupted, or version incompatible (" + run.temp.file("BAD.HTX") + ")\n");
}

TEST(DocumentInspector, ErrorTextsAreTheReadersOwn) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {{1, "Not enough memory"},
                        {4, "Unable to find C:\\DOC.HTX"},
                        {5, "Unable to read C:\\DOC.HTX"},
                        {8, "File corrupted, or version incompatible"},
                        {15, "Bad or missing file: C:\\DOC.HTX"}};
  for (const Case& c : cases) EXPECT_EQ(build::error_message(c.code, "C:\\DOC.HTX"), c.text);
}

}  // namespace
}  // namespace htx
