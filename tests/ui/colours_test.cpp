#include "engine/ui/colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace htx {
namespace {

std::vector<uint8_t> record_of(std::initializer_list<std::array<uint8_t, 4>> entries) {
  std::vector<uint8_t> record{static_cast<uint8_t>(entries.size())};
  for (const auto& entry : entries) record.insert(record.end(), entry.begin(), entry.end());
  return record;
}

TEST(ColourRecord, ZeroAttributesKeepValuesAndUnknownIdsAreSkipped) {
  ColourTable table;
  const PaletteSet defaults = default_palettes();
  // "Door link" (id 32) gets only a palette 1 value; id 99 names no slot.
  auto record = record_of({{32, 0x00, 0x2E, 0x00}, {99, 0x11, 0x22, 0x33}});
  ASSERT_EQ(colours_read_record(table, true, record), record.size());
  EXPECT_EQ(table.user[0][kDoorLink], defaults[0][kDoorLink]);
  EXPECT_EQ(table.user[1][kDoorLink], 0x2E);
  EXPECT_EQ(table.user[2][kDoorLink], defaults[2][kDoorLink]);
  table.user[1][kDoorLink] = defaults[1][kDoorLink];
  EXPECT_EQ(table.user, defaults);  // nothing else moved: the unknown entry was skipped
  EXPECT_EQ(table.author, defaults);
}

TEST(ColourRecord, LaterEntryForTheSameSlotWins) {
  ColourTable table;
  auto record = record_of({{112, 0x0F, 0x1F, 0x2F}, {112, 0x70, 0x00, 0x3A}});
  colours_read_record(table, false, record);
  EXPECT_EQ(table.author[0][kMessageText], 0x70);
  EXPECT_EQ(table.author[1][kMessageText], 0x1F);  // the later entry left it alone
  EXPECT_EQ(table.author[2][kMessageText], 0x3A);
  EXPECT_EQ(table.user, default_palettes());
}

TEST(ColourRecord, TruncatedRecordChangesNothing) {
  ColourTable table;
  auto record = record_of({{16, 0x01, 0x02, 0x03}, {17, 0x01, 0x02, 0x03}});
  record.pop_back();
  EXPECT_EQ(colours_read_record(table, true, record), 0u);
  EXPECT_EQ(colours_read_record(table, true, {}), 0u);
  EXPECT_EQ(table.user, default_palettes());
}

TEST(ColourRecord, WrittenRecordReadsBackIntoAnotherTable) {
  ColourTable written;
  written.user[0][kLabel] = 0x70;
  written.user[2][kSelectionBar] = 0x4E;
  std::array<uint8_t, kColourRecordBytes> buffer{};
  ASSERT_EQ(colours_write_record(written, buffer), kColourRecordBytes);
  EXPECT_EQ(buffer[0], 36);
  EXPECT_EQ(buffer[1], 16);            // slot 0's identifier first
  EXPECT_EQ(buffer[1 + 35 * 4], 45);   // slot 35's last
  ColourTable read;
  ASSERT_EQ(colours_read_record(read, true, buffer), kColourRecordBytes);
  EXPECT_EQ(read.user, written.user);
  std::array<uint8_t, kColourRecordBytes - 1> small{};
  EXPECT_EQ(colours_write_record(written, small), 0u);
}

TEST(ColourSlots, IdentifiersAreUniqueAndFound) {
  for (int slot = 0; slot < kColourSlots; ++slot)
    EXPECT_EQ(colour_slot_of_id(colour_slots()[slot].id), slot);
  EXPECT_EQ(colour_slot_of_id(0), -1);
  EXPECT_EQ(colour_slots()[kMoreFlag].name, "\"More\" flag");
  EXPECT_TRUE(colour_slots()[1].name.empty());
}

TEST(ColourSlots, SavedSlotsDetectAndUndoAChange) {
  ColourTable table;
  table.slots.fill(0x0700);
  colours_save_slots(table);
  EXPECT_FALSE(colours_slots_changed(table));
  table.slots[kNormalText] = 0x1F00;
  EXPECT_TRUE(colours_slots_changed(table));
  colours_restore_slots(table);
  EXPECT_FALSE(colours_slots_changed(table));
  EXPECT_EQ(table.slots[kNormalText], 0x0700);
}

}  // namespace
}  // namespace htx
