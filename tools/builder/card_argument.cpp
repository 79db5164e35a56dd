#include "tools/builder/card_argument.h"

#include <charconv>

namespace htx::build {

namespace {

std::optional<long> whole_number(std::string_view text, long lo, long hi) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<CardRef> parse_card_argument(std::string_view first, const char* second, int& used) {
  used = 0;
  const size_t dash = first.find('-');
  if (dash != std::string_view::npos) {
    const auto topic = whole_number(first.substr(0, dash), 1, 9999);
    const auto card = whole_number(first.substr(dash + 1), 1, 256);
    if (!topic || !card) return std::nullopt;
    used = 1;
    return CardRef{int16_t(*topic), uint8_t(*card - 1)};
  }
  const auto topic = whole_number(first, 1, 9999);
  const auto card = second ? whole_number(second, 0, 255) : std::nullopt;
  if (!topic || !card) return std::nullopt;
  used = 2;
  return CardRef{int16_t(*topic), uint8_t(*card)};
}

}  // namespace htx::build
