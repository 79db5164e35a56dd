// The byte form of compiled action records: walking the records of a list
// and reading each record's payload. Every read is bounded by the record's
// own length, and every record by the area it lies in, so a damaged list
// can make a record unreadable but never a read past its block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/document/card_ref.h"
#include "engine/loop/commands.h"

namespace htx {

using Bytes = std::span<const uint8_t>;

// The byte that stands for a keyword in a record.
constexpr uint8_t code_of(ActionCode code) { return static_cast<uint8_t>(code); }

// One record: its type and its bytes, the 3-byte header included.
struct RecordView {
  uint8_t type = 0;
  Bytes bytes;
  uint16_t length() const { return uint16_t(bytes.size()); }
};

constexpr size_t kRecordHeaderBytes = 3;

// The record that starts at `pos` of `area`. False when no whole record is
// there: fewer than 3 bytes left, a length below 3 (a list that would never
// end) or a length that runs past the area.
bool record_at(Bytes area, size_t pos, RecordView& out);

// A length-prefixed string inside a record.
std::string_view record_string(Bytes record, size_t& pos, bool& ok);

// --- payloads of the records the reader performs -----------------------

struct JumpRecord {
  bool explicit_target = false;
  CardRef target;      // when explicit
  uint8_t symbol = 0;  // otherwise: NEXT, HOME, BACK, PREV, MORE, ORIGIN
};
bool decode_jump(Bytes record, JumpRecord& out);

struct RunRecord {
  uint8_t options = 0;
  // RUN: program, then its arguments (at most 10 in all); RUNBAT: the
  // whole command line.
  std::vector<std::string_view> strings;
};
bool decode_run(Bytes record, RunRecord& out);
bool decode_run_batch(Bytes record, RunRecord& out);

struct LookForRecord {
  uint8_t mode = 0;  // 0: does the file exist; else search it
  std::string_view file;
  std::string_view pattern;
};
bool decode_look_for(Bytes record, LookForRecord& out);

struct TextRecord {
  bool okay_button = false;
  uint8_t scheme = 0;
  uint8_t frame = 0;    // frame style + 1, 0 = none
  uint8_t timeout = 0;  // seconds, 0 = wait for a key
  uint8_t text_col = 0;
  uint8_t top = 0, left = 0, bottom = 0, right = 0;
  std::vector<std::string_view> lines;
};
bool decode_text(Bytes record, TextRecord& out);

struct IfRecord {
  uint8_t condition = 0;
  uint16_t answer = 0;  // for ANSWER
  uint8_t branch = 0;   // GOTO or STOP, anything else does nothing
  uint8_t label = 0;    // for GOTO
};
bool decode_if(Bytes record, IfRecord& out);

struct SetPair {
  uint8_t setting = 0;
  uint8_t value = 0;
};
bool decode_set(Bytes record, std::vector<SetPair>& out);

struct AskRecord {
  std::vector<std::string_view> texts;
  std::vector<std::string_view> buttons;  // at most 6
  uint16_t string_area = 0;
  Bytes frame;        // top, left, bottom, right, separator rows, ended by 0
  Bytes text_pos;     // (row, column) per text
  Bytes button_pos;   // (row, column) per button
  Bytes hot_letters;  // one per button
  Bytes mouse_hits;   // count, then 4 bytes an entry
};
bool decode_ask(Bytes record, AskRecord& out);

struct MenuChoice {
  std::string_view text;  // "~" marks the hot letter
  uint8_t key = 0;
  uint8_t code = 0;
  CardRef target;  // for JUMP
};
struct MenuRecord {
  uint8_t top = 0, left = 0, bottom = 0, right = 0;
  std::vector<MenuChoice> choices;
};
bool decode_menu(Bytes record, MenuRecord& out);

struct PrintRecord {
  bool explicit_target = false;
  CardRef target;
};
bool decode_print(Bytes record, PrintRecord& out);

// The file a GRAPHIC, FLIC or ANSI record names.
bool decode_media_file(Bytes record, std::string_view& file);

// HOTSPOT: the flags byte (bit 1: the target is a card, else a body of
// records follows).
constexpr uint8_t kHotspotLeadsToCard = 0x02;
bool decode_hotspot_flags(Bytes record, uint8_t& flags);

}  // namespace htx
