// Where each label of an action list lies, between the list's start and its
// first end record (the first record of a number wins), found in one walk
// at the first GOTO: the reader's runs and the exporter's walk of a
// picture card go to the same place for the same list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/actions/action_records.h"

namespace htx {

class LabelIndex {
 public:
  // The place of label `number`'s record, or Bytes::extent when the list
  // has none before its end.
  size_t find(Bytes area, uint8_t number) {
    if (!built_) build(area);
    return at_[number];
  }
  // Where a GOTO to `number` goes on: after its label, or at `next` (the
  // record after the GOTO) when the list has none.
  size_t after(Bytes area, uint8_t number, size_t next) {
    const size_t at = find(area, number);
    if (at == Bytes::extent) return next;
    RecordView label;
    record_at(area, at, label);
    return at + label.length();
  }

 private:
  void build(Bytes area) {
    built_ = true;
    at_.fill(Bytes::extent);
    RecordView record;
    for (size_t pos = 0; record_at(area, pos, record); pos += record.length()) {
      if (record.type == code_of(ActionCode::kNone)) break;
      if (record.type == code_of(ActionCode::kLabel) && record.length() > kRecordHeaderBytes &&
          at_[record.bytes[3]] == Bytes::extent)
        at_[record.bytes[3]] = pos;
    }
  }

  bool built_ = false;
  std::array<size_t, 256> at_{};
};

}  // namespace htx
