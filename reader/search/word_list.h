// The search dialog's word list: ten rows of words with their hit counts,
// one of them highlighted, scrolled through the index a word or a page at a
// time, and kept in step with the keyword as it is typed.
#pragma once

#include <string_view>

#include "reader/search/search_session.h"

namespace htx {

struct Context;

// Where the list stands on the screen.
struct ListPlace {
  int top = 7;
  int left = 16;
  int right = 63;  // the hit counts end here
  int word_width = 40;
};

void draw_list_row(Context& ctx, const SearchSession& s, const ListPlace& at, int row);
void draw_list(Context& ctx, const SearchSession& s, const ListPlace& at);

// The highlighted word, when the highlighted row holds one.
const WordEntry* highlighted_word(const SearchSession& s);

// List moves (the dialog's list codes); false when nothing moved.
bool list_down(Context& ctx, SearchSession& s, const ListPlace& at);
bool list_up(Context& ctx, SearchSession& s, const ListPlace& at);
bool list_page_up(Context& ctx, SearchSession& s, const ListPlace& at);
bool list_page_down(Context& ctx, SearchSession& s, const ListPlace& at);

// Follows the keyword after it changed: the row to highlight, or the list
// reloaded where the keyword's words are.
void follow_keyword(Context& ctx, SearchSession& s, const ListPlace& at, std::string_view keyword);

}  // namespace htx
