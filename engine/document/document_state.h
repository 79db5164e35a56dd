// The one record of the open document and the current card, with the card
// directory (topic table, block offsets, split table, volume directories)
// and the cache of topic blocks hung off it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/document/card_ref.h"
#include "engine/document/memory_budget.h"

namespace htx {

struct Context;

constexpr int kMaxSections = 128;
constexpr int kMaxLabels = 256;
constexpr int kTextSlots = 2;
constexpr size_t kTextSlotBytes = 8192;
constexpr size_t kTopicBlockBytes = 1056;
constexpr int kBlockCacheSize = 16;
constexpr int kHistoryEntries = 50;
constexpr size_t kCardRecordMaxBytes = 12288;
constexpr size_t kCardFirstReadBytes = 512;
constexpr int kCardTitleMax = 64;
constexpr int kDocumentTitleMax = 40;
constexpr int kPrintFileNameMax = 12;

// Which program created the state.
constexpr int kSimulatorMode = 0;
constexpr int kReaderMode = 1;

struct HotArea {
  int16_t row = 0;
  int16_t first_column = 0;
  int16_t last_column = 0;
  int16_t command = 0;
  int16_t target_topic = 0;
  int16_t target_card = 0;
  uint16_t key = 0;  // BIOS key word
};

// Where a directory table lies: volume 0 is the main document (offset from
// the document start), any other volume a volume file (offset absolute).
struct Locator {
  int16_t volume = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
};

struct ActionBlockEntry {
  std::unique_ptr<uint8_t[]> buffer;  // decoded block, null while not loaded
  uint32_t offset = 0;
  int16_t volume = 0;
  uint16_t stored_size = 0;
  uint16_t decoded_size = 0;  // set when the block is loaded
  int16_t age = 0;            // 0 not loaded, 1 most recently used
  CardRef last_key;           // key of the last action list in the block
};

struct FieldBlockEntry {
  std::unique_ptr<uint8_t[]> buffer;  // decoded block, null while not loaded
  uint32_t offset = 0;
  int16_t volume = 0;
  uint16_t stored_size = 0;
  uint16_t decoded_size = 0;
  uint16_t kept = 0;  // carried by the document, not used by the reader
  int16_t last_field = 0;
};

struct HistoryEntry {
  int16_t topic = 0;
  int16_t card = 0;
  int16_t top_line = 0;
  int16_t selection = 0;
};

struct VolumeDirectory {
  std::string directory;  // DOS directory with its trailing backslash, or empty
  uint16_t limit = 0;     // highest volume kept in this directory
};

struct TopicBlock {
  TopicBlock* prev = nullptr;
  TopicBlock* next = nullptr;
  int16_t topic = 0;  // 0: holds no topic, free for reuse
  uint16_t size = 0;
  uint8_t data[kTopicBlockBytes];  // 32-byte card bitmap, then card entries
};

struct DirectoryInfo {
  BudgetArray<int16_t> topic_numbers;   // N1, in directory order
  BudgetArray<uint8_t> block_offsets;   // N1 stored 24-bit offsets, 3 bytes each
  BudgetArray<CardRef> split_table;     // N2 last cards, one per volume
  BudgetArray<TopicBlock> blocks;       // min(N1, 16) buffers of the cache
  TopicBlock* block_cache = nullptr;    // most recently used first
  std::array<VolumeDirectory, 2> volume_dirs;
  bool two_volume_dirs = false;
  Locator field_locator;
  Locator action_locator;
  Locator third_locator;
  uint32_t reserved = 0;
  uint32_t topic_table_offset = 0;
  uint32_t block_table_offset = 0;
  uint32_t first_block_offset = 0;
  uint32_t blocks_end = 0;
  uint16_t dir_flags = 0;  // flags F
  uint16_t topic_count = 0;
  uint16_t split_count = 0;
};

struct DocumentState {
  // Every array below is counted here; see create_document_state.
  MemoryBudget memory;

