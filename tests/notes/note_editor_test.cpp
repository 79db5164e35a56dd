// The notepad's editing rules on the text grid: cursor moves, line ends,
// words, the right edge and the grid's last row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "reader/notepad/note_editor.h"

namespace htx::notes {
namespace {

NoteText text_of(std::initializer_list<std::string> lines) {
  NoteText text;
  int row = 0;
  for (const std::string& line : lines) std::memcpy(text.rows[size_t(row++)].data(), line.data(), line.size());
  return text;
}

std::vector<std::string> rows_of(const NoteText& text, int count) {
  std::vector<std::string> rows;
  for (int r = 0; r < count; ++r) rows.push_back(text.row(r));
  return rows;
}

void type(NoteEditor& e, std::string_view chars) {
  for (char c : chars) e.type(c);
}

// A line of `n` characters: words of four letters with blanks between.
std::string words_line(int n) {
  std::string line;
  while (int(line.size()) < n) line += line.size() % 5 == 4 ? ' ' : 'w';
  return line;
}

struct EditCase {
  const char* name;
  std::initializer_list<std::string> before;
  int row, column;
  std::function<void(NoteEditor&)> keys;
  std::vector<std::string> after;  // the first rows
  int cursor_row, cursor_column;
};

TEST(NoteEditor, EditingKeysChangeTheTextAsTheRulesSay) {
  const std::string full = words_line(76);  // "wwww wwww ... wwww w"
  const std::string last_word_at_end = words_line(70) + "wwwww";  // 75 characters
  const EditCase cases[] = {
      {"InsertMovesTheRestRight", {"abcd"}, 0, 2, [](NoteEditor& e) { type(e, "XY"); }, {"abXYcd"}, 0, 4},
      {"OverwriteReplaces", {"abcd"}, 0, 1, [](NoteEditor& e) { e.toggle_insert(); type(e, "XY"); }, {"aXYd"}, 0, 3},
      {"OverwriteAtTheLastColumnStaysThere", {""}, 0, 75,
       [](NoteEditor& e) { e.toggle_insert(); type(e, "ab"); }, {std::string(75, ' ') + "b"}, 0, 75},
      {"EnterSplitsTheLine", {"one two", "next"}, 0, 3, [](NoteEditor& e) { e.new_line(); },
       {"one", " two", "next"}, 1, 0},
      {"EnterInOverwriteOnlyMoves", {"one two", "next"}, 0, 3,
       [](NoteEditor& e) { e.toggle_insert(); e.new_line(); }, {"one two", "next"}, 1, 0},
      {"BackspaceDeletesLeft", {"abcd"}, 0, 2, [](NoteEditor& e) { e.backspace(); }, {"acd"}, 0, 1},
      {"BackspaceAtTheStartNeverJoinsLines", {"above", "below"}, 1, 0,
       [](NoteEditor& e) { e.backspace(); }, {"above", "below"}, 0, 5},
      {"DelShiftsTheRestLeft", {"abcd"}, 0, 1, [](NoteEditor& e) { e.delete_char(); }, {"acd"}, 0, 1},
      {"DelOnABlankLineRemovesIt", {"one", "", "three"}, 1, 0, [](NoteEditor& e) { e.delete_char(); },
       {"one", "three", ""}, 1, 0},
      {"CtrlEnterBlanksToTheLineEnd", {"keep this", "x"}, 0, 4, [](NoteEditor& e) { e.delete_to_line_end(); },
       {"keep", "x"}, 0, 4},
      {"CtrlEnterInColumnZeroRemovesTheLine", {"one", "two", "three"}, 1, 0,
       [](NoteEditor& e) { e.delete_to_line_end(); }, {"one", "three", ""}, 1, 0},
      {"CtrlTDeletesTheWordAndItsBlanks", {"one two  three"}, 0, 4, [](NoteEditor& e) { e.delete_word_right(); },
       {"one three"}, 0, 4},
      {"CtrlTOnBlanksDeletesUpToTheNextWord", {"one   two"}, 0, 3, [](NoteEditor& e) { e.delete_word_right(); },
       {"onetwo"}, 0, 3},
      {"CtrlBackspaceDeletesTheWordLeft", {"one two three"}, 0, 8, [](NoteEditor& e) { e.delete_word_left(); },
       {"one three"}, 0, 4},
      {"TabInsertsBlanksToTheNextStop", {"ab"}, 0, 1, [](NoteEditor& e) { e.tab(); }, {"a   b"}, 0, 4},
      {"TabPastTheLastStopActsAsEnter", {"x"}, 0, 74, [](NoteEditor& e) { e.tab(); }, {"x", ""}, 1, 0},
      {"ShiftTabGoesBackToTheStop", {"abcdefgh"}, 0, 6, [](NoteEditor& e) { e.back_tab(); }, {"abcdefgh"}, 0, 4},
      // The typed character fills the line: its last word goes to the
      // next line, which has room, and the cursor follows.
      {"AFullLineWrapsItsLastWordToTheNextLine", {last_word_at_end, "next"}, 0, 75,
       [](NoteEditor& e) { e.type('Z'); }, {words_line(69), "wwwwwZ next"}, 1, 6},
      // No room below: a new line opens for the word.
      {"AFullLineOpensALineWhenTheNextIsFull", {last_word_at_end, full}, 0, 75,
       [](NoteEditor& e) { e.type('Z'); }, {words_line(69), "wwwwwZ", full}, 1, 6},
      // Typing in the middle of a full line: the cursor stays, the end wraps.
      {"TypingInsideAFullLineWrapsTheEndAndKeepsTheCursor", {full, ""}, 0, 0,
       [](NoteEditor& e) { e.type('Z'); }, {"Z" + full.substr(0, 74), "w"}, 0, 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    NoteText text = text_of(c.before);
    NoteEditor e(text);
    for (int r = 0; r < c.row; ++r) e.down();
    e.place(e.view_row(), c.column);
    c.keys(e);
    EXPECT_EQ(rows_of(text, int(c.after.size())), c.after);
    EXPECT_EQ(e.row(), c.cursor_row);
    EXPECT_EQ(e.column(), c.cursor_column);
  }
}

TEST(NoteEditor, WordsAreCrossedOverLineEndsButNeverPastTheText) {
  NoteText text = text_of({"alpha beta", "", "  gamma"});
  NoteEditor e(text);
  e.word_right();
  EXPECT_EQ(e.column(), 6);  // on "beta"
  e.word_right();            // over "beta", then the blanks and the empty line
  EXPECT_EQ(e.row(), 2);
  EXPECT_EQ(e.column(), 2);
  e.word_right();            // the end of the text
  EXPECT_EQ(e.row(), 2);
  EXPECT_EQ(e.column(), 7);
  e.word_right();
  EXPECT_EQ(e.column(), 7);
  e.word_left();
  EXPECT_EQ(e.column(), 2);
  e.word_left();  // back over the blanks to "beta"
  EXPECT_EQ(e.row(), 0);
  EXPECT_EQ(e.column(), 6);
  e.note_end();
  EXPECT_EQ(e.row(), 2);
  EXPECT_EQ(e.column(), 7);
  e.note_start();
  EXPECT_EQ(e.row(), 0);
  EXPECT_EQ(e.column(), 0);
}

TEST(NoteEditor, TheViewScrollsAndTheLastRowIsTheLast) {
  NoteText text;
  NoteEditor e(text);
  for (int i = 0; i < 12; ++i) e.down();
  EXPECT_EQ(e.row(), 12);
  EXPECT_EQ(e.first_row(), 4);  // the cursor on the window's bottom row
  e.page_down();
  EXPECT_EQ(e.row(), 21);
  e.page_up();
  e.page_up();
  EXPECT_EQ(e.row(), 3);
  EXPECT_EQ(e.first_row(), 0);
  e.window_bottom();
  EXPECT_EQ(e.row(), 8);
  e.scroll_view_down();  // the view moves, the cursor keeps its line
  EXPECT_EQ(e.first_row(), 1);
  EXPECT_EQ(e.row(), 8);
  for (int i = 0; i < 200; ++i) e.down();
  EXPECT_EQ(e.row(), 98);
  EXPECT_FALSE(e.new_line());  // no 100th line
  EXPECT_EQ(e.row(), 98);
  for (int i = 0; i < 20; ++i) e.page_down();
  EXPECT_EQ(e.row(), 98);
  EXPECT_EQ(e.first_row(), 90);
}

TEST(NoteEditor, AFullGridRefusesWhatWouldPushTextOffItsEnd) {
  NoteText text;
  for (auto& row : text.rows) row[0] = 'x';
  NoteEditor e(text);
  EXPECT_FALSE(e.new_line());  // the last row holds text
  EXPECT_EQ(text.row(98), "x");
  EXPECT_EQ(e.row(), 0);
}

}  // namespace
}  // namespace htx::notes
