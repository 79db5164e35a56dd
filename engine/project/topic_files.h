// The compiled card files of a project, one per topic: a 40-byte prefix,
// then one 14-byte entry per card number, then the card records. They take
// the place of a document's directory in the simulator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/project/project.h"

namespace htx {

struct Context;

constexpr size_t kTopicFilePrefixBytes = 40;
constexpr size_t kCardEntryBytes = 14;
constexpr uint8_t kEventCardFlag = 0x80;
constexpr uint8_t kActionListMarker = 3;  // an Event card's record begins so

// One card's entry (32-bit values little-endian).
struct CardEntry {
  uint32_t body_pos = 0;  // 0: not compiled; the text sections, or the whole record
  uint32_t head_pos = 0;  // the record when the text is stored apart; 0: at body_pos
  uint32_t end_pos = 0;   // end of the record
  uint8_t flags = 0;

  bool compiled() const { return body_pos != 0; }
  bool single_block() const { return head_pos == 0; }
  bool event_card() const { return single_block() && (flags & kEventCardFlag); }
};

CardEntry decode_card_entry(const uint8_t* bytes);
void encode_card_entry(const CardEntry& entry, uint8_t* bytes);
// Where the entry of a card (index from 0) stands in its topic file.
constexpr uint32_t card_entry_offset(int card_index) {
  return uint32_t(kTopicFilePrefixBytes + kCardEntryBytes * card_index);
}

// Finds a card (index from 0) through its topic's file: the card's body_pos
// with the card record in work_buffer (card_record_length bytes), and, but
// for an Event card, the topic file held as the document state's card file
// with card_body_pos and card_file_length set as the card loader needs. `single_block` tells a record that holds its content (a picture
// card or an Event card's action list). 0 with 16 for a card not compiled
// (no topic file, or body_pos 0; current_file_name then names the card as
// "12-5.HTX"), 5 for an entry or record that cannot be read or a record
// longer than 12 288 bytes, or the file services' error.
uint32_t locate_sim_card(Context& ctx, Project& project, int topic, int card_index, bool& single_block);

// 1 for an Event card, 0 for an ordinary card, -1 with last_error (16, 5 or
// the file services' error) when it cannot be told. The card counts from 1.
int card_is_event(Context& ctx, const Project& project, int topic, int card_number);

// Closes the topic file the document state holds (shutdown does so too).
void close_topic_file(Context& ctx, Project& project);

}  // namespace htx
