#include "engine/actions/action_records.h"

#include <algorithm>

#include "engine/loop/commands.h"
#include "engine/document/byte_cursor.h"

namespace htx {

namespace {

// A record's payload, read with the cursor's bounds: a field past the
// record's end fails the whole record.
ByteCursor payload(Bytes record) { return ByteCursor(record.data(), record.size(), kRecordHeaderBytes); }

std::string_view take_string(ByteCursor& in, size_t length) {
  const uint8_t* at = in.here();
  if (!in.take(length)) return {};
  return std::string_view(reinterpret_cast<const char*>(at), length);
}

std::string_view counted_string(ByteCursor& in) {
  const uint8_t n = in.u8();
  return take_string(in, n);
}

Bytes take_bytes(ByteCursor& in, size_t length) {
  const uint8_t* at = in.here();
  if (!in.take(length)) return {};
  return Bytes(at, length);
}

}  // namespace

bool record_at(Bytes area, size_t pos, RecordView& out) {
  if (pos > area.size() || area.size() - pos < kRecordHeaderBytes) return false;
  const uint8_t* p = area.data() + pos;
  const size_t length = size_t(p[1]) << 8 | p[2];
  if (length < kRecordHeaderBytes || length > area.size() - pos) return false;
  out.type = p[0];
  out.bytes = area.subspan(pos, length);
  return true;
}

std::string_view record_string(Bytes record, size_t& pos, bool& ok) {
  ByteCursor in(record.data(), record.size(), pos);
  const std::string_view s = counted_string(in);
  ok = in.ok();
  pos = in.pos();
  return s;
}

bool decode_jump(Bytes record, JumpRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  out.explicit_target = in.u8() != 0;
  if (out.explicit_target) out.target = in.card_ref();
  else out.symbol = in.u8();
  return in.ok();
}

bool decode_run(Bytes record, RunRecord& out) {
  constexpr size_t kMostStrings = 10;
  ByteCursor in = payload(record);
  out = {};
  out.options = in.u8();
  const uint8_t area_length = in.u8();
  const size_t count = in.u8();
  const std::string_view area = take_string(in, area_length);
  if (!in.ok()) return false;
  // Each string ends at its zero byte; strings the area does not hold are
  // empty, as the entries of a list of empty strings would be.
  size_t at = 0;
  for (size_t i = 0; i < count && i < kMostStrings; ++i) {
    const size_t end = std::min(area.find('\0', at), area.size());
    out.strings.push_back(at < area.size() ? area.substr(at, end - at) : std::string_view{});
    at = end < area.size() ? end + 1 : area.size();
  }
  return true;
}

bool decode_run_batch(Bytes record, RunRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  out.options = in.u8();
  const std::string_view line = counted_string(in);
  if (!in.ok()) return false;
  out.strings.push_back(line.substr(0, line.find('\0')));
  return true;
}

bool decode_look_for(Bytes record, LookForRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  out.mode = in.u8();
  out.file = counted_string(in);
  if (out.mode != 0) out.pattern = counted_string(in);
  return in.ok();
}

bool decode_text(Bytes record, TextRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  const uint8_t count = in.u8();
  out.okay_button = in.u8() != 0;
  out.scheme = in.u8();
  out.frame = in.u8();
  out.timeout = in.u8();
  out.text_col = in.u8();
  out.top = in.u8();
  out.left = in.u8();
  out.bottom = in.u8();
  out.right = in.u8();
  for (int i = 0; i < count && in.ok(); ++i) out.lines.push_back(counted_string(in));
  return in.ok();
}

bool decode_if(Bytes record, IfRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  out.condition = in.u8();
  if (out.condition == code_of(ActionCode::kAnswer)) out.answer = in.u16();
  out.branch = in.u8();
  if (out.branch == code_of(ActionCode::kGoto)) out.label = in.u8();
  return in.ok();
}

bool decode_set(Bytes record, std::vector<SetPair>& out) {
  ByteCursor in = payload(record);
  out.clear();
  const uint8_t count = in.u8();
  for (int i = 0; i < count && in.ok(); ++i) {
    SetPair pair;
    pair.setting = in.u8();
    pair.value = in.u8();
    if (in.ok()) out.push_back(pair);
  }
  return in.ok();
}

bool decode_ask(Bytes record, AskRecord& out) {
  constexpr size_t kMostButtons = 6;
  ByteCursor in = payload(record);
  out = {};
  const uint8_t texts = in.u8();
  const uint8_t buttons = in.u8();
  out.string_area = uint16_t(in.u16());
  if (!in.ok() || buttons > kMostButtons) return false;
  for (int i = 0; i < texts && in.ok(); ++i) out.texts.push_back(counted_string(in));
  for (int i = 0; i < buttons && in.ok(); ++i) out.buttons.push_back(counted_string(in));
  // The box layout runs to its zero byte, which belongs to it.
  const uint8_t* frame = in.here();
  size_t frame_length = 0;
  while (in.ok() && in.u8() != 0) ++frame_length;
  if (!in.ok()) return false;
  out.frame = Bytes(frame, frame_length + 1);
  out.text_pos = take_bytes(in, size_t(texts) * 2);
  out.button_pos = take_bytes(in, size_t(buttons) * 2);
  out.hot_letters = take_bytes(in, buttons);
  out.mouse_hits = take_bytes(in, size_t(buttons) * 4 + 1);
  return in.ok();
}

bool decode_menu(Bytes record, MenuRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  const uint8_t count = in.u8();
  out.top = in.u8();
  out.left = in.u8();
  out.bottom = in.u8();
  out.right = in.u8();
  for (int i = 0; i < count && in.ok(); ++i) {
    MenuChoice choice;
    choice.text = counted_string(in);
    choice.key = in.u8();
    choice.code = in.u8();
    if (choice.code == code_of(ActionCode::kJump)) choice.target = in.card_ref();
    if (in.ok()) out.choices.push_back(choice);
  }
  return in.ok();
}

bool decode_print(Bytes record, PrintRecord& out) {
  ByteCursor in = payload(record);
  out = {};
  out.explicit_target = in.u8() != 0;
  if (out.explicit_target) out.target = in.card_ref();
  return in.ok();
}

bool decode_media_file(Bytes record, std::string_view& file) {
  ByteCursor in = payload(record);
  switch (record.empty() ? 0 : record[0]) {
    case code_of(ActionCode::kGraphic): in.skip(3); break;  // flags, format, mode
    case code_of(ActionCode::kFlic): in.skip(2); break;     // flags, play count
    case code_of(ActionCode::kAnsi): in.skip(1); break;     // blink setting
    default: return false;
  }
  file = counted_string(in);
  return in.ok();
}

bool decode_hotspot_flags(Bytes record, uint8_t& flags) {
  ByteCursor in = payload(record);
  flags = in.u8();
  return in.ok();
}

}  // namespace htx
