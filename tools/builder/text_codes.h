// Encodes the codes inside card text lines: links with their targets,
// labels, hilites, input and output fields and literal line feeds. A code is
// the byte 10, a 16-bit code word (a letter, or two), then its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/document/card_ref.h"

namespace htx::build {

struct LinkTarget {
  uint8_t kind = 3;  // 1 line, 2 label, 3 card, 4 card and line, 5 card and label
  CardRef card;
  uint16_t line = 0;
  uint8_t label = 1;  // 1-based

  static LinkTarget to_line(uint16_t line) { return {1, {}, line, 1}; }
  static LinkTarget to_label(uint8_t label) { return {2, {}, 0, label}; }
  static LinkTarget to_card(CardRef card) { return {3, card, 0, 1}; }
  static LinkTarget to_card_line(CardRef card, uint16_t line) { return {4, card, line, 1}; }
  static LinkTarget to_card_label(CardRef card, uint8_t label) { return {5, card, 0, label}; }
};

constexpr uint8_t kCodeOpener = 10;

// code: 'D' door, 'N' note, 'G' graphic, 'A' action, 'U' action-coloured, or a
// two-letter code word (high letter shown, low letter followed).
std::string link_code(uint16_t code, const LinkTarget& target, std::string_view text);
std::string label_code(std::string_view text);
std::string hilite_code(std::string_view text);
std::string input_field_code(uint16_t field, uint8_t width);
std::string output_field_code(uint16_t field, uint8_t width);
std::string literal_byte(uint8_t byte);

}  // namespace htx::build
