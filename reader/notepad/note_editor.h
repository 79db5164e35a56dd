// The notepad's editing rules over one note's text grid (99 rows of 76
// characters, lines padded with blanks): where the cursor goes and what
// each editing key does to the text. No drawing and no keys here, so the
// rules can be tested on their own; notepad_window.h turns keys into these
// calls and draws what they changed.
#pragma once

#include "reader/notes/note_files.h"

namespace htx::notes {

constexpr int kViewRows = 9;   // text rows the window shows
constexpr int kTabWidth = 4;

class NoteEditor {
 public:
  explicit NoteEditor(NoteText& text) : text_(text) {}

  // The grid row and column of the cursor, and the first row shown.
  int row() const { return first_ + view_row_; }
  int column() const { return column_; }
  int first_row() const { return first_; }
  int view_row() const { return view_row_; }
  bool insert_mode() const { return insert_; }
  void toggle_insert() { insert_ = !insert_; }
  // Back to the top left, as after a note is loaded or made.
  void reset();
  // Puts the cursor on a row of the view and a column (a click).
  void place(int view_row, int column);

  // Cursor movements; none changes the text.
  void left();
  void right();
  void up();
  void down();
  void page_up();
  void page_down();
  void window_top() { view_row_ = 0; }
  void window_bottom() { view_row_ = kViewRows - 1; }
  void line_start() { column_ = 0; }
  void line_end();
  void word_left();
  void word_right();
  void note_start();
  void note_end();
  void scroll_view_up();
  void scroll_view_down();

  // Edits: each returns whether the text changed (the note is then
  // modified). False also when the edit had no room (the grid is full).
  bool type(char ch);
  bool backspace();
  bool delete_char();
  bool delete_word_right();
  bool delete_word_left();
  bool delete_to_line_end();
  bool new_line();
  bool tab();
  void back_tab();

 private:
  using Row = std::array<char, kTextColumns>;
  Row& line(int r) { return text_.rows[static_cast<size_t>(r)]; }
  int line_length(int r) const;  // up to the last non-blank character
  bool blank_at(int r, int c) const { return text_.rows[size_t(r)][size_t(c)] == ' '; }
  // The cell after the last non-blank character of the grid.
  void end_of_text(int& r, int& c) const;
  void go_to(int r, int c);  // scrolls the view to keep the row shown
  bool open_line_below(int r);  // false when the last row holds text
  void remove_line(int r);
  void delete_cells(int r, int c, int count);
  void wrap_last_word(int r);

  NoteText& text_;
  int first_ = 0;
  int view_row_ = 0;
  int column_ = 0;
  bool insert_ = true;
};

}  // namespace htx::notes
