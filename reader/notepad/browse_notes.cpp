#include "reader/notepad/browse_notes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/context.h"
#include "engine/shell/screen.h"
#include "engine/shell/timer.h"
#include "engine/ui/colours.h"
#include "engine/ui/dialog.h"
#include "engine/ui/field_edit.h"
#include "engine/ui/help_screens.h"
#include "engine/ui/messages.h"
#include "reader/notepad/note_messages.h"

namespace htx {

namespace {

using notes::NotesStore;

constexpr int kRows = 10;
constexpr int kFirstRow = 6;
constexpr int kInnerLeft = 4;
constexpr int kInnerRight = 75;
constexpr int kMarkColumn = 4;
constexpr int kTopicColumn = 5;
constexpr int kCardColumn = 52;
constexpr int kLineColumn = 61;
constexpr int kFileColumn = 67;
constexpr uint8_t kOpenNoteMark = 0x1A;

constexpr int16_t kListCode = kItemFirstFocusList;
constexpr int16_t kEditTopic = 1;
constexpr int16_t kDeleteNote = 2;
constexpr int16_t kJumpToCard = 3;
constexpr int16_t kOpenNote = 5;

constexpr std::array<uint8_t, 6> kFrame = {2, 1, 21, 78, 19, 0};
constexpr std::array<uint8_t, 14> kItemPos = {kFirstRow, kTopicColumn, 18, 8, 18, 29, 18, 52,
                                              20, 12, 20, 30, 20, 54};
constexpr std::array<int16_t, 7> kItemCodes = {kListCode, kEditTopic, kDeleteNote, kJumpToCard,
                                               4, kOpenNote, kItemCancel};
constexpr std::array<int16_t, 7> kItemLabels = {0, 555, 556, 557, 505, 558, 506};
constexpr std::array<uint8_t, 8> kLabelPos = {4, kTopicColumn, 4, kCardColumn, 4, kLineColumn, 4, kFileColumn};
constexpr std::array<int16_t, 5> kLabels = {551, 552, 553, 554, 0};
constexpr std::array<uint8_t, 25> kMouseHits = {6,  18, 8,  24, 1, 18, 29, 47, 2, 18, 52, 70, 3,
                                                20, 12, 22, 4, 20, 30, 46, 5, 20, 54, 67, 6};
constexpr std::array<uint16_t, 13> kAccelerators = {
    keys::key_of(pc::KeyName::F2), kEditTopic, 0x5300, kDeleteNote, 0x532E, kDeleteNote,
    0x53E0, kDeleteNote, keys::kF5, kJumpToCard, keys::kF10, kOpenNote, 0};

struct NoteList {
  Context& ctx;
  NotesStore& store;
  size_t& first;
  size_t selected = 0;

  size_t count() const { return store.notes().size(); }

