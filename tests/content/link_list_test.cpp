// The list of links on screen: where nodes go, what dropping a line does to
// the selection, and the rules that find a node by key, letter or click.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/link_list.h"
#include "engine/document/document_state.h"

namespace htx {
namespace {

LinkNode node(int line, int first, int last, uint16_t letter = 0, int kind = kLinkPlain) {
  LinkNode n;
  n.line = int16_t(line);
  n.first_column = int16_t(first);
  n.last_column = int16_t(last);
  n.hot_letter = letter;
  n.kind = int16_t(kind);
  return n;
}

std::vector<int> lines_of(const LinkList& list) {
  std::vector<int> out;
  for (const LinkNode& n : list.nodes) out.push_back(n.line);
  return out;
}

TEST(LinkList, InsertByLineGoesAfterTheNodesOfThatLine) {
  LinkList list;
  add_link(list, node(2, 0, 3), -1);
  add_link(list, node(5, 0, 3), -1);
  add_link(list, node(2, 10, 12), 2);
  add_link(list, node(0, 0, 1), 0);
  EXPECT_EQ(lines_of(list), (std::vector<int>{0, 2, 2, 5}));
  EXPECT_EQ(list.nodes[2].first_column, 10);
}

TEST(LinkList, InsertInFrontKeepsTheSelectedNodeSelected) {
  LinkList list;
  add_link(list, node(3, 0, 3), -1);
  list.selected = 0;
  add_link(list, node(1, 0, 3), 1);
  ASSERT_NE(list.selection(), nullptr);
  EXPECT_EQ(list.selection()->line, 3);
}

TEST(LinkList, NodeBeyondTheLimitIsNotTaken) {
  LinkList list;
  list.capacity_limit = 1;
  EXPECT_EQ(add_link(list, node(0, 0, 1), -1), 0);
  EXPECT_EQ(add_link(list, node(1, 0, 1), -1), -1);
  EXPECT_EQ(list.nodes.size(), 1u);
}

struct DropCase {
  const char* name;
  int selected;
  int drop_line;
  std::vector<int> lines_left;
  int selected_line_after;  // -1: nothing selected
};

class DropLinks : public testing::TestWithParam<DropCase> {};

TEST_P(DropLinks, KeepsTheSelectionOnTheSameNode) {
  const DropCase& c = GetParam();
  LinkList list;
  for (int line : {0, 0, 1, 2}) add_link(list, node(line, line * 10, line * 10 + 5), -1);
  list.selected = c.selected;
  drop_links(list, c.drop_line);
  EXPECT_EQ(lines_of(list), c.lines_left);
  if (c.selected_line_after < 0) {
    EXPECT_EQ(list.selection(), nullptr);
  } else {
    ASSERT_NE(list.selection(), nullptr);
    EXPECT_EQ(list.selection()->line, c.selected_line_after);
  }
}

const DropCase kDropCases[] = {
    {"LineBeforeTheSelection", 3, 0, {1, 2}, 2},
    {"TheSelectedLine", 1, 0, {1, 2}, -1},
    {"LineAfterTheSelection", 0, 2, {0, 0, 1}, 0},
    {"EveryLine", 2, -1, {}, -1},
    {"NoSelection", -1, 1, {0, 0, 2}, -1},
};

INSTANTIATE_TEST_SUITE_P(Lines, DropLinks, testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LinkMoves : public testing::Test {
 protected:
  LinkMoves() {
    doc.top_line = 0;
    doc.text_rows = 10;
    doc.line_count = 10;
    doc.rows_above = 1;
    doc.text_bottom = 10;
    // Line 2: columns 10-20; line 3: 40-50; line 4: 15-30 and 60-70.
    add_link(list, node(2, 10, 20, 'A'), -1);
    add_link(list, node(3, 40, 50, 'B'), -1);
    add_link(list, node(4, 15, 30, 'A'), -1);
    add_link(list, node(4, 60, 70, 'C'), -1);
  }
  DocumentState doc;
  LinkList list;
};

TEST_F(LinkMoves, TabAndShiftTabStopAtTheEnds) {
  list.selected = 3;
  EXPECT_EQ(next_link(doc, list, false), -1);
  list.selected = 0;
  EXPECT_EQ(previous_link(doc, list, false), -1);
  list.selected = -1;
  EXPECT_EQ(next_link(doc, list, false), 0);
  EXPECT_EQ(previous_link(doc, list, false), 3);
}

TEST_F(LinkMoves, DownTakesAnOverlappingLinkOverTheNextRow) {
  list.selected = 0;
  EXPECT_EQ(next_link(doc, list, true), 2);
}

TEST_F(LinkMoves, DownFromTheLastRowWhenTheCardGoesOnAsksForAScroll) {
  list.selected = 2;
  doc.line_count = 30;
  EXPECT_EQ(next_link(doc, list, true), -1);
  doc.line_count = 10;
  EXPECT_EQ(next_link(doc, list, true), 3);  // the node right after it
}

TEST_F(LinkMoves, UpFromTheFirstRowScrolledDownAsksForAScroll) {
  list.selected = 0;
  doc.top_line = 1;
  EXPECT_EQ(previous_link(doc, list, true), -1);
  doc.top_line = 0;
  EXPECT_EQ(previous_link(doc, list, true), -1);  // nothing before it at all
}

TEST_F(LinkMoves, UpFallsBackToTheLastNodeOfTheRowAbove) {
  list.selected = 3;  // columns 60-70: nothing above overlaps
  EXPECT_EQ(previous_link(doc, list, true), 1);
}

TEST_F(LinkMoves, LetterSearchStartsAfterTheSelectionAndWraps) {
  list.selected = 0;
  EXPECT_EQ(link_by_letter(list, 'A'), 2);
  list.selected = 2;
  EXPECT_EQ(link_by_letter(list, 'A'), 0);
  EXPECT_EQ(link_by_letter(list, 'Z'), -1);
}

TEST_F(LinkMoves, ClickFindsTheNodeOnItsRowAndColumns) {
  EXPECT_EQ(link_at(doc, list, 1 + 4, 15), 2);
  EXPECT_EQ(link_at(doc, list, 1 + 4, 31), -1);
  doc.top_line = 1;
  EXPECT_EQ(link_at(doc, list, 1 + 3, 70), 3);
}

TEST_F(LinkMoves, ClickOnTheMoreMarkerByItsRow) {
  add_link(list, node(doc.line_count, 73, 78, 0, kLinkMore), -1);
  EXPECT_EQ(link_at(doc, list, doc.text_bottom, 75), 4);
  EXPECT_EQ(link_at(doc, list, doc.text_bottom - 1, 75), -1);
}

struct RefCase {
  uint8_t bytes[3];
  bool valid;
};

TEST(LinkTargets, CardReferenceMustNameATopicFromOneTo9999) {
  const RefCase cases[] = {
      {{0x00, 0x01, 0x00}, true},  {{0x27, 0x0F, 0xFF}, true},  {{0x00, 0x00, 0x05}, false},
      {{0x27, 0x10, 0x00}, false}, {{0x80, 0x01, 0x00}, false},
  };
  for (const RefCase& c : cases) {
    CardRef ref;
    EXPECT_EQ(parse_card_ref(c.bytes, ref), c.valid) << int(c.bytes[0]) << " " << int(c.bytes[1]);
  }
}

TEST(LinkTargets, KindFiveTargetGivesCardAndLabel) {
  LinkNode n;
  n.code.code = 'D';
  n.code.target_kind = 5;
  n.code.ref_bytes[0] = 0;
  n.code.ref_bytes[1] = 3;
  n.code.ref_bytes[2] = 7;
  n.code.label = 4;
  const LinkDestination t = link_target(n);
  EXPECT_TRUE(t.ref_valid);
  EXPECT_EQ(t.ref.topic, 3);
  EXPECT_EQ(t.ref.card, 7);
  EXPECT_EQ(t.label, 4);
  EXPECT_EQ(t.line, 0);
}

}  // namespace
}  // namespace htx
