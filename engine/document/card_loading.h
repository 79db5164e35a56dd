// Card loading: a card address (topic, card index) becomes the card's record
// in work_buffer, the current-card fields of the DocumentState, and the text
// section holding a wanted line decoded into a text slot.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;

constexpr int kNone = -1;

// Card record flag bits.
constexpr uint16_t kCardWideHeaderLength = 1u << 0;
constexpr uint16_t kCardWideLineCount = 1u << 1;
constexpr int kCardFirstRefBit = 2;  // bits 2..8: origin, more, entry, exit, print, next, prev
constexpr uint16_t kCardHasTitle = 1u << 9;
constexpr uint16_t kCardScrolls = 1u << 10;
constexpr uint16_t kCardSectionCount = 1u << 11;
constexpr uint16_t kCardLabels = 1u << 12;
constexpr uint16_t kCardDrawn = 1u << 15;

constexpr uint8_t kCardMagic = 0xEC;
constexpr uint8_t kTextCard = 1;
constexpr uint8_t kPictureCard = 2;
constexpr uint8_t kMethodXorChain = 1;
constexpr uint8_t kMethodCodec = 16;

// The card's position (its first section; 1 for a picture card), 0 when it
// is not there or cannot be read. A topic not in the directory, a card the
// topic does not have, no covering split entry or a record not starting
// with EC leave no error code; a failed read leaves 5, a missing volume 4,
// a record longer than a card can be 8.
uint32_t locate_card(Context& ctx, int topic, int card);

// Fills the current-card fields from the record in work_buffer; false with
// 8 when the record's fields run past its header or break a card's limits.
bool read_card_header(Context& ctx);

// Reads a card's prologue (references, then the title) from `data`, which
// holds `size` bytes; the card flags and type already set say what is
// there. The bytes taken, or -1 (and last_error 8) when it runs past them.
int read_card_refs(Context& ctx, const uint8_t* data, size_t size);

// 1 when the card's text is ready to be drawn from the chosen line (or the
// line of the given label when line is 0); 0 on failure.
int open_at_line(Context& ctx, int line, int label);

int section_of_line(const DocumentState& doc, int line);  // kNone when past the text
int slot_of_line(const DocumentState& doc, int line);     // kNone when in neither slot

// Reads section s's stored bytes into work_buffer (code 5 on failure).
int load_section(Context& ctx, int section);
// Decodes section s from work_buffer + offset into a text slot; 0 when the
// section cannot be decoded.
int decode_section(Context& ctx, size_t offset, int section, int slot);
// The same into `dest` (room for `capacity` bytes) instead of a text slot,
// for readers that must leave the window's slots as they are; the decoded
// length in `length`.
int decode_section_bytes(Context& ctx, size_t offset, int section, uint8_t* dest, size_t capacity,
                         size_t& length);

}  // namespace htx
