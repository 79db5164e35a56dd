// The card on the screen, remembered while another one is loaded (printing
// a card's print reference, or the card a PRINT action names) and put back
// afterwards, with the references a picture card took from its content.
#pragma once

#include <array>
#include <cstdint>

#include "engine/document/card_ref.h"
#include "engine/document/document_state.h"

namespace htx {

struct Context;

class ShownCard {
 public:
  explicit ShownCard(Context& ctx);
  CardRef ref() const { return {topic_, uint8_t(card_)}; }
  // Makes `card` the current card for reading its text; false (last_error
  // set) when it cannot be found or read.
  bool load(CardRef card);
  // Puts the remembered card back; false when it cannot be read again.
  bool restore();

 private:
  Context& ctx_;
  int16_t topic_, card_, type_, top_line_, line_count_, label_count_, section_count_;
  uint16_t flags_, record_length_;
  std::array<uint16_t, kMaxSections> section_size_;
  std::array<int16_t, kMaxSections> section_lines_;
  std::array<uint8_t, kMaxSections> section_method_;
  std::array<uint32_t, kMaxSections> section_pos_;
  std::array<CardRef, 7> refs_;
  std::array<char, kCardTitleMax + 1> title_;
  std::array<uint8_t, kMaxLabels> label_id_;
  std::array<int16_t, kMaxLabels> label_line_;
  uint32_t body_pos_;
};

}  // namespace htx
