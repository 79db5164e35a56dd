// Bar button scripts: the buttons and bar strings they compile to, the keys
// of key names and hot letters, the 80-column limit, Event targets, and
// every authoring mistake with its message.
#include <gtest/gtest.h>

#include "engine/project/bar_script.h"
#include "engine/project/keyword_table.h"
#include "engine/project/project_errors.h"
#include "support/project_fixture.h"

namespace htx {
namespace {

using test::ProjectRun;

constexpr char kLine = '\xB3';

std::vector<BarButton> buttons_of(ProjectRun& run, const ProjectSettings& s) {
  std::vector<BarButton> out;
  EXPECT_TRUE(compile_buttons(*run.ctx, s, out)) << run.ctx->error_text;
  return out;
}

ProjectSettings top_bar(const std::string& script, bool fast = false) {
  ProjectSettings s;
  s.tbar_script = script;
  if (fast) s.switches |= project_switch::kFastButtons;
  return s;
}

// The runs of a bar string as (selector, text) pairs.
std::vector<std::pair<int, std::string>> runs_of(ProjectRun& run, const std::string& script) {
  std::vector<std::pair<int, std::string>> runs;
  EXPECT_TRUE(compile_bar_string(*run.ctx, script)) << run.ctx->error_text;
  const uint8_t* b = run.ctx->buffers.work_buffer.data();
  size_t columns = 0;
  for (size_t i = 1; i < size_t(1 + b[0]); i += 2 + b[i + 1]) {
    runs.emplace_back(b[i], std::string(reinterpret_cast<const char*>(b + i + 2), b[i + 1]));
    columns += b[i + 1];
  }
  EXPECT_EQ(columns, 80u) << "a bar string covers 80 columns";
  return runs;
}

TEST(BarScript, DefaultTopBarHasMenuAtTheLeftAndHomeAtTheRight) {
  ProjectRun run;
  const auto buttons = buttons_of(run, ProjectSettings{});
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0], (BarButton{0, 0, 8, keyword::kMenu, 0, 0, 0x011B}));
  EXPECT_EQ(buttons[1], (BarButton{0, 75, 79, keyword::kHome, 0, 0, 0}));
  const auto runs = runs_of(run, default_top_bar_script());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, 0);
  EXPECT_EQ(runs[0].second, std::string("Esc:Menu ") + kLine + std::string(63, ' ') + kLine + " Home ");
}

TEST(BarScript, HotLetterGivesAltLetterOrTheLetterWithFastButtons) {
  ProjectRun run;
  EXPECT_EQ(buttons_of(run, top_bar("{^Help|help}"))[0].key, 0x2300);
  EXPECT_EQ(buttons_of(run, top_bar("{^help|help}", true))[0].key, 0x0048);
  EXPECT_EQ(buttons_of(run, top_bar("{x^z|help}"))[0].key, 0x2C00);
  const auto runs = runs_of(run, "{^Help|help}");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::pair<int, std::string>{1, "H"}));
  EXPECT_EQ(runs[1], (std::pair<int, std::string>{0, "elp" + std::string(76, ' ')}));
  const auto middle = runs_of(run, "ab{G^o|home}c");
  ASSERT_EQ(middle.size(), 3u);
  EXPECT_EQ(middle[0], (std::pair<int, std::string>{0, "abG"}));
  EXPECT_EQ(middle[1], (std::pair<int, std::string>{1, "o"}));
  EXPECT_EQ(middle[2].second.substr(0, 2), "c ");
}

