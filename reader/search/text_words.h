// The word index of a document that brings none, built in memory from its
// text cards: a word is a longest run of letters (a-z, A-Z and the code page
// 437 letters from 80h up) and digits in the text a reader sees on a card
// (link texts included, titles and bars not), lower case by the ASCII rule,
// at most 80 characters; its hits are the card and line of each occurrence.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/content/card_line.h"
#include "reader/search/index_writer.h"

namespace htx {

struct Context;

// Calls `word` for each word of a decoded line, in order.
void for_each_word(const CardLine& line, const std::function<void(std::string_view)>& word);

// Collects the words of every text card of the open document. The current
// card is located again afterwards, at the same top line. False (last_error
// set) when a card cannot be read.
bool collect_document_words(Context& ctx, std::vector<IndexedWord>& words);

}  // namespace htx
