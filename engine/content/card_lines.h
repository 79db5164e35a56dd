// Reading the current card's lines one after another, for printing and
// copying, without touching the text slots the window is drawn from (a
// picture card's running action list lives in one of them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/document/document_state.h"

namespace htx {

struct Context;

class CardLines {
 public:
  explicit CardLines(Context& ctx) : ctx_(ctx) {}
  // The stored bytes of `line` (without its length byte); lines are read
  // fastest in order. False when the card has no such line or its section
  // cannot be read (last_error then says why).
  bool line(int line, std::span<const uint8_t>& bytes);

 private:
  bool load(int section);

  Context& ctx_;
  std::array<uint8_t, kTextSlotBytes> text_{};
  size_t length_ = 0;
  int section_ = -1;
  int first_line_ = 0;  // the section's first card line
  int at_line_ = 0;     // the line that starts at `offset_`
  size_t offset_ = 0;
};

}  // namespace htx
