// What printing and copying make of card text: a line as the reader shows
// it (link and label texts plain, fields with their current values), cut
// to a marked block where one is printed, and the printer's setup string
// turned into its bytes.
#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace htx {

struct Context;
struct DocumentState;

// A block of the current card marked on the screen: card lines and screen
// columns of its first and last cells, in reading order.
struct MarkedBlock {
  int start_line = 0;
  int start_col = 0;
  int end_line = 0;
  int end_col = 0;
};

// The part of a line that is printed: the characters from position `from`
// to position `to` inclusive, counted from the card window's first text
// column.
struct LineCut {
  int from = 0;
  int to = INT_MAX;
};

// The lines of the current card that are printed (or copied), and where
// the first and last are cut.
struct PrintRange {
  int first = 0;
  int last = -1;
  LineCut first_cut;
  LineCut last_cut;

  LineCut cut_of(int line) const {
    return {line == first ? first_cut.from : 0, line == last ? last_cut.to : INT_MAX};
  }
};

// Every line, or those of `block` (a block reaching past the text ends
// with the text, uncut).
PrintRange print_range(const DocumentState& doc, const MarkedBlock* block);

// The characters a stored line shows, in code page 437: ordinary bytes,
// the visible text of links and labels, each field's current text; a code
// the reader does not know ends the line there.
std::string shown_line_text(Context& ctx, std::span<const uint8_t> line);

// Appends the printed form of a stored line to `out`: its shown text cut
// to `cut`, then CR LF. Returns the number of bytes appended.
size_t print_line(Context& ctx, std::span<const uint8_t> line, std::string& out, LineCut cut = {});

// "27,88,87": each run of digits (the fourth and later digits ignored)
// ended by a comma or the end gives one byte when its value is 1 to 255;
// any other character is passed over.
std::vector<uint8_t> setup_string_bytes(std::string_view setup);

}  // namespace htx