  void draw_row(int row) {
    const size_t entry = first + size_t(row);
    const int screen_row = kFirstRow + row;
    const bool bar = entry == selected && entry < count();
    const uint16_t attr = colour(ctx, bar ? kMenuSelectionBar : kMenuText);
    fill_blank(ctx, screen_row, kInnerLeft, kInnerRight - kInnerLeft + 1, attr);
    if (entry >= count()) return;
    const notes::Note& note = store.notes()[entry];
    if (store.current() == entry) put_cell(ctx, screen_row, kMarkColumn, kOpenNoteMark, attr);
    put_text(ctx, screen_row, kTopicColumn, attr, note.topic);
    put_text(ctx, screen_row, kCardColumn, attr,
             std::to_string(note.topic_no) + "-" + std::to_string(note.card_no));
    put_text(ctx, screen_row, kLineColumn, attr, std::to_string(note.line_no));
    put_text(ctx, screen_row, kFileColumn, attr, notes::note_file_name(note.file_no));
  }
  void draw() {
    for (int row = 0; row < kRows; ++row) draw_row(row);
  }
  // The selection on `entry` (kept within the list), the rows scrolled to
  // show it.
  void select(long entry) {
    if (count() == 0) return;
    selected = size_t(std::clamp<long>(entry, 0, long(count()) - 1));
    if (selected < first) first = selected;
    if (selected >= first + kRows) first = selected - kRows + 1;
    draw();
  }
  // After a delete: the rows still show notes where there are some.
  void settle() {
    if (count() == 0) {
      first = selected = 0;
    } else {
      selected = std::min(selected, count() - 1);
      if (first >= count()) first = count() - 1;
    }
    draw();
  }
};

void edit_topic(Context& ctx, NoteList& list) {
  const int row = kFirstRow + int(list.selected - list.first);
  char topic[notes::kMaxTopic + 1] = {};
  const std::string& old = list.store.notes()[list.selected].topic;
  std::memcpy(topic, old.data(), std::min(old.size(), sizeof topic - 1));
  fill_blank(ctx, row, kInnerLeft, kInnerRight - kInnerLeft + 1, colour(ctx, kMenuText));
  const int result = field_edit(ctx, row, kTopicColumn, notes::kMaxTopic, notes::kMaxTopic, {},
                                colour(ctx, kEntryField), colour(ctx, kMenuText), topic);
  if (result == kRunEnded) return;
  if (result == 1) list.store.retitle(list.selected, topic);
  list.draw();
}

bool delete_selected(Context& ctx, NoteList& list) {
  if (list.count() == 0) return true;
  const bool deleted = list.store.delete_note(list.selected) && list.store.save_directory();
  list.settle();
  if (!deleted) return show_notes_failure(ctx, list.store) != Outcome::run_ended;
  return true;
}

}  // namespace

BrowseOutcome browse_notes(Context& ctx, NotesStore& store, size_t& first_shown) {
  BrowseOutcome outcome;
  NoteList list{ctx, store, first_shown};
  if (list.first >= list.count()) list.first = 0;
  list.selected = list.first;
  if (const auto current = store.current(); current && *current >= list.first && *current < list.first + kRows)
    list.selected = *current;
  DialogGroup box;
  box.scroll_bar = 1;
  box.top = 5, box.left = 3, box.bottom = 16, box.right = 76;
  std::array<DialogGroup*, 1> groups{&box};
  Dialog d;
  d.help_item = 4;
  d.focus = 0;
  d.title = 559;
  d.help_screen = kNotepadHelp;
  d.frame = kFrame;
  d.label_pos = kLabelPos;
  d.labels = kLabels;
  d.item_pos = kItemPos;
  d.item_codes = kItemCodes;
  d.item_labels = kItemLabels;
  d.mouse_hits = kMouseHits;
  d.accel_keys = kAccelerators;
  d.groups = groups;
  if (!dialog_open(ctx, d)) return outcome;
  list.draw();
  for (;;) {
    const int code = dialog_run(ctx, d);
    switch (code) {
      case kRunEnded: outcome.kind = BrowseOutcome::Kind::run_ended; return outcome;
      case dialog_code::kListDown: list.select(long(list.selected) + 1); break;
      case dialog_code::kListUp: list.select(long(list.selected) - 1); break;
      case dialog_code::kListPgDn: list.select(long(list.selected) + kRows); break;
      case dialog_code::kListPgUp: list.select(long(list.selected) - kRows); break;
      case dialog_code::kListHome: list.select(0); break;
      case dialog_code::kListClick: {
        const long entry = long(list.first) + ctx.dialog.dialog_click_row - kFirstRow;
        if (entry >= 0 && entry < long(list.count())) list.select(entry);
        break;
      }
      case kEditTopic:
        if (list.count() > 0) edit_topic(ctx, list);
        break;
      case kDeleteNote:
        if (!delete_selected(ctx, list)) {
          outcome.kind = BrowseOutcome::Kind::run_ended;
          return outcome;
        }
        break;
      case kJumpToCard:
      case kOpenNote: {
        if (list.count() == 0) {
          beep(ctx);
          break;
        }
        const notes::Note chosen = store.notes()[list.selected];
        // A note that could not be saved keeps the editor: the user stays here.
        if (!open_note(ctx, store, chosen.file_no)) break;
        if (run_ended(ctx)) {
          outcome.kind = BrowseOutcome::Kind::run_ended;
          return outcome;
        }
        dialog_close(ctx, d);
        outcome.kind = code == kJumpToCard ? BrowseOutcome::Kind::jump : BrowseOutcome::Kind::opened;
        outcome.note = chosen;
        return outcome;
      }
      case kItemCancel:
        dialog_close(ctx, d);
        return outcome;
      default: break;
    }
    if (run_ended(ctx)) {
      outcome.kind = BrowseOutcome::Kind::run_ended;
      return outcome;
    }
  }
}

}  // namespace htx
