// One card record: for a text card its header part (line count, prologue,
// section entries, labels) followed by its sections; for a picture card its
// stored content.
#pragma once

#include <string>

#include "tools/builder/document_plan.h"

namespace htx::build {

// Card record flag bits.
constexpr uint16_t kCardWideHeaderLength = 1u << 0;
constexpr uint16_t kCardWideLineCount = 1u << 1;
constexpr uint16_t kCardFirstRefBit = 2;  // bits 2..8: the seven references
constexpr uint16_t kCardTitle = 1u << 9;
constexpr uint16_t kCardScroll = 1u << 10;
constexpr uint16_t kCardSectionCount = 1u << 11;
constexpr uint16_t kCardLabels = 1u << 12;

// The prologue: present references and the title; `xor_title` for text cards.
Bytes card_prologue(const CardPlan& card, uint16_t& flags, bool xor_title);

// The whole record with its sections; false and a reason when the card
// cannot be stored.
bool write_card_record(const CardPlan& card, Bytes& out, std::string& error);

}  // namespace htx::build
