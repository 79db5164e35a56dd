#include "reader/notepad/note_editor.h"

#include <algorithm>
#include <string>

namespace htx::notes {

namespace {

constexpr int kLastRow = kTextRows - 1;
constexpr int kLastColumn = kTextColumns - 1;

}  // namespace

void NoteEditor::reset() { first_ = view_row_ = column_ = 0; }

void NoteEditor::place(int view_row, int column) {
  view_row_ = std::clamp(view_row, 0, kViewRows - 1);
  column_ = std::clamp(column, 0, kLastColumn);
}

int NoteEditor::line_length(int r) const {
  const auto& cells = text_.rows[size_t(r)];
  for (int c = kLastColumn; c >= 0; --c)
    if (cells[size_t(c)] != ' ') return c + 1;
  return 0;
}

void NoteEditor::end_of_text(int& r, int& c) const {
  for (r = kLastRow; r >= 0; --r) {
    const int length = line_length(r);
    if (length == 0) continue;
    c = length;
    if (c > kLastColumn) {
      // The cell after a full line is the next line's first, when there is one.
      if (r < kLastRow) ++r, c = 0;
      else c = kLastColumn;
    }
    return;
  }
  r = c = 0;
}

void NoteEditor::go_to(int r, int c) {
  r = std::clamp(r, 0, kLastRow);
  column_ = std::clamp(c, 0, kLastColumn);
  if (r < first_) first_ = r;
  if (r >= first_ + kViewRows) first_ = r - kViewRows + 1;
  view_row_ = r - first_;
}

void NoteEditor::left() {
  if (column_ > 0) --column_;
}

void NoteEditor::right() {
  if (column_ < kLastColumn) ++column_;
}

void NoteEditor::up() {
  if (view_row_ > 0) --view_row_;
  else if (first_ > 0) --first_;
}

void NoteEditor::down() {
  if (row() >= kLastRow) return;
  if (view_row_ < kViewRows - 1) ++view_row_;
  else ++first_;
}

void NoteEditor::page_up() {
  const int target = std::max(0, row() - kViewRows);
  first_ = std::max(0, first_ - kViewRows);
  view_row_ = std::clamp(target - first_, 0, kViewRows - 1);
}

void NoteEditor::page_down() {
  const int target = std::min(kLastRow, row() + kViewRows);
  first_ = std::min(kTextRows - kViewRows, first_ + kViewRows);
  view_row_ = std::clamp(target - first_, 0, kViewRows - 1);
}

void NoteEditor::line_end() { column_ = std::min(kLastColumn, line_length(row())); }

void NoteEditor::word_right() {
  int end_row, end_col;
  end_of_text(end_row, end_col);
  const int end = end_row * kTextColumns + end_col;
  int at = row() * kTextColumns + column_;
  auto blank = [this](int cell) { return blank_at(cell / kTextColumns, cell % kTextColumns); };
  while (at < end && !blank(at)) ++at;
  while (at < end && blank(at)) ++at;
  if (at > row() * kTextColumns + column_) go_to(at / kTextColumns, at % kTextColumns);
}

void NoteEditor::word_left() {
  int at = row() * kTextColumns + column_;
  auto blank = [this](int cell) { return blank_at(cell / kTextColumns, cell % kTextColumns); };
  if (at > 0) --at;
  while (at > 0 && blank(at)) --at;
  while (at % kTextColumns > 0 && !blank(at - 1)) --at;
  go_to(at / kTextColumns, at % kTextColumns);
}

void NoteEditor::note_start() { go_to(0, 0); }

void NoteEditor::note_end() {
  int r, c;
  end_of_text(r, c);
  go_to(r, c);
}

void NoteEditor::scroll_view_up() {
  if (first_ == 0) return;
  --first_;
  if (view_row_ < kViewRows - 1) ++view_row_;
}

void NoteEditor::scroll_view_down() {
  if (first_ >= kTextRows - kViewRows) return;
  ++first_;
  if (view_row_ > 0) --view_row_;
}

void NoteEditor::delete_cells(int r, int c, int count) {
  Row& l = line(r);
  std::copy(l.begin() + c + count, l.end(), l.begin() + c);
  std::fill(l.end() - count, l.end(), ' ');
}

bool NoteEditor::open_line_below(int r) {
  if (r >= kLastRow || line_length(kLastRow) > 0) return false;
  for (int i = kLastRow; i > r + 1; --i) line(i) = line(i - 1);
  line(r + 1).fill(' ');
  return true;
}

void NoteEditor::remove_line(int r) {
  for (int i = r; i < kLastRow; ++i) line(i) = line(i + 1);
  line(kLastRow).fill(' ');
}

bool NoteEditor::type(char ch) {
  const int r = row(), c = column_;
  Row& l = line(r);
  if (!insert_) {
    l[size_t(c)] = ch;
    if (c < kLastColumn) ++column_;
    return true;
  }
  // The line as it would be with the character in: one cell longer.
  std::string s(l.begin(), l.end());
  s.insert(size_t(c), 1, ch);
  const int cursor = c + 1;
  if (s[kLastColumn] == ' ' && s[kTextColumns] == ' ') {
    std::copy(s.begin(), s.begin() + kTextColumns, l.begin());
    column_ = cursor;
    return true;
  }
  // The line is full: its last word goes to the next line.
  const size_t last = s.find_last_not_of(' ');
  const size_t blank = s.rfind(' ', last);
  size_t start = blank == std::string::npos ? 0 : blank + 1;
  if (start == 0) start = kLastColumn;  // one word fills the line: cut it there
  const std::string word = s.substr(start, last - start + 1);
  if (r >= kLastRow) return false;
  const int next_length = line_length(r + 1);
  const bool joins = kTextColumns - next_length >= int(word.size()) + 2;
  if (!joins && !open_line_below(r)) return false;
  std::string next(word);
  if (joins && next_length > 0) next += ' ' + std::string(line(r + 1).begin(), line(r + 1).begin() + next_length);
  next.resize(kTextColumns, ' ');
  s.resize(start);
  s.resize(kTextColumns, ' ');
  std::copy(s.begin(), s.end(), l.begin());
  std::copy(next.begin(), next.end(), line(r + 1).begin());
  if (cursor > int(start)) go_to(r + 1, cursor - int(start));
  else column_ = cursor;
  return true;
}

bool NoteEditor::backspace() {
  if (column_ > 0) {
    --column_;
    delete_cells(row(), column_, 1);
    return true;
  }
  // Lines are never joined: the cursor goes to the end of the line above.
  if (row() > 0) go_to(row() - 1, std::min(kLastColumn, line_length(row() - 1)));
  return false;
}

bool NoteEditor::delete_char() {
  if (line_length(row()) == 0) return delete_to_line_end();
  delete_cells(row(), column_, 1);
  return true;
}

bool NoteEditor::delete_word_right() {
  const int r = row();
  int end = column_;
  if (!blank_at(r, end)) {
    while (end < kTextColumns && !blank_at(r, end)) ++end;
  }
  while (end < kTextColumns && blank_at(r, end)) ++end;
  if (end == column_) return false;
  const bool changed = end <= line_length(r) || column_ < line_length(r);
  delete_cells(r, column_, end - column_);
  return changed;
}

bool NoteEditor::delete_word_left() {
  word_left();
  return delete_word_right();
}

bool NoteEditor::delete_to_line_end() {
  const int r = row();
  if (column_ > 0) {
    const bool changed = line_length(r) > column_;
    std::fill(line(r).begin() + column_, line(r).end(), ' ');
    return changed;
  }
  remove_line(r);
  return true;
}

bool NoteEditor::new_line() {
  const int r = row();
  if (r >= kLastRow) return false;
  if (!insert_) {
    go_to(r + 1, 0);
    return false;
  }
  if (!open_line_below(r)) return false;
  Row& l = line(r);
  std::copy(l.begin() + column_, l.end(), line(r + 1).begin());
  std::fill(l.begin() + column_, l.end(), ' ');
  go_to(r + 1, 0);
  return true;
}

bool NoteEditor::tab() {
  const int target = (column_ / kTabWidth + 1) * kTabWidth;
  if (target > kLastColumn) return new_line();
  const int count = target - column_;
  Row& l = line(row());
  const bool room = std::all_of(l.end() - count, l.end(), [](char c) { return c == ' '; });
  const bool changed = insert_ && room && column_ < line_length(row());
  if (changed) {
    std::copy_backward(l.begin() + column_, l.end() - count, l.end());
    std::fill(l.begin() + column_, l.begin() + target, ' ');
  }
  column_ = target;
  return changed;
}

void NoteEditor::back_tab() {
  if (column_ > 0) column_ = ((column_ - 1) / kTabWidth) * kTabWidth;
}

}  // namespace htx::notes