  // Current card, filled by card loading.
  int card_file_handle = -1;
  int16_t card_volume = 0;
  int16_t current_topic = 0;
  int16_t current_card = 0;
  int16_t card_type = 0;
  uint16_t card_flags = 0;
  int16_t top_line = 0;
  int16_t line_count = 0;
  int16_t label_count = 0;
  int16_t section_count = 0;
  uint16_t card_record_length = 0;  // bytes of the record held in work_buffer
  int32_t card_file_length = 0;     // length of the file card_file_handle names
  std::array<uint16_t, kMaxSections> section_size{};
  std::array<int16_t, kMaxSections> section_lines{};
  std::array<uint8_t, kMaxSections> section_method{};
  CardRef origin_ref, more_ref, entry_event_ref, exit_event_ref, print_ref, next_ref, prev_ref;
  char card_title[kCardTitleMax + 1] = {};
  std::array<uint8_t, kMaxLabels> label_id{};  // label number minus 1
  std::array<int16_t, kMaxLabels> label_line{};
  uint32_t card_body_pos = 0;
  std::array<uint32_t, kMaxSections> section_pos{};

  // Document-wide tables.
  std::unique_ptr<DirectoryInfo> directory;
  BudgetArray<HotArea> hot_areas;
  BudgetArray<ActionBlockEntry> action_blocks;
  BudgetArray<FieldBlockEntry> field_table;
  BudgetArray<std::unique_ptr<uint8_t[]>> field_data;  // one value record each
  uint16_t field_record_count = 0;
  uint16_t field_record_size = 0;
  std::array<HistoryEntry, kHistoryEntries> history{};
  std::array<BudgetArray<uint8_t>, kTextSlots> text_slot;
  uint32_t base_offset = 0;
  uint32_t document_length = 0;  // bytes of the document after base_offset
  uint16_t header_bytes = 0;     // header length; the directory follows
  uint8_t header_version = 0;    // header byte 1
  int16_t reader_mode = kReaderMode;
  uint16_t doc_flags_a = 0, doc_flags_b = 0, doc_flags_c = 0, doc_flags_d = 0;
  uint8_t bar_flags_e = 0;
  int16_t redraw_all = 0;
  int16_t hot_area_count = 0;
  int doc_handle = -1;
  int16_t action_block_count = 0;
  int16_t field_block_count = 0;
  int16_t history_top = -1;

  // Card window geometry, fixed once the header is read.
  int16_t text_left = 0, text_right = 79, text_width = 80;
  int16_t rows_above = 0, rows_below = 0, text_rows = 25, text_bottom = 24;

  std::array<int16_t, kTextSlots> slot_section{-1, -1};
  std::array<int16_t, kTextSlots> slot_first_line{};
  std::array<int16_t, kTextSlots> slot_last_line{};
  std::array<uint16_t, kTextSlots> slot_length{};

  std::string document_name;  // DOS path as opened (at most kPathBytes - 1)
  std::string resource_path;  // ";"-separated directories, empty when none
  CardRef start_ref, alt_start_ref, help_ref;
  std::array<CardRef, 2> spare_refs;  // carried by the header, unused
  std::string print_file_name;
  std::array<uint8_t, 4> frame_bytes{};     // left, right, top, bottom
  std::array<uint8_t, 2> doc_title_pos{};   // place, alignment
  std::array<uint8_t, 2> card_title_pos{};  // place, alignment
  std::string document_title;
  std::array<uint8_t, 256> top_bar_text{};     // counted run list
  std::array<uint8_t, 256> bottom_bar_text{};  // counted run list
  std::array<uint8_t, 1 + 255 * 4> author_colours{};  // colour record

  // Reads done by the document store since the document was opened (a
  // measure for the benchmark and tests; not part of the document).
  uint32_t reads_done = 0;
};

// Allocates the record and its two text slots, and in reader mode the
// directory. On failure frees what was taken, sets last_error to 1 and
// leaves ctx.document empty. memory_limit bounds everything the document
// will hold (the default: what the system gives).
bool create_document_state(Context& ctx, int mode, size_t memory_limit = kNoMemoryLimit);

// Frees the record with every table, block and buffer hung off it.
void destroy_document_state(Context& ctx);

}  // namespace htx
