// The colour table: 36 slots of attributes, three palettes chosen from the
// display class, the working tables and the author's set.
//
// A slot's current value is its attribute in the high byte of a word, so a
// screen cell is the slot value ORed with a character. The working tables
// hold the user's colours (defaults overwritten by the configuration file);
// the author's set holds the colours a document brings with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace htx {

struct Context;

constexpr int kColourSlots = 36;
constexpr int kPalettes = 3;  // 0 monochrome, 1 without colour attributes, 2 colour
// Count byte, then identifier and three attributes per slot.
constexpr size_t kColourRecordBytes = 1 + kColourSlots * 4;

// Slot indexes by what they colour (the names the colour setup screen shows).
enum ColourSlot : int {
  kNormalText = 0,
  kMarkedText = 2,
  kDoorLink = 3,
  kNoteLink = 4,
  kGraphicLink = 5,
  kActionLink = 6,
  kLabel = 8,
  kTextHilite = 9,
  kTitlebarText = 10,
  kTitlebarButtonHilite = 11,
  kMoreFlag = 15,
  kFrameAndScrollbar = 16,
  kMenuBorder = 17,
  kSelectedBoxInDialog = 18,
  kMenuText = 19,
  kMenuHilite = 20,
  kMenuSelectionBar = 21,
  kMenuSelectionHilite = 22,
  kEntryField = 23,
  kUnavailableMenuItem = 24,
  kMessageBorder = 25,
  kMessageText = 26,
  kMessageHilite = 27,
  kSelectionBar = 28,
  kCommandbarText = 31,
  kCommandbarButtonHilite = 32,
  kOutputLink = 33,
  kInputLinkInactive = 34,
  kInputLinkEditing = 35,
};

struct ColourSlotInfo {
  uint8_t id;                        // identifier in colour records
  std::string_view name;             // empty for the internal slots
  std::array<uint8_t, kPalettes> defaults;
};

// The fixed description of every slot, in slot order.
const std::array<ColourSlotInfo, kColourSlots>& colour_slots();

// The slot whose identifier is `id`, or -1 when no slot has it.
int colour_slot_of_id(uint8_t id);

// One attribute per slot for each palette.
using PaletteSet = std::array<std::array<uint8_t, kColourSlots>, kPalettes>;

PaletteSet default_palettes();

struct ColourTable {
  std::array<uint16_t, kColourSlots> slots{};  // current values, attribute << 8
  PaletteSet user = default_palettes();        // the working tables
  PaletteSet author = default_palettes();      // the document's colours
  std::array<uint16_t, kColourSlots> saved{};  // kept by colours_save_slots
};

// 0 in text mode 7, else 2 while colour attributes are in use
// (DisplayFlags bit 5), else 1.
int palette_in_use(const Context& ctx);
int palette_for(int text_mode, uint16_t display_flags);

// Every slot from the working tables (user) or the author's set of one
// palette.
void colours_apply_palette(ColourTable& table, int palette, bool user);

// Current value of a slot, ready to be ORed with a character.
uint16_t colour(const Context& ctx, int slot);

// Every slot from the defaults of the palette in use; unless keep_user, the
// working tables (and the author's set) go back to the defaults too.
void colours_init(Context& ctx, bool keep_user);

// Every slot from the working tables (user) or the author's set, for the
// palette in use.
void colours_apply(Context& ctx, bool user);

// Writes the working tables as a colour record (all 36 slots in slot order);
// returns kColourRecordBytes, or 0 when `buffer` is too small.
size_t colours_write_record(const ColourTable& table, std::span<uint8_t> buffer);

// Applies a colour record to the working tables (to_user) or the author's
// set: each entry's identifier picks its slot, each non-zero attribute
// replaces that palette's value, unknown identifiers are skipped, later
// entries win. Returns the bytes the record takes (count byte included), or
// 0 when `record` ends before its last entry; nothing is changed then.
size_t colours_read_record(ColourTable& table, bool to_user, std::span<const uint8_t> record);

// Keep a copy of the 36 slot values, compare the slots with it, put it back
// (so that leaving the colour setup with Esc cancels its changes).
void colours_save_slots(ColourTable& table);
bool colours_slots_changed(const ColourTable& table);
void colours_restore_slots(ColourTable& table);

}  // namespace htx
