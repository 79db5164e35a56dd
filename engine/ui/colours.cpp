#include "engine/ui/colours.h"

#include "engine/context.h"

namespace htx {
namespace {

constexpr std::array<ColourSlotInfo, kColourSlots> kSlots{{
    {16, "Normal text", {0x07, 0x17, 0x8B}},
    {17, "", {0x01, 0x71, 0x57}},
    {18, "Marked text", {0x09, 0x7F, 0x5F}},
    {32, "Door link", {0x01, 0x4F, 0x8A}},
    {33, "Note link", {0x09, 0x60, 0x8C}},
    {35, "Graphic link", {0x01, 0x60, 0x8D}},
    {36, "Action link", {0x01, 0x4F, 0x8E}},
    {39, "", {0x01, 0x4F, 0x87}},
    {40, "Label", {0x0F, 0x1F, 0xB1}},
    {41, "Text hilite", {0x70, 0x70, 0x3E}},
    {64, "Titlebar text", {0x0F, 0x60, 0x70}},
    {65, "Titlebar button hilite", {0x09, 0x6F, 0x7E}},
    {66, "", {0x07, 0x63, 0x13}},
    {67, "", {0x09, 0x6F, 0x74}},
    {68, "", {0x70, 0x2F, 0x5F}},
    {130, "\"More\" flag", {0x70, 0x4F, 0x5F}},
    {131, "Frame and scrollbar", {0x07, 0x17, 0x87}},
    {83, "Menu/dialog border", {0x07, 0x60, 0x78}},
    {84, "Selected box in dialog", {0x0F, 0x6F, 0x7F}},
    {80, "Menu/dialog text", {0x07, 0x60, 0x70}},
    {81, "Menu/dialog hilite", {0x09, 0x6F, 0x7E}},
    {86, "Menu/dialog selection bar", {0x70, 0x07, 0x17}},
    {87, "Menu/dialog selection hilite", {0x0F, 0x0F, 0x1E}},
    {85, "Entry field in menu/dialog", {0x0F, 0x0F, 0x0F}},
    {82, "Unavailable menu item", {0x07, 0x63, 0x78}},
    {113, "Message border", {0x07, 0x71, 0x47}},
    {112, "Message text", {0x07, 0x70, 0x4F}},
    {114, "Message hilite", {0x0F, 0x6F, 0x4A}},
    {44, "Selection bar", {0x70, 0x70, 0xF1}},
    {128, "", {0x0F, 0x60, 0x17}},
    {129, "", {0x09, 0x6F, 0x1A}},
    {144, "Commandbar text", {0x0F, 0x60, 0x70}},
    {145, "Commandbar button hilite", {0x09, 0x6F, 0x7E}},
    {42, "Output link (data field)", {0x09, 0x60, 0x7B}},
    {43, "Input link, inactive", {0x01, 0x60, 0x74}},
    {45, "Input link during data entry", {0x0F, 0x0F, 0x0F}},
}};

void set_slots_from(ColourTable& table, const std::array<uint8_t, kColourSlots>& palette) {
  for (int slot = 0; slot < kColourSlots; ++slot)
    table.slots[slot] = static_cast<uint16_t>(palette[slot] << 8);
}

}  // namespace

const std::array<ColourSlotInfo, kColourSlots>& colour_slots() { return kSlots; }

int colour_slot_of_id(uint8_t id) {
  for (int slot = 0; slot < kColourSlots; ++slot)
    if (kSlots[slot].id == id) return slot;
  return -1;
}

PaletteSet default_palettes() {
  PaletteSet set{};
  for (int palette = 0; palette < kPalettes; ++palette)
    for (int slot = 0; slot < kColourSlots; ++slot) set[palette][slot] = kSlots[slot].defaults[palette];
  return set;
}

int palette_for(int text_mode, uint16_t display_flags) {
  if (text_mode == 7) return 0;
  return (display_flags & kDisplayColour) ? 2 : 1;
}

int palette_in_use(const Context& ctx) {
  return palette_for(ctx.screen.text_mode, ctx.screen.DisplayFlags);
}

uint16_t colour(const Context& ctx, int slot) { return ctx.colours.slots[slot]; }

void colours_init(Context& ctx, bool keep_user) {
  ColourTable& table = ctx.colours;
  if (!keep_user) {
    table.user = default_palettes();
    // A document without colours of its own leaves its set at the defaults,
    // so that choosing the author's colours then shows the defaults.
    table.author = default_palettes();
  }
  set_slots_from(table, default_palettes()[palette_in_use(ctx)]);
}

void colours_apply_palette(ColourTable& table, int palette, bool user) {
  const PaletteSet& set = user ? table.user : table.author;
  set_slots_from(table, set[palette]);
}

void colours_apply(Context& ctx, bool user) { colours_apply_palette(ctx.colours, palette_in_use(ctx), user); }

size_t colours_write_record(const ColourTable& table, std::span<uint8_t> buffer) {
  if (buffer.size() < kColourRecordBytes) return 0;
  buffer[0] = kColourSlots;
  for (int slot = 0; slot < kColourSlots; ++slot) {
    uint8_t* entry = &buffer[1 + slot * 4];
    entry[0] = kSlots[slot].id;
    for (int palette = 0; palette < kPalettes; ++palette) entry[1 + palette] = table.user[palette][slot];
  }
  return kColourRecordBytes;
}

size_t colours_read_record(ColourTable& table, bool to_user, std::span<const uint8_t> record) {
  if (record.empty()) return 0;
  const size_t bytes = 1 + size_t{record[0]} * 4;
  if (record.size() < bytes) return 0;
  PaletteSet& set = to_user ? table.user : table.author;
  for (size_t entry = 1; entry < bytes; entry += 4) {
    const int slot = colour_slot_of_id(record[entry]);
    if (slot < 0) continue;
    for (int palette = 0; palette < kPalettes; ++palette) {
      const uint8_t attribute = record[entry + 1 + palette];
      if (attribute != 0) set[palette][slot] = attribute;
    }
  }
  return bytes;
}

void colours_save_slots(ColourTable& table) { table.saved = table.slots; }

bool colours_slots_changed(const ColourTable& table) { return table.saved != table.slots; }

void colours_restore_slots(ColourTable& table) { table.slots = table.saved; }

}  // namespace htx
