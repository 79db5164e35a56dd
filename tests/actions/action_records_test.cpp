// Reading record payloads: every field within the record's own length,
// strings the record does not hold read as empty, counts cut to what the
// reader takes.
#include <gtest/gtest.h>

#include "engine/actions/action_records.h"
#include "tools/builder/action_source.h"

namespace htx::test {
namespace {

std::vector<uint8_t> record(const std::vector<std::string>& words) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(build::encode_action_statement(words, out, error)) << error;
  return out;
}

TEST(ActionRecords, RunTakesAtMostTenStrings) {
  std::vector<std::string> words = {"RUN"};
  for (int i = 0; i < 12; ++i) words.push_back("\"s" + std::to_string(i));
  const std::vector<uint8_t> bytes = record(words);
  RunRecord run;
  ASSERT_TRUE(decode_run(bytes, run));
  ASSERT_EQ(run.strings.size(), 10u);
  EXPECT_EQ(run.strings[0], "s0");
  EXPECT_EQ(run.strings[9], "s9");
  EXPECT_EQ(run.options, 9);
}

TEST(ActionRecords, RunStringsTheAreaDoesNotHoldAreEmpty) {
  // Three strings counted, one "a" and an empty one stored, nothing more.
  const std::vector<uint8_t> bytes = {12, 0, 9, 9, 3, 3, 'a', 0, 0};
  RunRecord run;
  ASSERT_TRUE(decode_run(bytes, run));
  EXPECT_EQ(run.strings, (std::vector<std::string_view>{"a", "", ""}));
  // An area that runs past the record is a damaged record.
  const std::vector<uint8_t> past = {12, 0, 7, 9, 9, 1, 'a'};
  EXPECT_FALSE(decode_run(past, run));
}

TEST(ActionRecords, RecordsAreReadWithinTheirArea) {
  const std::vector<uint8_t> area = {4, 0, 7, 0, 7, 1, 2, 38, 0, 3, 9, 0};
  RecordView view;
  ASSERT_TRUE(record_at(area, 0, view));
  EXPECT_EQ(view.type, 4);
  EXPECT_EQ(view.length(), 7);
  ASSERT_TRUE(record_at(area, 7, view));
  EXPECT_EQ(view.type, 38);
  EXPECT_FALSE(record_at(area, 10, view));  // two bytes left: no header
  EXPECT_FALSE(record_at(area, 12, view));
  EXPECT_FALSE(record_at(area, 99, view));
}

TEST(ActionRecords, MenuAndAskReadTheirTables) {
  const std::vector<uint8_t> menu = record({"MENU", "5", "20", "9", "50", "choice", "\"~Go", "G", "JUMP", "2", "3",
                                            "choice", "\"~Back", "B", "BACK"});
  MenuRecord m;
  ASSERT_TRUE(decode_menu(menu, m));
  ASSERT_EQ(m.choices.size(), 2u);
  EXPECT_EQ(m.choices[0].text, "~Go");
  EXPECT_EQ(m.choices[0].target, (CardRef{2, 3}));
  EXPECT_EQ(m.choices[1].code, 77);

  const std::vector<uint8_t> ask = record({"ASK", "6", "15", "14", "65", "separator", "10", "text", "7", "18", "\"Q",
                                           "button", "12", "18", "\"~Yes", "button", "12", "30", "\"~No"});
  AskRecord a;
  ASSERT_TRUE(decode_ask(ask, a));
  EXPECT_EQ(a.texts.size(), 1u);
  EXPECT_EQ(a.buttons.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(a.frame.begin(), a.frame.end()), (std::vector<uint8_t>{6, 15, 14, 65, 10, 0}));
  EXPECT_EQ(std::vector<uint8_t>(a.hot_letters.begin(), a.hot_letters.end()), (std::vector<uint8_t>{'Y', 'N'}));
  // The mouse table: a count, then row, first and last column and button.
  EXPECT_EQ(std::vector<uint8_t>(a.mouse_hits.begin(), a.mouse_hits.end()),
            (std::vector<uint8_t>{2, 12, 18, 24, 0, 12, 30, 35, 1}));  // "< Yes >", "< No >"
  EXPECT_EQ(a.string_area, 2 + 5 + 4);
  // Cut anywhere, it is damaged.
  for (size_t cut = 3; cut < ask.size(); ++cut) {
    std::vector<uint8_t> shorter(ask.begin(), ask.begin() + long(cut));
    EXPECT_FALSE(decode_ask(shorter, a)) << cut;
  }
}

}  // namespace
}  // namespace htx::test
