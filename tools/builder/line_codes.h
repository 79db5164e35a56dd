// A stored card text line taken apart into what a reader sees: plain
// characters and the codes (links with their targets, labels, hilites,
// fields, literal bytes). The inspector prints the pieces in the brace
// notation; the builder's checks measure them and follow their targets.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/document/card_ref.h"

namespace htx::build {

struct LinePiece {
  enum class Kind { character, literal, link, label, hilite, input_field, output_field, damaged };
  Kind kind = Kind::character;
  uint8_t byte = 0;             // character, literal
  uint16_t code = 0;            // link: the code word ('D', or two letters)
  uint8_t target_kind = 0;      // link: 1 line, 2 label, 3 card, 4 card line, 5 card label
  CardRef card;                 // link kinds 3 to 5
  uint16_t line = 0;            // link kinds 1 and 4
  uint8_t label = 0;            // link kinds 2 and 5, 1-based
  std::string_view text;        // link, label, hilite
  uint16_t field = 0;           // input and output fields
  uint8_t width = 0;            // input and output fields
};

// The pieces of a line in order; a code cut short ends the list with a
// damaged piece.
std::vector<LinePiece> line_pieces(std::string_view bytes);

// How many screen columns the line takes (codes are drawn as their text,
// fields as their width).
size_t shown_width(const std::vector<LinePiece>& pieces);

// A link whose target names a card to go to (an action link's target is the
// key of an action list instead).
bool links_to_card(const LinePiece& piece);

}  // namespace htx::build