TEST(BarScript, KeyNamesAndWhichKeyWins) {
  struct Case {
    const char* script;
    uint16_t key;
    int end_column;
  } cases[] = {
      {"{F1:Help|help}", 0x3B00, 7},
      {"{f1:Help|help}", 0x3B00, 7},
      {"{F12:x|help}", 0x8600, 5},
      {"{esc:Quit|quit}", 0x011B, 8},
      {"{F13:x|help}", 0, 5},
      {"{F1:x:y|help}", 0x3B00, 6},  // the second colon's text holds the first: no name
      {"{F2:^Help|help}", 0x2300, 7},  // the hot letter comes later
      {"{^Help F2:|help}", 0x2300, 8},  // the text from "{" holds the hot letter: no name
      {"{^F1:x|help}", 0x2100, 4},     // "^F1" is no key name
  };
  ProjectRun run;
  for (const Case& c : cases) {
    const auto buttons = buttons_of(run, top_bar(c.script));
    ASSERT_EQ(buttons.size(), 1u) << c.script;
    EXPECT_EQ(buttons[0].key, c.key) << c.script;
    EXPECT_EQ(buttons[0].end_column, c.end_column) << c.script;
  }
}

TEST(BarScript, ActionIsACardOrAKeyword) {
  ProjectRun run;
  const auto buttons = buttons_of(run, top_bar("{A|3-2}{B|Print}{C|t12-c7}{D|EVENT}{E|:}"));
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(buttons[0], (BarButton{0, 0, 1, keyword::kJump, 3, 2, 0}));
  EXPECT_EQ(buttons[1].command, keyword::kPrint);
  EXPECT_EQ(buttons[2], (BarButton{0, 2, 3, keyword::kJump, 12, 7, 0}));
  EXPECT_EQ(buttons[3].command, keyword::kEvent);
  EXPECT_EQ(buttons[4].command, 34) << "the label keyword is a keyword too";
  uint8_t entry[9];
  encode_hot_area(buttons[2], entry);
  EXPECT_EQ(std::vector<uint8_t>(entry, entry + 9), (std::vector<uint8_t>{0, 2, 3, 4, 0, 12, 6, 0, 0}));
}

TEST(BarScript, EveryKeywordIsAButtonAction) {
  ProjectRun run;
  for (int n = 1; n < kKeywordCount; ++n) {
    const std::string word(keyword_name(n));
    if (word.empty()) continue;
    const auto buttons = buttons_of(run, top_bar("{x|" + word + "}"));
    ASSERT_EQ(buttons.size(), 1u) << word;
    EXPECT_EQ(buttons[0].command, n) << word;
    EXPECT_EQ(buttons[0].target_topic, 0) << word;
  }
}

TEST(BarScript, OnlyTheFirst80ColumnsCount) {
  ProjectRun run;
  const std::string pad(78, '.');
  // A button starting at 78 runs past 79: it keeps its full end column and
  // is cut in the bar; one starting at 80 is not compiled.
  const auto buttons = buttons_of(run, top_bar(pad + "{Long|home}.{Gone|home}"));
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].first_column, 78);
  EXPECT_EQ(buttons[0].end_column, 82);
  const auto runs = runs_of(run, pad + "{Long|home}.{Gone|home}");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].second, pad + "Lo");
  EXPECT_TRUE(buttons_of(run, top_bar(std::string(80, '-') + "{X|nowhere}")).empty())
      << "no button, and no mistake, past column 79";
}

TEST(BarScript, CommandBarRowFollowsCbarAndTbar) {
  struct Case {
    int tbar, cbar, row;
  } cases[] = {{0, 2, 0}, {1, 2, 1}, {1, 1, 24}, {0, 1, 24}};
  ProjectRun run;
  for (const Case& c : cases) {
    ProjectSettings s;
    s.tbar = c.tbar;
    s.cbar = c.cbar;
    s.cbar_script = "{Go|home}";
    const auto buttons = buttons_of(run, s);
    ASSERT_EQ(buttons.size(), c.tbar ? 3u : 1u);
    EXPECT_EQ(buttons.back().row, c.row) << "TBAR " << c.tbar << " CBAR " << c.cbar;
    EXPECT_EQ(command_bar_row(s), c.row);
  }
  ProjectSettings off;
  off.tbar = 0;
  off.cbar_script = "{Go|nowhere}";
  EXPECT_TRUE(buttons_of(run, off).empty()) << "a bar that is off compiles nothing";
}

struct MistakeCase {
  const char* name;
  const char* script;
  int16_t error;
  const char* text;
};

void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

