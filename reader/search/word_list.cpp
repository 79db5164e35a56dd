#include "reader/search/word_list.h"

#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"

namespace htx {

namespace {

bool holds_word(const SearchSession& s, int row) {
  return row >= 0 && row < int(s.rows.size()) && s.rows[size_t(row)].hits > 0;
}

void set_row(Context& ctx, SearchSession& s, const ListPlace& at, int row) {
  const int old = s.list_row;
  s.list_row = row;
  draw_list_row(ctx, s, at, old);
  draw_list_row(ctx, s, at, row);
}

bool begins_with(std::string_view word, std::string_view prefix) { return word.substr(0, prefix.size()) == prefix; }

void reload_from(Context& ctx, SearchSession& s, const ListPlace& at, const WordEntry& first) {
  s.rows = words_from(ctx, s.index, first, kListRows);
  s.list_row = 0;
  draw_list(ctx, s, at);
}

// The first row from `from` to `to` (exclusive) whose word begins with the
// keyword, or -1.
int row_beginning_with(const SearchSession& s, std::string_view keyword, int from, int to) {
  for (int row = from; row < to; ++row)
    if (holds_word(s, row) && begins_with(s.rows[size_t(row)].word, keyword)) return row;
  return -1;
}

}  // namespace

void draw_list_row(Context& ctx, const SearchSession& s, const ListPlace& at, int row) {
  if (row < 0 || row >= kListRows) return;
  const uint16_t attr = colour(ctx, row == s.list_row ? kMenuSelectionBar : kMenuText);
  const int screen_row = at.top + row;
  fill_blank(ctx, screen_row, at.left, at.right - at.left + 1, attr);
  if (!holds_word(s, row)) return;
  const WordEntry& w = s.rows[size_t(row)];
  put_text(ctx, screen_row, at.left, attr, std::string_view(w.word).substr(0, size_t(at.word_width)));
  const std::string count = std::to_string(w.hits);
  put_text(ctx, screen_row, at.right - int(count.size()) + 1, attr, count);
}

void draw_list(Context& ctx, const SearchSession& s, const ListPlace& at) {
  for (int row = 0; row < kListRows; ++row) draw_list_row(ctx, s, at, row);
}

const WordEntry* highlighted_word(const SearchSession& s) {
  return holds_word(s, s.list_row) ? &s.rows[size_t(s.list_row)] : nullptr;
}

bool list_down(Context& ctx, SearchSession& s, const ListPlace& at) {
  if (s.list_row == kListRows - 1 && holds_word(s, s.list_row)) {
    const auto next = next_word(ctx, s.index, s.rows.back());
    if (!next) return false;
    s.rows.erase(s.rows.begin());
    s.rows.push_back(*next);
    draw_list(ctx, s, at);
    return true;
  }
  if (!holds_word(s, s.list_row + 1)) return false;
  set_row(ctx, s, at, s.list_row + 1);
  return true;
}

bool list_up(Context& ctx, SearchSession& s, const ListPlace& at) {
  if (s.list_row == 0 && holds_word(s, 0)) {
    const auto previous = previous_word(ctx, s.index, s.rows.front());
    if (!previous) return false;
    s.rows.insert(s.rows.begin(), *previous);
    if (int(s.rows.size()) > kListRows) s.rows.pop_back();
    draw_list(ctx, s, at);
    return true;
  }
  if (s.list_row == 0) return false;
  set_row(ctx, s, at, s.list_row - 1);
  return true;
}

bool list_page_up(Context& ctx, SearchSession& s, const ListPlace& at) {
  if (s.list_row > 0) {
    set_row(ctx, s, at, 0);
    return true;
  }
  int fetched = 0;
  while (fetched < kListRows && holds_word(s, 0)) {
    const auto previous = previous_word(ctx, s.index, s.rows.front());
    if (!previous) break;
    s.rows.insert(s.rows.begin(), *previous);
    if (int(s.rows.size()) > kListRows) s.rows.pop_back();
    ++fetched;
  }
  if (fetched == 0) {
    beep(ctx);
    return false;
  }
  draw_list(ctx, s, at);
  return true;
}

bool list_page_down(Context& ctx, SearchSession& s, const ListPlace& at) {
  if (s.list_row < kListRows - 1) {
    int last = s.list_row;
    while (holds_word(s, last + 1) && last + 1 < kListRows) ++last;
    if (last == s.list_row) return false;
    set_row(ctx, s, at, last);
    return true;
  }
  int fetched = 0;
  while (fetched < kListRows && !s.rows.empty()) {
    const auto next = next_word(ctx, s.index, s.rows.back());
    if (!next) break;
    s.rows.erase(s.rows.begin());
    s.rows.push_back(*next);
    ++fetched;
  }
  if (fetched == 0) {
    beep(ctx);
    return false;
  }
  s.list_row = kListRows - 1;
  draw_list(ctx, s, at);
  return true;
}

void follow_keyword(Context& ctx, SearchSession& s, const ListPlace& at, std::string_view keyword) {
  if (keyword.empty()) return;
  const int old = s.list_row;
  if (keyword.size() == 1) {
    const int group = word_group(uint8_t(keyword[0]));
    const WordEntry* now = highlighted_word(s);
    if (now && now->group == group) return;
    for (int row = 0; row < kListRows; ++row)
      if (holds_word(s, row) && s.rows[size_t(row)].group == group) return set_row(ctx, s, at, row);
    if (!s.index.groups[size_t(group)].has_words()) return beep(ctx);
    if (const auto first = first_word_from(ctx, s.index, group)) reload_from(ctx, s, at, *first);
    return;
  }
  const WordEntry* now = highlighted_word(s);
  if (now && begins_with(now->word, keyword)) return;
  const bool above = !now || keyword > std::string_view(now->word);
  const int row = above ? row_beginning_with(s, keyword, old + 1, kListRows) : row_beginning_with(s, keyword, 0, old);
  if (row >= 0) return set_row(ctx, s, at, row);
  if (const auto found = find_word(ctx, s.index, keyword)) {
    // The word already highlighted is no change.
    if (now && found->group == now->group && found->block == now->block && found->position == now->position) return;
    reload_from(ctx, s, at, *found);
  }
}

}  // namespace htx