class BarScriptMistake : public ::testing::TestWithParam<MistakeCase> {};

// compile_buttons sees the mistakes first, as the header builder runs it
// first; what it lets pass, the bar string finds.
TEST_P(BarScriptMistake, StopsWithItsMessageNamingTheScript) {
  const MistakeCase& c = GetParam();
  ProjectRun run;
  std::vector<BarButton> buttons;
  bool ok = compile_buttons(*run.ctx, top_bar(c.script), buttons);
  if (ok) ok = compile_bar_string(*run.ctx, c.script);
  EXPECT_FALSE(ok);
  EXPECT_EQ(run.ctx->last_error, c.error);
  EXPECT_EQ(run.ctx->error_text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarScriptMistake,
    ::testing::Values(
        MistakeCase{"UnknownAction", "x {Go|nowhere} {Ok|home}", project_error::kButtonLayoutError,
                    "{Go|nowhere} {Ok|home}"},
        MistakeCase{"EmptyAction", "{Go|}", project_error::kButtonLayoutError, "{Go|}"},
        MistakeCase{"HatBeforeADigit", "{^1go|home}", project_error::kButtonLayoutError, "{^1go|home}"},
        MistakeCase{"HatAtTheEnd", "ab{x^", project_error::kButtonLayoutError, "{x^"},
        MistakeCase{"NoBar", "{Help home}", project_error::kButtonLayoutError, "{Help home}"},
        MistakeCase{"NoClosingBrace", "{Help|home", project_error::kButtonLayoutError, "{Help|home"},
        MistakeCase{"SecondButtonWrong", "{A|home}{B|3-0}", project_error::kButtonLayoutError, "{B|3-0}"},
        MistakeCase{"EmptyLabel", "xy{|home} z", project_error::kErrorInButton, "{"},
        MistakeCase{"BraceInsideTheLabel", "{He}lp|home}", project_error::kErrorInButton, "{He"}),
    [](const ::testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

TEST(BarScript, JumpToAnEventCardBecomesAnEvent) {
  ProjectRun run;
  ASSERT_TRUE(run.build("document DEMO\ntopic 3\ncard 0\n  line \"x\"\n"
                        "action-block\n  list 3 1\n    JUMP 3 0\n"))
      << run.error;
  ASSERT_TRUE(run.open());
  std::vector<BarButton> buttons = buttons_of(run, top_bar("{Go|3-2}{Text|3-1}{Menu|menu}"));
  ASSERT_TRUE(check_button_targets(*run.ctx, run.project, buttons)) << run.ctx->last_error;
  EXPECT_EQ(buttons[0].command, keyword::kEvent);
  EXPECT_EQ(buttons[0].target_card, 2);
  EXPECT_EQ(buttons[1].command, keyword::kJump);
  EXPECT_EQ(buttons[2].command, keyword::kMenu);

  buttons = buttons_of(run, top_bar("{Go|3-5}"));
  EXPECT_FALSE(check_button_targets(*run.ctx, run.project, buttons));
  EXPECT_EQ(run.ctx->last_error, project_error::kCardNotCompiled);
  EXPECT_EQ(run.ctx->current_file_name, "3-5.HTX");
}

TEST(KeywordTable, NumbersWordsInAnyCaseAndEmptyEntriesMatchNothing) {
  EXPECT_EQ(keyword_number("jump"), 4);
  EXPECT_EQ(keyword_number("Id"), 116);
  EXPECT_EQ(keyword_number("CBARSCR"), 114);
  EXPECT_EQ(keyword_number(":"), 34);
  EXPECT_EQ(keyword_number(""), -1);
  EXPECT_EQ(keyword_number("JUMPS"), -1);
  for (int n : {0, 86, 88}) EXPECT_TRUE(keyword_name(n).empty()) << n;
  for (int n = 1; n < kKeywordCount; ++n)
    if (!keyword_name(n).empty()) {
      EXPECT_EQ(keyword_number(keyword_name(n)), n) << keyword_name(n);
    }
}

}  // namespace
}  // namespace htx
